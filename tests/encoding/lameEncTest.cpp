// liblame_enc.so through its C entry points, linked directly. Its output is
// judged by libmpg123 and by the frame headers read from the bytes.

#include <gtest/gtest.h>

#include <barrier>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "encoding/encoderInterface.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3FrameHeader.h"
#include "tests/support/pcmSignal.h"
#include "tests/support/soundAnalysis.h"
#include "tests/support/temporaryFolder.h"

extern "C" {
// These lines declare functions through their function types, not variables. The signatures
// therefore come from encoderInterface.h, and the linker binds the names to the library; C linkage
// keeps the names unmangled.
beInitStreamFn beInitStream;
beEncodeChunkFn beEncodeChunk;
beDeinitStreamFn beDeinitStream;
beCloseStreamFn beCloseStream;
beVersionFn beVersion;
beWriteVBRHeaderFn beWriteVBRHeader;
beWriteInfoTagFn beWriteInfoTag;
}

namespace {

using mode = mp3FrameHeader::channelMode;
using version = mp3FrameHeader::version;

// Builds the valid record that the tests start from: 44100 Hz input and joint stereo at the given
// bit rate in kbit/s. Tests spoil or change single fields of it, so it must stay acceptable to
// beInitStream as it stands.
BE_CONFIG Record(std::uint32_t bitRate, std::uint32_t outputRate) {
    BE_CONFIG config;
    // Clears the whole record, so fields not set below, such as bCRC, are zero and not leftovers
    // from the stack.
    std::memset(&config, 0, sizeof config);
    config.dwConfig = BE_CONFIG_LAME;
    config.dwStructVersion = 1;
    // Must match exactly: the refusal rows with 330 and 332 lie one byte to either side.
    config.dwStructSize = sizeof config;
    config.dwSampleRate = 44100;
    // Zero is allowed and keeps the input rate, as one of the header cases shows.
    config.dwReSampleRate = outputRate;
    config.nMode = BE_MP3_MODE_JSTEREO;
    config.dwBitrate = bitRate;
    config.bPrivate = config.bCopyright = config.bOriginal = 1;
    // Turns the bit reservoir off, so no frame borrows room from earlier ones and mainDataBegin
    // stays zero in all of them.
    config.bNoRes = 1;
    return config;
}

// An open stream, closed at the end of the test.
struct stream {
    // Zero means that no stream is open and the destructor has nothing to close.
    HBE_STREAM handle = 0;
    // samples counts 16-bit values over both channels together, not stereo pairs; bufferSize
    // counts bytes.
    std::uint32_t samples = 0, bufferSize = 0;
    // Must stay declared after the handle and the sizes. Members are initialised in order of
    // declaration, and the initialiser of this one calls beInitStream, which writes into the
    // others; declared earlier, its results would be overwritten by their defaults.
    BE_ERR opened = BE_ERR_SUCCESSFUL;

    // Does not check the result itself; a test reads opened before it relies on the stream.
    explicit stream(const BE_CONFIG& config)
        : opened(beInitStream(&config, &samples, &bufferSize, &handle)) {}
    // A test that closes the stream by hand should set the handle to zero, or it is closed a
    // second time here.
    ~stream() {
        if (handle) beCloseStream(handle);
    }

    // Encodes the samples in chunks of the reported size and flushes; every
    // call must succeed and fit in the reported output size.
    std::vector<std::uint8_t> EncodeAll(const std::vector<std::int16_t>& pcm) {
        // Needs a stream that opened: with samples still zero the loop below would not advance.
        // The output buffer is reused, so each chunk is copied out before the next call.
        std::vector<std::uint8_t> mp3, output(bufferSize);
        for (std::size_t at = 0; at < pcm.size(); at += samples) {
            // The last chunk may be short. With 2304 samples per chunk and 5000 in all, the counts
            // are 2304, 2304 and 392.
            const auto count = std::uint32_t(std::min<std::size_t>(samples, pcm.size() - at));
            std::uint32_t produced = 0;
            EXPECT_EQ(beEncodeChunk(handle, count, pcm.data() + at, output.data(), &produced), 0u);
            EXPECT_LE(produced, bufferSize);
            // EXPECT_LE reports an oversized count but does not stop the test, so the minimum
            // keeps the copy within the buffer.
            mp3.insert(mp3.end(), output.begin(), output.begin() + std::min(produced, bufferSize));
        }
        std::uint32_t tail = 0;
        // The encoder holds back some sound until it is flushed. The flush also ends the stream
        // for encoding, so EncodeAll works once per stream.
        EXPECT_EQ(beDeinitStream(handle, output.data(), &tail), 0u);
        EXPECT_LE(tail, bufferSize);
        mp3.insert(mp3.end(), output.begin(), output.begin() + std::min(tail, bufferSize));
        return mp3;
    }
};

// Keeps the first value of each stereo pair: {1, 2, 3, 4} becomes {1, 3}. The sound lasts as long
// as before with half the values.
std::vector<std::int16_t> Mono(const std::vector<std::int16_t>& stereo) {
    std::vector<std::int16_t> mono;
    for (std::size_t i = 0; i < stereo.size(); i += 2) mono.push_back(stereo[i]);
    return mono;
}

// One way to spoil an otherwise valid record; the name becomes the test's name.
struct refusedRecord {
    const char* name;
    std::function<void(BE_CONFIG&)> spoil;
};

void PrintTo(const refusedRecord& c, std::ostream* out) { *out << c.name; }

class refusedRecords : public testing::TestWithParam<refusedRecord> {};

// Spoils one field of a good record and expects an error together with a cleared handle.
TEST_P(refusedRecords, GiveAnErrorAndNoStream) {
    BE_CONFIG config = Record(128, 44100);
    GetParam().spoil(config);
    std::uint32_t samples = 0, bufferSize = 0;
    // A nonzero start value shows that a failed init writes zero to the handle instead of leaving
    // it alone.
    HBE_STREAM handle = 0xDEAD;
    EXPECT_NE(beInitStream(&config, &samples, &bufferSize, &handle), BE_ERR_SUCCESSFUL);
    EXPECT_EQ(handle, 0u);
}

// Rows that test a limit sit close to it, such as the sizes 330 and 332 and the modes -1 and 4.
// The huge input rate, 2147483648, is one more than a signed 32-bit number can hold.
INSTANTIATE_TEST_SUITE_P(
    badRecords, refusedRecords,
    testing::Values(refusedRecord{"otherForm", [](BE_CONFIG& c) { c.dwConfig = 0; }},
                    refusedRecord{"otherVersion", [](BE_CONFIG& c) { c.dwStructVersion = 2; }},
                    refusedRecord{"shorter", [](BE_CONFIG& c) { c.dwStructSize = 330; }},
                    refusedRecord{"longer", [](BE_CONFIG& c) { c.dwStructSize = 332; }},
                    refusedRecord{"unknownMode", [](BE_CONFIG& c) { c.nMode = 4; }},
                    refusedRecord{"negativeMode", [](BE_CONFIG& c) { c.nMode = -1; }},
                    refusedRecord{"noInputRate", [](BE_CONFIG& c) { c.dwSampleRate = 0; }},
                    refusedRecord{"outputRateNotMpeg", [](BE_CONFIG& c) { c.dwReSampleRate = 12345; }},
                    refusedRecord{"outputRateTooHigh", [](BE_CONFIG& c) { c.dwReSampleRate = 96000; }},
                    refusedRecord{"hugeInputRate", [](BE_CONFIG& c) { c.dwSampleRate = 0x80000000u; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each call leaves out one address while the others are valid, so each must be checked on its own.
TEST(encoderLibrary, RefusesNullAddressesAtInit) {
    const BE_CONFIG config = Record(128, 44100);
    std::uint32_t samples = 0, bufferSize = 0;
    HBE_STREAM handle = 0;
    EXPECT_NE(beInitStream(nullptr, &samples, &bufferSize, &handle), 0u);
    EXPECT_NE(beInitStream(&config, nullptr, &bufferSize, &handle), 0u);
    EXPECT_NE(beInitStream(&config, &samples, nullptr, &handle), 0u);
    EXPECT_NE(beInitStream(&config, &samples, &bufferSize, nullptr), 0u);
}

// A change to the base record and what the resulting frames must show. The expected values are
// written out and not taken from the record, because the encoder may round a request.
struct headerCase {
    const char* name;
    std::function<void(BE_CONFIG&)> configure;
    version mpegVersion;
    int sampleRate;
    int bitRate;
    // Also chooses the input: for mono the test feeds one channel instead of stereo pairs.
    mode channelMode;
    bool crc, privateBit, copyright, original;
    // Judged over the whole stream, unlike the flags above, which are checked frame by frame.
    bool reservoirOff;
};

void PrintTo(const headerCase& c, std::ostream* out) { *out << c.name; }

class recordFields : public testing::TestWithParam<headerCase> {};

// What the record asks for is what every frame of the stream carries.
TEST_P(recordFields, ReachEveryFrameHeader) {
    const headerCase& c = GetParam();
    BE_CONFIG config = Record(128, 44100);
    c.configure(config);
    stream s(config);
    ASSERT_EQ(s.opened, BE_ERR_SUCCESSFUL);
    // One second of stereo at 44100 Hz, as the third argument counts pairs and not single values.
    auto pcm = pcmSignal::Tone(1000, 0.5, 44100);
    // A mono stream takes each value as a moment of its own, so stereo pairs would play as a tone
    // of twice the length.
    if (c.channelMode == mode::mono) pcm = Mono(pcm);

    std::string error;
    const auto frames = mp3FrameHeader::ReadAll(s.EncodeAll(pcm), error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(frames.empty());
    // With the reservoir on, some frames may still start at zero, so a single frame cannot decide.
    // One frame with a nonzero mainDataBegin is proof enough that it was used.
    bool reservoirUsed = false;
    for (const auto& f : frames) {
        SCOPED_TRACE("frame at byte " + std::to_string(f.offset));
        EXPECT_EQ(f.mpegVersion, c.mpegVersion);
        EXPECT_EQ(f.sampleRate, c.sampleRate);
        EXPECT_EQ(f.bitRate, c.bitRate);
        EXPECT_EQ(f.mode, c.channelMode);
        EXPECT_EQ(f.crc, c.crc);
        EXPECT_EQ(f.privateBit, c.privateBit);
        EXPECT_EQ(f.copyright, c.copyright);
        EXPECT_EQ(f.original, c.original);
        reservoirUsed = reservoirUsed || f.mainDataBegin != 0;
        // Stops at the first bad frame, since one wrong field would otherwise be reported again
        // for each frame after it.
        if (HasFailure()) break;
    }
    EXPECT_EQ(reservoirUsed, !c.reservoirOff);
}

INSTANTIATE_TEST_SUITE_P(
    records, recordFields,
    testing::Values(
        headerCase{"asTheWriterAsks", [](BE_CONFIG&) {}, version::mpeg1, 44100, 128,
                   mode::jointStereo, false, true, true, true, true},
        headerCase{"stereoWithCrcAndNoFlags",
                   [](BE_CONFIG& c) {
                       c.nMode = BE_MP3_MODE_STEREO;
                       c.bCRC = 1;
                       c.bPrivate = c.bCopyright = c.bOriginal = 0;
                       // Zero allows the reservoir, which makes this the row where mainDataBegin
                       // must be nonzero somewhere.
                       c.bNoRes = 0;
                   },
                   version::mpeg1, 44100, 128, mode::stereo, true, false, false, false, false},
        headerCase{"monoAt22050",
                   [](BE_CONFIG& c) {
                       c.nMode = BE_MP3_MODE_MONO;
                       c.dwReSampleRate = 22050;
                       c.dwBitrate = 64;
                   },
                   version::mpeg2, 22050, 64, mode::mono, false, true, true, true, true},
        headerCase{"outputRateZeroKeepsTheInputRate",
                   [](BE_CONFIG& c) {
                       c.dwSampleRate = 48000;
                       // Zero asks for no conversion, so the frames must show 48000, the input
                       // rate.
                       c.dwReSampleRate = 0;
                   },
                   version::mpeg1, 48000, 128, mode::jointStereo, false, true, true, true, true},
        headerCase{"bitRate196BecomesNearest192", [](BE_CONFIG& c) { c.dwBitrate = 196; },
                   version::mpeg1, 44100, 192, mode::jointStereo, false, true, true, true, true},
        headerCase{"bitRate8BecomesMpeg1Lowest32", [](BE_CONFIG& c) { c.dwBitrate = 8; },
                   version::mpeg1, 44100, 32, mode::jointStereo, false, true, true, true, true},
        headerCase{"bitRate1000BecomesHighest320", [](BE_CONFIG& c) { c.dwBitrate = 1000; },
                   version::mpeg1, 44100, 320, mode::jointStereo, false, true, true, true, true},
        headerCase{"bitRate196At22050BecomesMpeg2Highest160",
                   [](BE_CONFIG& c) {
                       // The same 196 gives 192 at 44100 Hz. At 22050 Hz the frames are MPEG-2,
                       // whose Layer III rates end at 160.
                       c.dwBitrate = 196;
                       c.dwReSampleRate = 22050;
                   },
                   version::mpeg2, 22050, 160, mode::jointStereo, false, true, true, true, true},
        headerCase{"bitRate12At11025BecomesNearest8",
                   [](BE_CONFIG& c) {
                       // 12 lies as far from 8 as from 16, and the tie goes to the lower rate.
                       c.dwBitrate = 12;
                       c.dwReSampleRate = 11025;
                   },
                   version::mpeg25, 11025, 8, mode::jointStereo, false, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Loud noise at the highest bit rate is the most output a chunk can make.
TEST(encoderLibrary, ReportedOutputSizeHoldsEveryChunkAndTheTail) {
    // Pairs of bit rate and output rate, one for each MPEG version: the highest rate for the first
    // two, and 8 kbit/s at 11025 Hz, where little output comes from much input.
    const std::pair<std::uint32_t, std::uint32_t> choices[] = {{320, 44100}, {160, 22050}, {8, 11025}};
    // A fixed seed, so a failure can be repeated with the same noise.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    // Three seconds of stereo at 44100 Hz, 264600 values.
    std::vector<std::int16_t> noise(2 * 44100 * 3);
    for (auto& s : noise) s = std::int16_t(sample(random));

    for (const auto& [bitRate, rate] : choices) {
        SCOPED_TRACE(std::to_string(bitRate) + " kbit/s at " + std::to_string(rate) + " Hz");
        stream s(Record(bitRate, rate));
        ASSERT_EQ(s.opened, BE_ERR_SUCCESSFUL);
        EXPECT_GT(s.samples, 0u);
        // An odd count would split a stereo pair between two chunks.
        EXPECT_EQ(s.samples % 2, 0u);
        const auto mp3 = s.EncodeAll(noise);
        EXPECT_TRUE(decodedSound::FromBytes(mp3).ok);
    }
}

// Tries zero, a closed handle and one not given out, while another stream is open. The open stream
// has to work afterwards, which shows that the refusals touched nothing of it.
TEST(encoderLibrary, UnknownAndClosedHandlesAreRefusedAndHarmNothing) {
    stream live(Record(128, 44100));
    ASSERT_EQ(live.opened, BE_ERR_SUCCESSFUL);
    stream closed(Record(128, 44100));
    ASSERT_EQ(beCloseStream(closed.handle), BE_ERR_SUCCESSFUL);
    const auto pcm = pcmSignal::Tone(1000, 0.5, 4410);
    std::vector<std::uint8_t> output(200000);

    for (HBE_STREAM handle : {HBE_STREAM(0), closed.handle, HBE_STREAM(0xFFFFFFF0u)}) {
        SCOPED_TRACE("handle " + std::to_string(handle));
        // A nonzero start value shows that a refused call still sets the count to zero, so a
        // caller who ignores the error copies nothing.
        std::uint32_t produced = 12345;
        EXPECT_NE(beEncodeChunk(handle, std::uint32_t(pcm.size()), pcm.data(), output.data(), &produced), 0u);
        EXPECT_EQ(produced, 0u);
        produced = 12345;
        EXPECT_NE(beDeinitStream(handle, output.data(), &produced), 0u);
        EXPECT_EQ(produced, 0u);
        EXPECT_NE(beCloseStream(handle), 0u);
        EXPECT_NE(beWriteInfoTag(handle, "/tmp/x.mp3"), 0u);
    }
    // Keeps the destructor from closing the handle again.
    closed.handle = 0;

    std::uint32_t produced = 0;
    EXPECT_EQ(beEncodeChunk(live.handle, std::uint32_t(pcm.size()), pcm.data(), output.data(), &produced), 0u);
    // The bytes of the chunk above are dropped, so this output starts in mid-stream. It can still
    // be decoded because bNoRes makes each frame carry its own data.
    EXPECT_TRUE(decodedSound::FromBytes(live.EncodeAll(pcm)).ok);
}

TEST(encoderLibrary, RefusesNullAddressesWhenEncoding) {
    stream s(Record(128, 44100));
    const auto pcm = pcmSignal::Tone(1000, 0.5, 4410);
    std::vector<std::uint8_t> output(200000);
    std::uint32_t produced = 0;
    // 8820 is the true length of pcm, 4410 stereo pairs, so the missing address is the one thing
    // wrong.
    EXPECT_NE(beEncodeChunk(s.handle, 8820, nullptr, output.data(), &produced), 0u);
    EXPECT_NE(beEncodeChunk(s.handle, 8820, pcm.data(), nullptr, &produced), 0u);
    EXPECT_NE(beEncodeChunk(s.handle, 8820, pcm.data(), output.data(), nullptr), 0u);
    EXPECT_NE(beDeinitStream(s.handle, output.data(), nullptr), 0u);
}

TEST(encoderLibrary, FlushGivesNothingWithoutSamplesAndTheTailAfterThem) {
    std::vector<std::uint8_t> output(200000);
    std::uint32_t produced = 12345;
    stream silent(Record(128, 44100));
    // Flushing a stream that was given no samples succeeds with zero bytes; it is not an error.
    EXPECT_EQ(beDeinitStream(silent.handle, output.data(), &produced), BE_ERR_SUCCESSFUL);
    EXPECT_EQ(produced, 0u);

    stream sounding(Record(128, 44100));
    const auto pcm = pcmSignal::Tone(1000, 0.5, 4410);
    EXPECT_EQ(beEncodeChunk(sounding.handle, std::uint32_t(pcm.size()), pcm.data(), output.data(), &produced), 0u);
    EXPECT_EQ(beDeinitStream(sounding.handle, output.data(), &produced), BE_ERR_SUCCESSFUL);
    // The encoder keeps part of the sound back while encoding, so a flush after samples must bring
    // something out.
    EXPECT_GT(produced, 0u);

    // After the first flush the stream is finished: another flush succeeds but yields nothing, and
    // encoding is refused with a count of zero. Closing is what remains.
    EXPECT_EQ(beDeinitStream(sounding.handle, output.data(), &produced), BE_ERR_SUCCESSFUL);
    EXPECT_EQ(produced, 0u) << "the tail came twice";
    EXPECT_NE(beEncodeChunk(sounding.handle, std::uint32_t(pcm.size()), pcm.data(), output.data(), &produced), 0u);
    EXPECT_EQ(produced, 0u);
}

// Streams of different rates and tones on several threads at once each
// decode to their own sound.
TEST(encoderLibrary, StreamsOnSeveralThreadsStayApart) {
    // These are output rates; the input is 44100 Hz for each stream. A tone must stay below half
    // its output rate to survive, as 700 Hz does below 5512 Hz.
    const std::uint32_t rates[] = {44100, 22050, 11025, 44100};
    const double tones[] = {440, 1000, 700, 2500};
    constexpr int streamCount = 4;
    std::barrier start(streamCount);
    // Sized before the threads start, and each thread writes to its own element, so no lock is
    // needed.
    std::vector<std::vector<std::uint8_t>> outputs(streamCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < streamCount; ++i)
        threads.emplace_back([&, i] {
            // Made before the barrier, so that the threads leave it together and go straight to
            // the encoder with their streams overlapping.
            const auto pcm = pcmSignal::Tone(tones[i], 0.5, 2 * 44100);
            start.arrive_and_wait();
            stream s(Record(64, rates[i]));
            // A stream that failed to open leaves its output empty, and the decoding check after
            // the join reports it.
            if (s.opened == BE_ERR_SUCCESSFUL) outputs[i] = s.EncodeAll(pcm);
        });
    // The outputs are read after all threads have ended.
    for (auto& thread : threads) thread.join();

    for (int i = 0; i < streamCount; ++i) {
        SCOPED_TRACE("stream " + std::to_string(i));
        const auto sound = decodedSound::FromBytes(outputs[i]);
        ASSERT_TRUE(sound.ok) << sound.error;
        EXPECT_EQ(sound.sampleRate, long(rates[i]));
        // The tolerance leaves room for the silence an MP3 encoder adds at the start and to fill
        // the last frame.
        EXPECT_NEAR(sound.Seconds(), 2.0, 0.25);
        // The tone tells the streams apart: had two of them mixed their data, the strongest
        // frequency or the decoding itself would show it.
        EXPECT_NEAR(soundAnalysis::DominantFrequency(sound.samples, sound.channels, sound.sampleRate),
                    tones[i], 2.0);
    }
}

// Reads the bytes unchanged; a file that cannot be opened gives an empty vector, which the
// comparison below would catch.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(encoderLibrary, TagWritersLeaveATaglessFileAsItIs) {
    temporaryFolder folder;
    const std::string path = folder.Path("take.mp3");
    stream s(Record(128, 44100));
    const auto mp3 = s.EncodeAll(pcmSignal::Tone(1000, 0.5, 44100));
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tag writers open it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(mp3.data()), std::streamsize(mp3.size()));

    EXPECT_EQ(beWriteVBRHeader(path.c_str()), BE_ERR_SUCCESSFUL);
    EXPECT_EQ(beWriteInfoTag(s.handle, path.c_str()), BE_ERR_SUCCESSFUL);
    // Compared byte for byte: reporting success is not enough, the file must not have changed in
    // length or content.
    EXPECT_EQ(ReadFile(path), mp3);
    EXPECT_NE(beWriteVBRHeader(nullptr), BE_ERR_SUCCESSFUL);
    EXPECT_NE(beWriteInfoTag(s.handle, nullptr), BE_ERR_SUCCESSFUL);
}

TEST(encoderLibrary, ReportsItsInterfaceAndEncoderVersions) {
    // Starts at zero, so the version numbers below must have been written by the call.
    BE_VERSION version{};
    EXPECT_EQ(beVersion(&version), BE_ERR_SUCCESSFUL);
    EXPECT_EQ(version.byDLLMajorVersion, 1);
    EXPECT_EQ(version.byMajorVersion, 3) << "libmp3lame 3.x";
    EXPECT_NE(beVersion(nullptr), BE_ERR_SUCCESSFUL);
}

}  // namespace
