// The call device's program lines against the private server: the
// microphone beside one program in place of the speakers. Programs are
// paplay players named by their client names, playing tones into the test
// sink (the default sink); the microphone is a null sink's monitor
// remapped into a source and made the default. libmpg123 judges the takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "capture/waveInDeviceList.h"
#include "encoding/mp3Writer.h"
#include "mixer/mixerDevice.h"
#include "platform/process.h"
#include "platform/waveIn.h"
#include "pulseServerFixture.h"
#include "pulseTestServer.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/soundAnalysis.h"
#include "tests/support/temporaryFolder.h"

namespace {

constexpr const char* programA = "Sonavel Tone A";
constexpr const char* programB = "Sonavel Tone B";
constexpr const char* micSink = "sonavel_program_call_mic_sink";
constexpr const char* micSource = "sonavel_program_call_mic";

double ToneLevel(const std::vector<std::int16_t>& samples, int channel, double frequency) {
    return soundAnalysis::ToneLevel(samples, 2, channel, 44100, frequency);
}

// The test's own names are plain ASCII.
std::string Narrow(const char16_t* text) {
    return std::string(text, text + std::char_traits<char16_t>::length(text));
}

double DecibelsApart(double loud, double quiet) {
    return 20 * std::log10(loud / std::max(quiet, 1e-9));
}

// The take without its first and last half second.
std::vector<std::int16_t> Middle(const decodedSound& sound) {
    const std::size_t edge = 44100 / 2 * 2;
    if (sound.samples.size() <= 2 * edge) return {};
    return {sound.samples.begin() + static_cast<std::ptrdiff_t>(edge),
            sound.samples.end() - static_cast<std::ptrdiff_t>(edge)};
}

// The first frame of a channel louder than a tenth of full scale.
std::optional<std::size_t> Onset(const decodedSound& sound, int channel) {
    for (std::size_t frame = 0; frame < sound.Frames(); ++frame)
        if (std::abs(sound.samples[frame * sound.channels + channel]) > 3276) return frame;
    return std::nullopt;
}

class pulseProgramCallTest : public pulseServerFixture {
protected:
    void SetUp() override {
        pulseServerFixture::SetUp();
        pulseTestServer::Pactl({"set-default-sink", pulseTestServer::sinkName});
    }
    void TearDown() override {
        devices.ReleaseAll();
        pulseTestServer::Pactl({"set-default-source", pulseTestServer::micName});
        pulseServerFixture::TearDown();
    }

    // A microphone that hears what plays on master's monitor.
    std::unique_ptr<loadedModule> Microphone(const std::string& masterMonitor) {
        auto remap = std::make_unique<loadedModule>(std::vector<std::string>{
            "module-remap-source", "master=" + masterMonitor, std::string("source_name=") + micSource,
            "channels=2", "channel_map=front-left,front-right"});
        pulseTestServer::Pactl({"set-default-source", micSource});
        return remap;
    }

    // The call device's line names, as its mixer lists them.
    std::vector<std::u16string> CallLines() {
        mixerDevice mixer(DeviceNamed(u"Microphone and speakers"));
        mixer.Open();
        std::vector<std::u16string> names;
        for (const auto& line : mixer.lines) names.emplace_back(line->info.szName);
        mixer.Close();
        return names;
    }

    // Records the call device on line for seconds, the line chosen through
    // its mixer as the engine prepares any device's line.
    void Record(const std::u16string& line, double seconds) {
        mixerDevice mixer(DeviceNamed(u"Microphone and speakers"));
        mixer.Open();
        mixerLine* chosen = mixer.FindLine(reinterpret_cast<const WCHAR*>(line.c_str()));
        ASSERT_NE(chosen, nullptr);
        chosen->Select();
        waveInDevice* device = devices.FindDevice(u"Microphone and speakers");
        ASSERT_NE(device, nullptr);
        auto writer = std::make_unique<mp3Writer>(128, path.c_str(), 44100);
        device->Start(writer.get());
        Sleep(static_cast<DWORD>(seconds * 1000));
        device->Stop();
        writer.reset();
        mixer.Close();
    }

    decodedSound Take() {
        const auto report = mp3valReport::Check(path);
        EXPECT_TRUE(report.Clean()) << report.output;
        decodedSound sound = decodedSound::FromFile(path);
        EXPECT_TRUE(sound.ok) << sound.error;
        EXPECT_EQ(sound.channels, 2);
        return sound;
    }

    waveInDeviceList devices;
    temporaryFolder folder;
    std::string path = folder.Path("program-call.mp3");
};

}  // namespace

TEST_F(pulseProgramCallTest, EachPlayingProgramAddsItsTwoLinesAfterTheSpeakersLines) {
    const auto a = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 30);
    const auto b = tonePlayer::Program(programB, pulseTestServer::sinkName, 1300, 30);
    const auto lines = CallLines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], u"Microphone and speakers");
    EXPECT_EQ(lines[1], u"Microphone left, speakers right");
    for (const char16_t* line : {u"Microphone and Sonavel Tone A", u"Microphone left, Sonavel Tone A right",
                                 u"Microphone and Sonavel Tone B", u"Microphone left, Sonavel Tone B right"})
        EXPECT_NE(std::find(lines.begin() + 2, lines.end(), line), lines.end()) << Narrow(line);
}

// What each device records as the meter and the warnings name it: the call
// device on a speakers' line none, on a program's line that program, chosen
// through its mixer as a take's start chooses it; a program's own device its
// program; a source none.
TEST_F(pulseProgramCallTest, EachDeviceAndLineSaysTheProgramItRecords) {
    const auto a = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 30);
    const auto b = tonePlayer::Program(programB, pulseTestServer::sinkName, 1300, 30);
    const auto recorded = [](const std::u16string& device) {
        std::string program = "(unread)";
        EXPECT_EQ(waveInGetRecordedProgram(DeviceNamed(device), &program), MMSYSERR_NOERROR);
        return program;
    };
    struct lineCase {
        const char16_t* line;
        const char* program;
    };
    const lineCase lines[] = {
        {u"Microphone left, Sonavel Tone B right", programB},
        {u"Microphone and speakers", ""},
        {u"Microphone and Sonavel Tone A", programA},
        {u"Microphone left, speakers right", ""},
    };
    mixerDevice mixer(DeviceNamed(u"Microphone and speakers"));
    mixer.Open();
    for (const lineCase& which : lines) {
        SCOPED_TRACE(Narrow(which.line));
        mixerLine* chosen = mixer.FindLine(reinterpret_cast<const WCHAR*>(which.line));
        ASSERT_NE(chosen, nullptr);
        chosen->Select();
        EXPECT_EQ(recorded(u"Microphone and speakers"), which.program);
    }
    mixer.Close();
    EXPECT_EQ(recorded(u"Sonavel Tone A"), programA);
    EXPECT_EQ(recorded(u"Sonavel Test Microphone"), "");
}

// The microphone hears a 500 Hz voice; two programs play 700 Hz and
// 1300 Hz into the speakers. A line with the first holds the voice and that
// program, and the other program at least 40 dB below them; the split line
// keeps each on its side.
TEST_F(pulseProgramCallTest, AProgramLineHoldsTheMicrophoneAndThatProgramOnly) {
    loadedModule sink({"module-null-sink", std::string("sink_name=") + micSink});
    const auto microphone = Microphone(std::string(micSink) + ".monitor");
    tonePlayer voice(micSink, 500, 30);
    const auto a = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 30);
    const auto b = tonePlayer::Program(programB, pulseTestServer::sinkName, 1300, 30);
    struct heardCase {
        int channel;
        double own, absent;  // a tone of the channel and one that must not be in it
    };
    struct lineCase {
        const char16_t* line;
        std::vector<heardCase> heard;
    };
    const lineCase lines[] = {
        {u"Microphone and Sonavel Tone A",
         {{0, 500, 1300}, {0, 700, 1300}, {1, 500, 1300}, {1, 700, 1300}}},
        {u"Microphone left, Sonavel Tone A right",
         {{0, 500, 700}, {0, 500, 1300}, {1, 700, 500}, {1, 700, 1300}}},
    };
    for (const lineCase& which : lines) {
        SCOPED_TRACE(Narrow(which.line));
        Record(which.line, 4);
        const decodedSound sound = Take();
        ASSERT_GT(sound.Seconds(), 3.0);
        const auto heard = Middle(sound);
        for (const heardCase& tone : which.heard) {
            const double own = ToneLevel(heard, tone.channel, tone.own);
            const double absent = ToneLevel(heard, tone.channel, tone.absent);
            EXPECT_GT(own, 0.15) << "channel " << tone.channel << ", " << tone.own << " Hz";
            EXPECT_GE(DecibelsApart(own, absent), 40.0)
                << "channel " << tone.channel << ": " << tone.own << " Hz at " << own << ", "
                << tone.absent << " Hz at " << absent;
            std::printf("channel %d: %.0f Hz %.3f, %.0f Hz %.6f: %.1f dB apart\n", tone.channel,
                        tone.own, own, tone.absent, absent, DecibelsApart(own, absent));
        }
    }
}

// The microphone hears the speakers' own sink: a program's tone that starts
// there is heard by both sides at one moment, and starts at one place in
// both channels of the split line.
TEST_F(pulseProgramCallTest, TheMicrophoneAndTheProgramStayInStep) {
    const auto microphone = Microphone(pulseTestServer::monitorName);
    const auto a = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 12, 4);
    Record(u"Microphone left, Sonavel Tone A right", 6);
    const decodedSound sound = Take();
    const auto left = Onset(sound, 0);
    const auto right = Onset(sound, 1);
    ASSERT_TRUE(left && right) << "the tone started within the take";
    const double apartMs = (static_cast<double>(*right) - static_cast<double>(*left)) * 1000 / 44100;
    EXPECT_LE(std::abs(apartMs), 20.0) << "right minus left: " << apartMs << " ms";
    std::printf("the program's tone began %.1f ms after the microphone's\n", apartMs);
}

// While a take records the program beside the microphone, the program stays
// listed though it stops playing.
TEST_F(pulseProgramCallTest, TheRecordedProgramStaysListedWhileTheTakeHoldsIt) {
    auto a = tonePlayer::Program(programA, pulseTestServer::sinkName, 700, 30);
    mixerDevice mixer(DeviceNamed(u"Microphone and speakers"));
    mixer.Open();
    mixer.FindLine(reinterpret_cast<const WCHAR*>(u"Microphone and Sonavel Tone A"))->Select();
    waveInDevice* device = devices.FindDevice(u"Microphone and speakers");
    ASSERT_NE(device, nullptr);
    auto writer = std::make_unique<mp3Writer>(128, path.c_str(), 44100);
    device->Start(writer.get());
    a.reset();
    Sleep(1500);
    const auto names = DeviceNames();
    EXPECT_NE(std::find(names.begin(), names.end(), u"Sonavel Tone A"), names.end());
    device->Stop();
    writer.reset();
    mixer.Close();
}
