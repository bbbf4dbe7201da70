// The shared helpers judge every subsystem's output, so a fault in them would
// pass faulty recordings. Each is checked here against the public formats and
// against libmpg123's own reading of the same bytes.

#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/decodedSound.h"
#include "tests/support/mp3FrameHeader.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/pcmSignal.h"
#include "tests/support/soundAnalysis.h"
#include "tests/support/temporaryFolder.h"
#include "tests/support/testPatternChecker.h"

namespace {

using mode = mp3FrameHeader::channelMode;
using version = mp3FrameHeader::version;

// A stream of identical layer III frames whose side information and main data
// are all zero: legal frames that decode to silence.
std::vector<std::uint8_t> SilentFrames(std::array<std::uint8_t, 4> header, int count) {
    // The header must be one that Parse accepts, because the result is used unchecked.
    const auto parsed = mp3FrameHeader::Parse(header, 0);
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < count; ++i) {
        bytes.insert(bytes.end(), header.begin(), header.end());
        // The length counts the four header bytes just added, so a frame of 417 bytes gets 413
        // zeros.
        bytes.resize(bytes.size() + parsed->length - 4, 0);
    }
    return bytes;
}

std::string Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// libmpg123's view of the first frame of the bytes.
mpg123_frameinfo FirstFrameSeenByLibmpg123(const std::vector<std::uint8_t>& bytes) {
    // The bytes are fed from memory, so no file is needed. The info is copied out before the
    // handle is deleted.
    mpg123_init();
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_open_feed(handle);
    mpg123_feed(handle, bytes.data(), bytes.size());
    off_t number = 0;
    unsigned char* audio = nullptr;
    std::size_t audioBytes = 0;
    // The decoder first reports the new format without giving audio; calling again until it
    // answers something else gets it past the first header.
    while (mpg123_decode_frame(handle, &number, &audio, &audioBytes) == MPG123_NEW_FORMAT) {
    }
    // Zeroed, so that if the call below fails the comparisons see a rate of 0 instead of leftover
    // memory.
    mpg123_frameinfo info{};
    mpg123_info(handle, &info);
    mpg123_delete(handle);
    return info;
}

// A header's four bytes and what they must decode to. The cases fill it by position, so the order
// of the five flags matters. There is no layer field, as the test expects layer III throughout.
struct headerCase {
    const char* name;
    std::array<std::uint8_t, 4> bytes;
    version mpegVersion;
    int bitRate;
    int sampleRate;
    mode channelMode;
    bool crc, padding, privateBit, copyright, original;
    std::size_t length;
};

// GoogleTest finds this through the type's namespace, so it must stay beside headerCase; without
// it a failure would print the raw bytes of the struct.
void PrintTo(const headerCase& c, std::ostream* out) { *out << c.name; }

class frameHeaderReading : public testing::TestWithParam<headerCase> {};

// Checks Parse twice: against the values written out in the case, then against what libmpg123
// makes of a stream built from the same header. An error shared by Parse and the table would still
// have to match the decoder.
TEST_P(frameHeaderReading, MatchesTheFormatAndLibmpg123) {
    const headerCase& c = GetParam();
    const auto h = mp3FrameHeader::Parse(c.bytes, 0);
    // Stops here on failure, because the lines below dereference h.
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->mpegVersion, c.mpegVersion);
    EXPECT_EQ(h->layer, 3);
    EXPECT_EQ(h->bitRate, c.bitRate);
    EXPECT_EQ(h->sampleRate, c.sampleRate);
    EXPECT_EQ(h->mode, c.channelMode);
    EXPECT_EQ(h->crc, c.crc);
    EXPECT_EQ(h->padding, c.padding);
    EXPECT_EQ(h->privateBit, c.privateBit);
    EXPECT_EQ(h->copyright, c.copyright);
    EXPECT_EQ(h->original, c.original);
    EXPECT_EQ(h->length, c.length);

    // SilentFrames sizes its frames with Parse, so the expectations above also vouch for this
    // stream. Padding has no comparison of its own below; it shows in the frame size.
    const mpg123_frameinfo seen = FirstFrameSeenByLibmpg123(SilentFrames(c.bytes, 4));
    // Listed in the order of the version enum, whose value is the index.
    const mpg123_version versions[] = {MPG123_1_0, MPG123_2_0, MPG123_2_5};
    EXPECT_EQ(seen.version, versions[int(c.mpegVersion)]);
    EXPECT_EQ(seen.rate, c.sampleRate);
    EXPECT_EQ(seen.bitrate, c.bitRate);
    // Both enums number the modes alike, from stereo as 0 to mono as 3.
    EXPECT_EQ(int(seen.mode), int(c.channelMode));
    EXPECT_EQ(std::size_t(seen.framesize), c.length);
    EXPECT_EQ(bool(seen.flags & MPG123_CRC), c.crc);
    EXPECT_EQ(bool(seen.flags & MPG123_PRIVATE), c.privateBit);
    EXPECT_EQ(bool(seen.flags & MPG123_COPYRIGHT), c.copyright);
    EXPECT_EQ(bool(seen.flags & MPG123_ORIGINAL), c.original);
}

// How the first case reads: 0x90 holds rate index 9, which is 128 kbit/s, and frequency index 0,
// which is 44100 Hz; 0x44 holds mode 1, joint stereo, with the original bit set. The padded case
// has 626 bytes by the formula and one more for padding, so 627.
INSTANTIATE_TEST_SUITE_P(
    layerIII, frameHeaderReading,
    testing::Values(
        // MPEG-1, 128 kbit/s, 44100 Hz, joint stereo, original only.
        headerCase{"mpeg1Joint128", {0xFF, 0xFB, 0x90, 0x44}, version::mpeg1, 128, 44100, mode::jointStereo,
                   false, false, false, false, true, 417},
        // MPEG-1, 192 kbit/s, 44100 Hz, padded, private, joint stereo, copyright, original.
        headerCase{"mpeg1Padded192AllBits", {0xFF, 0xFB, 0xB3, 0x4C}, version::mpeg1, 192, 44100, mode::jointStereo,
                   false, true, true, true, true, 627},
        // MPEG-1 with CRC, 32 kbit/s, 32000 Hz, mono.
        headerCase{"mpeg1Crc32Mono", {0xFF, 0xFA, 0x18, 0xC0}, version::mpeg1, 32, 32000, mode::mono, true,
                   false, false, false, false, 144},
        // MPEG-2, 8 kbit/s, 22050 Hz, stereo, private, copyright, original.
        headerCase{"mpeg2Stereo8", {0xFF, 0xF3, 0x11, 0x0C}, version::mpeg2, 8, 22050, mode::stereo, false,
                   false, true, true, true, 26},
        // MPEG-2.5, 64 kbit/s, 11025 Hz, joint stereo, private, copyright, original.
        headerCase{"mpeg25Joint64", {0xFF, 0xE3, 0x81, 0x4C}, version::mpeg25, 64, 11025, mode::jointStereo,
                   false, false, true, true, true, 417},
        // MPEG-2.5, 160 kbit/s, 8000 Hz, dual channel, padded.
        headerCase{"mpeg25Dual160Padded", {0xFF, 0xE3, 0xEA, 0x80}, version::mpeg25, 160, 8000, mode::dualChannel,
                   false, true, false, false, false, 1441}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row but the last differs in one byte from FF FB 90 44, a header the cases above accept, so
// its refusal comes down to the field named beside it.
TEST(frameHeaderReading, RefusesWhatIsNoHeader) {
    const std::vector<std::array<std::uint8_t, 4>> notHeaders = {
        {0xFE, 0xFB, 0x90, 0x44},  // no sync
        {0xFF, 0xEB, 0x90, 0x44},  // reserved version
        {0xFF, 0xF9, 0x90, 0x44},  // reserved layer
        {0xFF, 0xFB, 0xF0, 0x44},  // bad bit rate
        {0xFF, 0xFB, 0x00, 0x44},  // free format: no size
        {0xFF, 0xFB, 0x9C, 0x44},  // reserved sample rate
        {'I', 'D', '3', 0x04},     // a tag
    };
    for (const auto& bytes : notHeaders) EXPECT_FALSE(mp3FrameHeader::Parse(bytes, 0).has_value());
}

TEST(frameHeaderReading, ReadsEveryFrameAndStopsAtAnythingElse) {
    // ReadAll clears error on every call, so one string can serve all three readings.
    auto bytes = SilentFrames({0xFF, 0xFB, 0x90, 0x44}, 10);
    std::string error;
    EXPECT_EQ(mp3FrameHeader::ReadAll(bytes, error).size(), 10u);
    EXPECT_EQ(error, "");

    auto junkInside = bytes;
    // Placed exactly after the third frame, at byte 1251. The seven good frames behind it are not
    // returned, since ReadAll does not search for the next header.
    junkInside.insert(junkInside.begin() + 417 * 3, {'j', 'u', 'n', 'k'});
    EXPECT_EQ(mp3FrameHeader::ReadAll(junkInside, error).size(), 3u);
    EXPECT_NE(error.find("byte 1251"), std::string::npos) << error;

    auto cutOff = bytes;
    // One missing byte is enough: the tenth frame needs 417 bytes and finds 416.
    cutOff.resize(cutOff.size() - 1);
    EXPECT_EQ(mp3FrameHeader::ReadAll(cutOff, error).size(), 9u);
    EXPECT_NE(error.find("cut off"), std::string::npos) << error;
}

TEST(frameHeaderReading, ReadsWhereTheMainDataBegins) {
    auto mpeg1 = SilentFrames({0xFF, 0xFB, 0x90, 0x44}, 1);
    // Without a CRC the side information starts at byte 4. MPEG-1 takes nine bits: all of 0xAB and
    // the top bit of 0x80, together 343.
    mpeg1[4] = 0xAB;
    mpeg1[5] = 0x80;
    EXPECT_EQ(mp3FrameHeader::Parse(mpeg1, 0)->mainDataBegin, 0xAB * 2 + 1);

    auto mpeg1WithCrc = SilentFrames({0xFF, 0xFA, 0x18, 0xC0}, 1);
    // The CRC takes bytes 4 and 5, so the field moves to byte 6; 01 80 reads as 2 + 1 = 3.
    mpeg1WithCrc[6] = 0x01;
    mpeg1WithCrc[7] = 0x80;
    EXPECT_EQ(mp3FrameHeader::Parse(mpeg1WithCrc, 0)->mainDataBegin, 3);

    auto mpeg2 = SilentFrames({0xFF, 0xF3, 0x11, 0x0C}, 1);
    // MPEG-2 has eight bits here, so the byte is the value itself, 171.
    mpeg2[4] = 0xAB;
    EXPECT_EQ(mp3FrameHeader::Parse(mpeg2, 0)->mainDataBegin, 0xAB);
}

TEST(decodedSound, GivesEverySampleOfEveryFrame) {
    const auto sound = decodedSound::FromBytes(SilentFrames({0xFF, 0xFB, 0x90, 0x44}, 40));
    ASSERT_TRUE(sound.ok) << sound.error;
    EXPECT_EQ(sound.sampleRate, 44100);
    EXPECT_EQ(sound.channels, 2);
    // 46080 frames, so nothing may be trimmed at the start or the end for the codec's delay.
    EXPECT_EQ(sound.Frames(), 40u * 1152);
    EXPECT_EQ(soundAnalysis::RmsLevel(sound.samples), 0.0);
}

TEST(decodedSound, ReportsDamageInsteadOfSkippingIt) {
    auto bytes = SilentFrames({0xFF, 0xFB, 0x90, 0x44}, 40);
    // The extra bytes go 100 bytes into the twenty-first frame, so the next header no longer lies
    // where the frame's length puts it.
    bytes.insert(bytes.begin() + 417 * 20 + 100, 300, 0x55);
    EXPECT_FALSE(decodedSound::FromBytes(bytes).ok);

    // No byte is 0xFF, so no frame sync can be found anywhere in it.
    const std::vector<std::uint8_t> noAudio(5000, 0x20);
    EXPECT_FALSE(decodedSound::FromBytes(noAudio).ok);
    EXPECT_FALSE(decodedSound::FromFile("/nonexistent/sound.mp3").ok);
}

TEST(mp3valReport, PassesACleanStreamAndFlagsJunk) {
    const auto clean = SilentFrames({0xFF, 0xFB, 0x90, 0x44}, 40);
    auto damaged = clean;
    // This time the junk lies between two whole frames, which themselves stay intact.
    damaged.insert(damaged.begin() + 417 * 20, 300, 0x55);
    temporaryFolder folder;

    // The apostrophe is deliberate: Check must cope with a path that contains a quote.
    const auto good = mp3valReport::Check(Write(folder.Path("clean's.mp3"), clean));
    const auto bad = mp3valReport::Check(Write(folder.Path("damaged.mp3"), damaged));

    EXPECT_TRUE(good.Clean()) << good.output;
    // Clean is false too when mp3val did not run, so without this line a missing program would
    // pass for detected damage.
    EXPECT_TRUE(bad.ran) << bad.output;
    EXPECT_FALSE(bad.Clean()) << bad.output;
}

class dominantFrequency : public testing::TestWithParam<double> {};

TEST_P(dominantFrequency, FindsAToneWithinAHertz) {
    const double frequency = GetParam();
    // One second gives a window of 32768 frames with bins 1.35 Hz apart, so even the nearest bin
    // alone is at most 0.67 Hz off.
    const auto tone = pcmSignal::Tone(frequency, 0.5, 44100);
    EXPECT_NEAR(soundAnalysis::DominantFrequency(tone, 2, 44100), frequency, 1.0);
}

INSTANTIATE_TEST_SUITE_P(tones, dominantFrequency, testing::Values(50.0, 440.0, 1000.0, 1234.5, 15000.0),
                         [](const auto& info) {
                             // A name holds no point: 1234.5 becomes 1234_5Hz.
                             std::ostringstream text;
                             text << info.param << "Hz";
                             std::string name = text.str();
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(dominantFrequency, PicksTheLouderOfTwoTonesAndNothingInSilence) {
    auto mix = pcmSignal::Tone(3000, 0.2, 44100);
    const auto louder = pcmSignal::Tone(700, 0.4, 44100);
    // The peaks add up to at most 0.6 of full scale, so the sum fits in 16 bits.
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = std::int16_t(mix[i] + louder[i]);
    EXPECT_NEAR(soundAnalysis::DominantFrequency(mix, 2, 44100), 700, 1.0);

    const std::vector<std::int16_t> silence(2 * 44100, 0);
    // An exact comparison is right here: a spectrum of zeros makes PeakBin return 0 itself.
    EXPECT_EQ(soundAnalysis::DominantFrequency(silence, 2, 44100), 0.0);
}

TEST(rmsLevel, MeasuresASineAgainstFullScale) {
    // A sine's root mean square is its peak divided by the square root of 2, so a quarter of full
    // scale gives 0.1768.
    EXPECT_NEAR(soundAnalysis::RmsLevel(pcmSignal::Tone(1000, 1.0, 44100)), 0.7071, 0.001);
    EXPECT_NEAR(soundAnalysis::RmsLevel(pcmSignal::Tone(1000, 0.25, 44100)), 0.1768, 0.001);
}

// Faults a capture path can commit, each applied to a correct stream of
// whole frames.
struct patternFault {
    // Also becomes the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Damages the bytes in place. It is a plain function pointer, so the lambdas given for it
    // cannot capture anything.
    void (*apply)(std::vector<std::uint8_t>& bytes);
    // How many frames from the start still match the pattern, which is what the checker must have
    // counted when it meets the fault.
    std::uint64_t framesBeforeFault;
};

void PrintTo(const patternFault& fault, std::ostream* out) { *out << fault.name; }

class testPatternFaults : public testing::TestWithParam<patternFault> {};

TEST_P(testPatternFaults, AreCaughtAtTheFirstBadFrame) {
    // Long enough to pass frame 65536, where the left channel returns to 0 and the right becomes
    // 1, so faults can be placed on either side of the carry.
    const auto samples = pcmSignal::Pattern(0, 100000);
    const auto view = pcmSignal::Bytes(samples);
    std::vector<std::uint8_t> bytes(view.begin(), view.end());
    GetParam().apply(bytes);

    testPatternChecker checker;
    checker.Feed(bytes);
    EXPECT_FALSE(checker.Ok());
    EXPECT_EQ(checker.Frames(), GetParam().framesBeforeFault) << checker.Describe();
    // The one-call check must refuse the same bytes as the checker that is fed.
    EXPECT_FALSE(testPatternChecker::Verify(bytes));
}

// Offsets are in bytes, four to a frame. Leading silence is caught at frame 1, not 0: frame 0 of
// the pattern is itself all zeros, so the first of the two silent frames looks right. Losing half
// of frame 65536 joins its right sample, 1, to the left sample of the next, also 1, where 0 and 1
// are expected.
INSTANTIATE_TEST_SUITE_P(
    captureFaults, testPatternFaults,
    testing::Values(
        patternFault{"lostFrame", [](auto& b) { b.erase(b.begin() + 4 * 70000, b.begin() + 4 * 70001); },
                     70000},
        patternFault{"repeatedFrame",
                     [](auto& b) { b.insert(b.begin() + 4 * 500, b.begin() + 4 * 499, b.begin() + 4 * 500); },
                     500},
        patternFault{"swappedBuffers",
                     [](auto& b) {
                         // Exchanges frames 1000 to 1999 with 2000 to 2999, so position 1000 holds
                         // frame 2000 and no frame is lost or repeated.
                         std::swap_ranges(b.begin() + 4 * 1000, b.begin() + 4 * 2000, b.begin() + 4 * 2000);
                     },
                     1000},
        patternFault{"leadingSilence", [](auto& b) { b.insert(b.begin(), 8, 0); }, 1},
        patternFault{"halfFrameLost", [](auto& b) { b.erase(b.begin() + 4 * 65536, b.begin() + 4 * 65536 + 2); },
                     65536}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(testPatternChecker, AcceptsThePatternHoweverItIsSplit) {
    const auto samples = pcmSignal::Pattern(0, 100000);
    const auto bytes = pcmSignal::Bytes(samples);
    testPatternChecker checker;
    std::size_t position = 0;
    // The runs are 1, 8, 57, 400, 2801 bytes and so on, between 1 and 4099. Many are not multiples
    // of four, so frames get split across calls and the checker must carry the part it has.
    for (std::size_t run = 1; position < bytes.size(); run = run * 7 % 4099 + 1) {
        // The last run is cut to what is left, as subspan must not reach past the end.
        const std::size_t taken = std::min(run, bytes.size() - position);
        checker.Feed(bytes.subspan(position, taken));
        position += taken;
    }
    EXPECT_TRUE(checker.Ok()) << checker.Describe();
    EXPECT_EQ(checker.Frames(), 100000u);
    // All the bytes make up whole frames, so none may be left waiting for the rest of one.
    EXPECT_EQ(checker.PendingBytes(), 0u);

    std::string why;
    // With the last byte gone the 99999 whole frames are still right, yet a stream that ends
    // inside a frame must be refused.
    EXPECT_FALSE(testPatternChecker::Verify(bytes.first(bytes.size() - 1), &why)) << why;
}

}  // namespace
