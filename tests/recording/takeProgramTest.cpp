// A take of one program through the engine, on the sim's program devices:
// it holds that program's streams and no other program's, follows a stream
// the program starts or moves mid-take, and keeps the time the program
// plays nothing as silence in its place. Each program plays a tone of its
// own; the file is decoded by libmpg123 and the tones measured in it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <span>
#include <vector>

#include "platform/call/callDevice.h"
#include "simRecordingFixture.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/soundAnalysis.h"

namespace {
const playingProgram firefox{"Firefox", "firefox"};
const playingProgram player{"mpv", "mpv"};
// The two sounds the recorded program plays, and the other program's.
constexpr double own = 700;
constexpr double second = 1000;
constexpr double other = 1300;
// A tone of peak 0.3 measures about 0.3; 40 dB below it is 0.003.
constexpr double heardLevel = 0.2;
constexpr double absentLevel = 0.003;
// What each window of the file keeps clear of the edges around it.
constexpr double edgeMargin = 0.1;

class takeProgramTest;

// At a moment of the take, something the programs do.
struct step {
    double at;
    std::function<void(takeProgramTest&)> act;
};

// Between from and to the file holds frequency (0: any sound) or not.
struct heard {
    double from;
    double to;
    double frequency;
    bool there;
};

struct stretch {
    double from;
    double to;
};

struct programCase {
    const char* name;
    std::vector<step> steps;
    double seconds;
    std::vector<heard> expected;
    // Where the file holds sound, when the program falls silent in it.
    std::vector<stretch> sounds = {};
};

// How far an edge of sound may stand from where it was heard.
constexpr double edgeSlack = 0.02;

// The stretches of the file that hold sound, by windows of 5 ms.
std::vector<stretch> SoundStretches(const decodedSound& sound) {
    const std::size_t frames = std::size_t(sound.sampleRate / 200);
    const std::size_t window = frames * std::size_t(sound.channels);
    std::vector<stretch> found;
    bool inSound = false;
    for (std::size_t at = 0; at + window <= sound.samples.size(); at += window) {
        const double time = double(at / std::size_t(sound.channels)) / double(sound.sampleRate);
        const bool loud = soundAnalysis::RmsLevel(std::span(sound.samples).subspan(at, window)) > 0.05;
        if (loud && !inSound) found.push_back({time, time});
        if (loud) found.back().to = time + double(frames) / double(sound.sampleRate);
        inSound = loud;
    }
    return found;
}

void PrintTo(const programCase& c, std::ostream* out) { *out << c.name; }

class takeProgramTest : public simRecordingFixture, public ::testing::WithParamInterface<programCase> {
public:
    // Device 1 is the call device; the programs follow it, the recorded one
    // first at device 2 with its one line named as it.
    void SetUp() override {
        simRecordingFixture::SetUp();
        waveIn.AddCallDevice(simSource::Silence(), simSource::Silence(), 44100,
                             [] { return callLine::mixed; });
        mixer.AddMixer(2)
            .AddSource(u"Firefox", MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2)
            .MuteControl()
            .VolumeControl(0, volumeMaximum);
        mixer.Mixer(2).Destination().ListControl(MIXERCONTROL_CONTROLTYPE_MUX, true, {u"Firefox"}, {0});
    }

    simWaveIn& Server() { return waveIn; }
    std::uint32_t Play(const playingProgram& program, double frequency, std::uint32_t sink = 0) {
        return waveIn.PlayProgram(program, simSource::Tone(frequency, 0.3), sink);
    }

    void Record(const programCase& script) {
        recordingRequest request = Request();
        request.device = u"Firefox";
        request.line = u"Firefox";
        control->Start(request);
        ASSERT_FALSE(control->TakeFault());
        double now = 0;
        for (const step& each : script.steps) {
            Hear(each.at - now);
            now = each.at;
            each.act(*this);
        }
        Hear(script.seconds - now);
        control->Stop();
        ASSERT_FALSE(control->TakeFault());
    }

    std::uint32_t firstStream = 0;
};
}  // namespace

TEST_P(takeProgramTest, TheTakeHoldsTheProgramsOwnSoundWhereItWasHeard) {
    const programCase& script = GetParam();
    firstStream = Play(firefox, own);
    Play(player, other);
    Record(script);

    const decodedSound sound = decodedSound::FromFile(Take());
    ASSERT_TRUE(sound.ok) << sound.error;
    EXPECT_NEAR(sound.Seconds(), script.seconds, 0.1) << "the take's time line is the clock's";
    for (const heard& window : script.expected) {
        const auto from = std::size_t((window.from + edgeMargin) * double(sound.sampleRate));
        const auto to = std::size_t((window.to - edgeMargin) * double(sound.sampleRate));
        ASSERT_LT(from, to);
        ASSERT_LE(to, sound.Frames());
        const auto part = std::span(sound.samples)
                              .subspan(from * std::size_t(sound.channels),
                                       (to - from) * std::size_t(sound.channels));
        const double level = window.frequency == 0
                                 ? soundAnalysis::RmsLevel(part)
                                 : soundAnalysis::ToneLevel(part, sound.channels, 0, sound.sampleRate,
                                                            window.frequency);
        SCOPED_TRACE(testing::Message() << window.from << " to " << window.to << " s, "
                                        << (window.frequency == 0 ? "any sound" : "the tone at ")
                                        << window.frequency << ": " << level);
        if (window.there)
            EXPECT_GT(level, heardLevel / (window.frequency == 0 ? 2 : 1));
        else
            EXPECT_LT(level, absentLevel);
    }
    if (!script.sounds.empty()) {
        // The encoder's own delay moves the whole file on by a fixed amount;
        // the edges are measured from where the first sound begins.
        const std::vector<stretch> found = SoundStretches(sound);
        ASSERT_EQ(found.size(), script.sounds.size());
        const double shift = found[0].from - script.sounds[0].from;
        EXPECT_NEAR(shift, 0, 2 * edgeSlack) << "the file's head";
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_NEAR(found[i].from - shift, script.sounds[i].from, edgeSlack) << "sound " << i << " begins";
            EXPECT_NEAR(found[i].to - shift, script.sounds[i].to, edgeSlack) << "sound " << i << " ends";
            std::cout << "[ figure ] sound " << i << ": " << found[i].from - shift << " to "
                      << found[i].to - shift << " s, heard " << script.sounds[i].from << " to "
                      << script.sounds[i].to << " s\n";
        }
    }
    const mp3valReport report = mp3valReport::Check(Take());
    EXPECT_TRUE(report.Clean()) << report.output;
}

INSTANTIATE_TEST_SUITE_P(
    , takeProgramTest,
    ::testing::Values(
        programCase{"TwoProgramsPlayIntoOneSink", {}, 4,
                    {{0, 4, own, true}, {0, 4, other, false}}},
        programCase{"ASecondStreamStartsMidTakeOnAnotherSink",
                    {{2, [](takeProgramTest& t) { t.Play(firefox, second, 1); }}}, 4,
                    {{0, 2, second, false}, {2, 4, second, true}, {0, 4, own, true}, {0, 4, other, false}}},
        programCase{"ItStopsAndPlaysAgain",
                    {{1.5, [](takeProgramTest& t) { t.Server().EndProgramStream(t.firstStream); }},
                     {3, [](takeProgramTest& t) { t.Play(firefox, second); }}},
                    5,
                    {{0, 1.5, own, true}, {1.5, 3, 0, false}, {3, 5, second, true}, {3, 5, own, false}},
                    {{0, 1.5}, {3, 5}}},
        programCase{"ItQuitsAndPlaysAgain",
                    {{1, [](takeProgramTest& t) { t.Server().QuitProgram(firefox); }},
                     {3.5, [](takeProgramTest& t) { t.Play(firefox, own); }}},
                    5, {{0, 1, own, true}, {1, 3.5, 0, false}, {3.5, 5, own, true}}, {{0, 1}, {3.5, 5}}},
        programCase{"ItsStreamMovesToAnotherSink",
                    {{2, [](takeProgramTest& t) { t.Server().MoveProgramStream(t.firstStream, 1); }}}, 4,
                    {{0, 2, own, true}, {2, 4, own, true}, {0, 4, other, false}}}),
    [](const auto& info) { return info.param.name; });

namespace {
constexpr double voice = 500;

struct callCase {
    const char* line;
    // The level of each sound in each channel, heard (true) or not.
    std::vector<std::pair<int, heard>> expected;
};

void PrintTo(const callCase& c, std::ostream* out) { *out << c.line; }

// The call device (device 1) with its lines, the two with the program last;
// the microphone says a 500 Hz voice, the speakers play everything (here the
// other program's tone), and the program its own.
class takeProgramCallTest : public simRecordingFixture, public ::testing::WithParamInterface<callCase> {
protected:
    void SetUp() override {
        simRecordingFixture::SetUp();
        waveIn.AddCallDevice(simSource::Tone(voice, 0.3), simSource::Tone(other, 0.3), 44100,
                             [this] { return Chosen() % 2 == 0 ? callLine::mixed : callLine::split; });
        waveIn.SetCallProgramChooser([this]() -> std::optional<playingProgram> {
            if (Chosen() < 2) return std::nullopt;
            return firefox;
        });
        simMixerDevice& call = mixer.AddMixer(1);
        for (const std::u16string& line : lines)
            call.AddSource(line, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2).MuteControl().VolumeControl(0, volumeMaximum);
        call.Destination().ListControl(MIXERCONTROL_CONTROLTYPE_MUX, true, lines, {0});
    }

    // The line the call's mixer selects, by its place.
    std::size_t Chosen() {
        const auto selected = mixer.Mixer(1).Destination().Control(MIXERCONTROL_CONTROLTYPE_MUX).SelectedItems();
        if (selected.empty()) return 0;
        return std::size_t(std::find(lines.begin(), lines.end(), selected.front()) - lines.begin());
    }

    const std::vector<std::u16string> lines{
        u"Microphone and speakers", u"Microphone left, speakers right", u"Microphone and Firefox",
        u"Microphone left, Firefox right"};
};
}  // namespace

// The program is on the call's time line in place of the speakers: the
// voice and the program are in the take, nothing else the speakers play.
TEST_P(takeProgramCallTest, TheCallHoldsTheMicrophoneAndTheProgramOnly) {
    waveIn.PlayProgram(firefox, simSource::Tone(own, 0.3));
    waveIn.PlayProgram(player, simSource::Tone(other, 0.3));
    recordingRequest request = Request();
    request.device = u"Microphone and speakers";
    request.line = std::u16string(GetParam().line, GetParam().line + std::char_traits<char>::length(GetParam().line));
    control->Start(request);
    ASSERT_FALSE(control->TakeFault());
    Hear(4);
    control->Stop();
    ASSERT_FALSE(control->TakeFault());

    const decodedSound sound = decodedSound::FromFile(Take());
    ASSERT_TRUE(sound.ok) << sound.error;
    ASSERT_GT(sound.Seconds(), 3.5);
    // Past the call's start, when the speakers' side waits to be in step.
    const std::size_t from = std::size_t(sound.sampleRate), to = std::size_t(3.4 * double(sound.sampleRate));
    const auto part = std::span(sound.samples).subspan(from * std::size_t(sound.channels),
                                                       (to - from) * std::size_t(sound.channels));
    for (const auto& [channel, window] : GetParam().expected) {
        const double level = soundAnalysis::ToneLevel(part, sound.channels, channel, sound.sampleRate,
                                                      window.frequency);
        SCOPED_TRACE(testing::Message() << "channel " << channel << ", " << window.frequency << " Hz: " << level);
        if (window.there)
            EXPECT_GT(level, heardLevel / 2);
        else
            EXPECT_LT(level, absentLevel);
    }
    const mp3valReport report = mp3valReport::Check(Take());
    EXPECT_TRUE(report.Clean()) << report.output;
}

INSTANTIATE_TEST_SUITE_P(
    , takeProgramCallTest,
    ::testing::Values(
        callCase{"Microphone and Firefox",
                 {{0, {0, 0, voice, true}}, {0, {0, 0, own, true}}, {1, {0, 0, own, true}},
                  {0, {0, 0, other, false}}, {1, {0, 0, other, false}}}},
        callCase{"Microphone left, Firefox right",
                 {{0, {0, 0, voice, true}}, {0, {0, 0, own, false}}, {0, {0, 0, other, false}},
                  {1, {0, 0, own, true}}, {1, {0, 0, voice, false}}, {1, {0, 0, other, false}}}}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.line; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });
