// The level meter over the sim: a mixer whose wave-in destination has a
// peak meter hearing the sim microphone on the manual clock, so "the sound
// since the previous read" is exactly the frames a test advances.
#include "monitor/levelMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/platformServices.h"
#include "platform/sim/simMixer.h"
#include "platform/sim/simWaveIn.h"

namespace {

// Checks how a level meter opens on a device's mixer, what it reads there and when it gives its
// handle back. The tests on the shared fixture install a sim microphone and a sim mixer that
// listens to it, then go through Hear, which plays a source for one interval and reads the meter.
// Two further suites install a mixer of their own: one where the meter cannot be had, one whose
// meter control holds values set by hand. The sims are installed before a meter opens and taken
// out when the test is done.
constexpr UINT device = 0;
// At 44100 frames a second, 1764 / 44100 = 0.04 s. That holds 40 periods of a 1000 Hz tone and
// more than 17 of a 440 Hz one, so a read meets the tone's peak.
constexpr std::uint64_t readInterval = 1764;  // 40 ms of frames

class levelMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        waveIn.SetClock(simClock::Manual);
        waveIn.AddDevice(u"Microphone");
        mixer.AddMixer(device).Destination().PeakMeterControl();
        mixer.HearFrom(&waveIn);
        platformServices::InstallWaveIn(&waveIn);
        platformServices::InstallMixer(&mixer);
    }
    // The sims are members of the fixture and die with it, so their addresses must not stay
    // installed. Googletest runs this even when an ASSERT has ended the test body early.
    void TearDown() override {
        platformServices::InstallWaveIn(nullptr);
        platformServices::InstallMixer(nullptr);
    }

    // The source is set before the clock moves, so the whole interval being read carries it.
    peakLevels Hear(const simSource& source, levelMeter& meter) {
        waveIn.SetSource(source);
        waveIn.Advance(readInterval);
        return meter.Read();
    }

    // Declared first: members are built in this order, and both sims take the log in their
    // constructors.
    simCallLog log;
    simWaveIn waveIn{log};
    simMixer mixer{log};
};

// No capture is opened in any of these: the meter hears without one.
struct heardCase {
    const char* label;
    simSource source;
    double dbfs;  // both channels
    bool silent;
    bool clipping;
};

// Googletest finds this by the argument's namespace; without it a failing case would print as the
// raw bytes of the struct.
void PrintTo(const heardCase& c, std::ostream* out) { *out << c.label; }

// The fixture is already a googletest Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class levelMeterHears : public levelMeterTest, public ::testing::WithParamInterface<heardCase> {};

TEST_P(levelMeterHears, TheLevelOfWhatTheMicrophonePlays) {
    levelMeter meter(device);
    ASSERT_EQ(meter.Open(), levelMeter::status::running);

    const peakLevels levels = Hear(GetParam().source, meter);

    ASSERT_EQ(levels.Channels(), 2u);
    for (std::size_t channel = 0; channel < 2; ++channel) {
        // Minus infinity less itself is not a number, which no tolerance can bracket, so silence
        // is compared exactly.
        if (std::isinf(GetParam().dbfs))
            EXPECT_EQ(levels.Dbfs(channel), GetParam().dbfs);
        else
            EXPECT_NEAR(levels.Dbfs(channel), GetParam().dbfs, 0.05) << "channel " << channel;
    }
    EXPECT_EQ(levels.Silent(), GetParam().silent);
    EXPECT_EQ(levels.Clipping(), GetParam().clipping);
}

// The labels become part of the test names, so each must be unique and hold only letters, digits
// or underscores. -60 dBFS is 32767 / 1000 = 32.767, so the neighbouring whole values 32 and 33
// fall on either side of it: the first counts as silent, the second does not.
INSTANTIATE_TEST_SUITE_P(
    , levelMeterHears,
    ::testing::Values(
        heardCase{"AToneAtMinus6", simSource::Tone(1000, std::pow(10, -6.0 / 20)), -6.0, false, false},
        heardCase{"AToneAtMinus40", simSource::Tone(440, 0.01), -40.0, false, false},
        heardCase{"AToneAtFullScale", simSource::Tone(1000, 1.0), 0.0, false, true},
        heardCase{"AToneJustUnderMinus60", simSource::Tone(1000, 32 / 32767.0), -60.21, true, false},
        heardCase{"AToneJustOverMinus60", simSource::Tone(1000, 33 / 32767.0), -59.94, false, false},
        heardCase{"Silence", simSource::Silence(), -INFINITY, true, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The levels fall from 0.5 to silence and rise again to 0.25, so a peak carried over from an
// earlier read would show.
TEST_F(levelMeterTest, FollowsTheSoundFromReadToRead) {
    levelMeter meter(device);
    ASSERT_EQ(meter.Open(), levelMeter::status::running);

    EXPECT_NEAR(Hear(simSource::Tone(1000, 0.5), meter).Linear(0), 0.5, 0.001);
    EXPECT_TRUE(Hear(simSource::Silence(), meter).Silent());
    EXPECT_NEAR(Hear(simSource::Tone(1000, 0.25), meter).Linear(1), 0.25, 0.001);
    // The clock has not moved since the last read. Silent is false for levels without channels, so
    // this also shows that the read itself succeeded.
    EXPECT_TRUE(meter.Read().Silent()) << "nothing played since the previous read";
}

TEST_F(levelMeterTest, HoldsAHandleOfItsOwnWhileItRunsBesideShortOpenings) {
    const simMixerDevice& held = mixer.Mixer(device);
    {
        levelMeter meter(device);
        ASSERT_EQ(meter.Open(), levelMeter::status::running);
        ASSERT_EQ(meter.Open(), levelMeter::status::running);
        EXPECT_EQ(held.OpenHandles(), 1u) << "a second Open takes no second handle";

        HMIXER other = nullptr;  // as the device's mixer opens and closes around it
        // MIXER_OBJECTF_WAVEIN makes mixerOpen take the number as a wave-in device's, not a
        // mixer's.
        ASSERT_EQ(mixerOpen(&other, device, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_NOERROR);
        ASSERT_EQ(mixerClose(other), MMSYSERR_NOERROR);

        EXPECT_NEAR(Hear(simSource::Tone(1000, 0.5), meter).Linear(0), 0.5, 0.001);
        EXPECT_EQ(held.OpenHandles(), 1u);
    }
    // The inner scope has run the meter's destructor by now; no Close was called.
    EXPECT_EQ(held.OpenHandles(), 0u) << "going out of scope closes it";
}

TEST_F(levelMeterTest, CloseLetsGoOfTheHandleAndReadsNothingAfter) {
    levelMeter meter(device);
    ASSERT_EQ(meter.Open(), levelMeter::status::running);
    meter.Close();

    EXPECT_EQ(meter.Status(), levelMeter::status::closed);
    EXPECT_EQ(mixer.Mixer(device).OpenHandles(), 0u);
    EXPECT_EQ(Hear(simSource::Tone(1000, 0.5), meter).Channels(), 0u);
}

// A failed read is not the end of the meter: it stays running, and the second Hear succeeds
// without another Open.
TEST_F(levelMeterTest, ARefusedReadGivesNoChannelsAndTheNextReadHearsAgain) {
    levelMeter meter(device);
    ASSERT_EQ(meter.Open(), levelMeter::status::running);
    mixer.FailCall(simMixerCall::Value, 1, 1);

    EXPECT_EQ(Hear(simSource::Tone(1000, 0.5), meter).Channels(), 0u);
    EXPECT_EQ(meter.Status(), levelMeter::status::running);
    EXPECT_NEAR(Hear(simSource::Tone(1000, 0.5), meter).Linear(0), 0.5, 0.001);
}

// A backend without a meter, or without a mixer to open: nothing to show,
// and nothing held.
struct noMeterCase {
    // Names what the mixer lacks, so that it reads on from the suite's name.
    const char* label;
    std::function<void(simMixer&)> script;
    UINT deviceId;
};

void PrintTo(const noMeterCase& c, std::ostream* out) { *out << c.label; }

class levelMeterWithout : public ::testing::TestWithParam<noMeterCase> {};

TEST_P(levelMeterWithout, ReportsNoMeterAndHoldsNothing) {
    // The source line has mute and volume controls but the destination has no peak meter, so the
    // case with an empty script already has nothing to find.
    simMixer mixer;
    mixer.AddMixer(0)
        .AddSource(u"Microphone", MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2)
        .MuteControl()
        .VolumeControl(0, 65535);
    GetParam().script(mixer);
    platformServices::InstallMixer(&mixer);
    levelMeter meter(GetParam().deviceId);

    EXPECT_EQ(meter.Open(), levelMeter::status::noMeter);
    EXPECT_EQ(meter.Read().Channels(), 0u);
    // Some cases fail only after the mixer could be opened, so a handle taken on the way must have
    // been given back by Open itself.
    EXPECT_EQ(mixer.Mixer(0).OpenHandles(), 0u);
    platformServices::InstallMixer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    , levelMeterWithout,
    ::testing::Values(
        noMeterCase{"AMeterOnTheDestination", [](simMixer&) {}, 0},
        noMeterCase{"AWaveInDestination", [](simMixer& m) { m.Mixer(0).NoWaveInDestination(); }, 0},
        noMeterCase{"AMixerThatOpens", [](simMixer& m) { m.Mixer(0).FailOpen(); }, 0},
        noMeterCase{"AMixerForTheDevice", [](simMixer&) {}, 3},
        noMeterCase{"AnAnswerToTheMeterQuery",
                    [](simMixer& m) {
                        // The meter is added so that the refused query is the only thing in the
                        // way.
                        m.Mixer(0).Destination().PeakMeterControl();
                        m.FailCall(simMixerCall::OneControl);
                    },
                    0}),
    [](const auto& info) { return std::string(info.param.label); });

// Nothing is installed here, so this relies on the tests before it in the same process having
// taken their sims out.
TEST(levelMeterBackends, TheBackendOfNoServerHasNoMeter) {
    levelMeter meter(0);
    EXPECT_EQ(meter.Open(), levelMeter::status::noMeter);
}

// What the meter reports, taken as the backend gives it: values outside the
// meter's range come from a faulty backend and are brought into it.
struct reportedCase {
    const char* label;
    DWORD destinationChannels;
    bool uniform;
    std::vector<LONG> held;
    // Its length is also the number of channels expected: four held values with two entries here
    // mean that the meter reports only the first two.
    std::vector<double> linear;
};

void PrintTo(const reportedCase& c, std::ostream* out) { *out << c.label; }

class levelMeterReports : public ::testing::TestWithParam<reportedCase> {};

TEST_P(levelMeterReports, EachChannelAsAFractionOfFullScale) {
    simMixer mixer;
    simMixerLine& destination = mixer.AddMixer(0, GetParam().destinationChannels).Destination();
    destination.PeakMeterControl();
    std::vector<DWORD> held;
    // The control holds unsigned values, so -5 becomes 4294967291. The expected 0.0 comes out only
    // if the meter takes it as signed again; read as unsigned it would lie above the range and
    // give 1.0.
    for (LONG value : GetParam().held) held.push_back(static_cast<DWORD>(value));
    destination.Control(MIXERCONTROL_CONTROLTYPE_PEAKMETER).SetValues(held);
    platformServices::InstallMixer(&mixer);
    levelMeter meter(0);
    ASSERT_EQ(meter.Open(), levelMeter::status::running);

    const peakLevels levels = meter.Read();

    ASSERT_EQ(levels.Channels(), GetParam().linear.size());
    for (std::size_t channel = 0; channel < levels.Channels(); ++channel)
        EXPECT_NEAR(levels.Linear(channel), GetParam().linear[channel], 1e-6) << "channel " << channel;
    platformServices::InstallMixer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    , levelMeterReports,
    ::testing::Values(
        reportedCase{"TwoChannels", 2, false, {16384, 32767}, {16384 / 32767.0, 1.0}},
        reportedCase{"OneChannel", 1, false, {8000}, {8000 / 32767.0}},
        reportedCase{"TheFirstTwoOfFour", 4, false, {100, 200, 300, 400}, {100 / 32767.0, 200 / 32767.0}},
        reportedCase{"ValuesOutsideTheRange", 2, false, {-5, 40000}, {0.0, 1.0}}),
    [](const auto& info) { return std::string(info.param.label); });

// Silence needs every channel to be quiet, while one channel at full scale is enough for clipping.
TEST(peakLevels, DecibelsAreOfFullScaleAndSilenceIsMinusInfinity) {
    const LONG values[] = {32767, 0};
    const peakLevels levels(values, 2);
    EXPECT_DOUBLE_EQ(levels.Dbfs(0), 0.0);
    EXPECT_EQ(levels.Dbfs(1), -INFINITY);
    EXPECT_FALSE(levels.Silent()) << "one channel is loud";
    EXPECT_TRUE(levels.Clipping());
    EXPECT_FALSE(peakLevels().Silent()) << "no channels read says nothing about the sound";
}

}  // namespace
