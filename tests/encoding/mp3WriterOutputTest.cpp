// The real writer over the real encoder library, judged by tools nobody here
// wrote: libmpg123 decodes the file, mp3val validates it, and every frame
// header is read back from the bytes.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "encoding/mp3Writer.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3FrameHeader.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/pcmSignal.h"
#include "tests/support/soundAnalysis.h"
#include "tests/support/temporaryFolder.h"

namespace {

using version = mp3FrameHeader::version;

constexpr std::size_t captureBufferFrames = 88200;  // two seconds
constexpr double toneSeconds = 10.0;
constexpr double toneLevel = 0.5;  // of full scale: an RMS level of 0.354

struct dialogChoice {
    std::uint32_t bitRate;
    std::uint32_t sampleRate;
    version mpegVersion;  // what the output rate makes of the stream
    int frameBitRate;     // what the frames carry
};

std::string Name(const dialogChoice& c) {
    return std::to_string(c.bitRate) + "kbit_" + std::to_string(c.sampleRate) + "Hz";
}

void PrintTo(const dialogChoice& c, std::ostream* out) { *out << Name(c); }

// A ten-second 1 kHz tone handed over as a capture device does: in full
// two-second buffers.
void RecordTone(const std::string& path, const dialogChoice& choice) {
    const auto tone = pcmSignal::Tone(1000, toneLevel, std::size_t(toneSeconds * pcmSignal::sampleRate));
    const auto bytes = pcmSignal::Bytes(tone);
    const std::size_t bufferBytes = captureBufferFrames * pcmSignal::bytesPerFrame;
    mp3Writer writer(choice.bitRate, path.c_str(), choice.sampleRate);
    for (std::size_t at = 0; at < bytes.size(); at += bufferBytes)
        writer.Receive(bytes.data() + at, std::uint32_t(std::min(bufferBytes, bytes.size() - at)));
}

class recordedTone : public testing::TestWithParam<dialogChoice> {
protected:
    temporaryFolder folder;
    const std::string path = folder.Path("tone.mp3");
};

TEST_P(recordedTone, DecodesWholeAtOneKilohertzAndItsLevel) {
    RecordTone(path, GetParam());
    const auto sound = decodedSound::FromFile(path);
    ASSERT_TRUE(sound.ok) << sound.error;

    EXPECT_EQ(sound.sampleRate, long(GetParam().sampleRate));
    EXPECT_GE(sound.Seconds(), toneSeconds) << "the end of the recording is missing";
    EXPECT_LE(sound.Seconds(), toneSeconds + 0.25);
    EXPECT_NEAR(soundAnalysis::DominantFrequency(sound.samples, sound.channels, sound.sampleRate),
                1000.0, 2.0);
    EXPECT_NEAR(soundAnalysis::RmsLevel(sound.samples), toneLevel / std::sqrt(2.0), 0.05);
}

TEST_P(recordedTone, CarriesTheChosenFormatInEveryFrameHeader) {
    RecordTone(path, GetParam());
    std::string error;
    const auto frames = mp3FrameHeader::ReadFile(path, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(frames.empty());

    const dialogChoice& c = GetParam();
    for (const auto& frame : frames) {
        SCOPED_TRACE("frame at byte " + std::to_string(frame.offset));
        EXPECT_EQ(frame.mpegVersion, c.mpegVersion);
        EXPECT_EQ(frame.layer, 3);
        EXPECT_EQ(frame.sampleRate, int(c.sampleRate));
        EXPECT_EQ(frame.bitRate, c.frameBitRate);
        EXPECT_EQ(frame.mode, mp3FrameHeader::channelMode::jointStereo);
        EXPECT_TRUE(frame.privateBit);
        EXPECT_TRUE(frame.copyright);
        EXPECT_TRUE(frame.original);
        EXPECT_FALSE(frame.crc);
        EXPECT_EQ(frame.mainDataBegin, 0) << "the bit reservoir is in use";
        if (HasFailure()) break;
    }
}

TEST_P(recordedTone, PassesMp3val) {
    RecordTone(path, GetParam());
    const auto report = mp3valReport::Check(path);
    EXPECT_TRUE(report.Clean()) << report.output;
}

// libmp3lame writes at most 64 kbit/s at 11025 Hz, so the dialog's higher bit
// rates come out at 64 there.
INSTANTIATE_TEST_SUITE_P(
    everyDialogChoice, recordedTone,
    testing::Values(dialogChoice{8, 11025, version::mpeg25, 8},
                    dialogChoice{64, 11025, version::mpeg25, 64},
                    dialogChoice{96, 11025, version::mpeg25, 64},
                    dialogChoice{128, 11025, version::mpeg25, 64},
                    dialogChoice{196, 11025, version::mpeg25, 64},
                    dialogChoice{8, 22050, version::mpeg2, 8},
                    dialogChoice{64, 22050, version::mpeg2, 64},
                    dialogChoice{96, 22050, version::mpeg2, 96},
                    dialogChoice{128, 22050, version::mpeg2, 128},
                    dialogChoice{196, 22050, version::mpeg2, 160},
                    dialogChoice{8, 44100, version::mpeg1, 32},
                    dialogChoice{64, 44100, version::mpeg1, 64},
                    dialogChoice{96, 44100, version::mpeg1, 96},
                    dialogChoice{128, 44100, version::mpeg1, 128},
                    dialogChoice{196, 44100, version::mpeg1, 192}),
    [](const auto& info) { return Name(info.param); });

TEST(writerOutput, AWriterDestroyedBeforeAnySoundLeavesAnEmptyFile) {
    temporaryFolder folder;
    const std::string path = folder.Path("silent.mp3");
    { mp3Writer writer(128, path.c_str(), 44100); }
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

// Each buffer's frames are in the file once Receive returns, not held by the
// runtime library: a process killed now loses only what the encoder holds
// back. Low bit rates show it most, as a few kilobytes are seconds there.
class bytesOnReturn : public testing::TestWithParam<dialogChoice> {};

TEST_P(bytesOnReturn, AreInTheFileWhileTheWriterIsStillOpen) {
    temporaryFolder folder;
    const std::string path = folder.Path("open.mp3");
    const auto tone = pcmSignal::Tone(1000, toneLevel, captureBufferFrames);
    const auto bytes = pcmSignal::Bytes(tone);
    mp3Writer writer(GetParam().bitRate, path.c_str(), GetParam().sampleRate);
    for (int i = 0; i < 3; ++i) writer.Receive(bytes.data(), std::uint32_t(bytes.size()));

    const auto sound = decodedSound::FromFile(path);
    ASSERT_TRUE(sound.ok) << sound.error;
    EXPECT_GE(sound.Seconds(), 6.0 - 0.2);
}

INSTANTIATE_TEST_SUITE_P(lowestAndHighest, bytesOnReturn,
                         testing::Values(dialogChoice{8, 11025, version::mpeg25, 8},
                                         dialogChoice{196, 44100, version::mpeg1, 192}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
