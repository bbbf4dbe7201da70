// A take paused and resumed through the recording control, on the sim's
// manual clock and a clock the test moves with it: the file is one valid
// MP3 as long as the time recorded, the pauses left out.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "simRecordingFixture.h"
#include "tests/support/mp3valReport.h"

using namespace std::chrono_literals;

namespace {

constexpr double frameSlack = 0.1;

class takePauseTest : public simRecordingFixture {
protected:
    void SetUp() override {
        simRecordingFixture::SetUp();
        waveIn.SetSource(simSource::Tone(440));
        control->SetClock([this] { return now; });
    }

    // Sound and time pass together, as they do for a real device.
    void Pass(double seconds) {
        now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
        Hear(seconds);
    }

    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
};

// Stretches of the take in turn: recorded, paused, recorded, ...
struct pauseCase {
    const char* name;
    std::vector<double> stretches;
};

void PrintTo(const pauseCase& c, std::ostream* out) { *out << c.name; }

class takePauseCases : public takePauseTest, public ::testing::WithParamInterface<pauseCase> {};

TEST_P(takePauseCases, TheFileHoldsTheRecordedTimeWithoutThePauses) {
    control->Start(Request());
    double recorded = 0;
    bool pausedNow = false;
    for (const double stretch : GetParam().stretches) {
        Pass(stretch);
        if (!pausedNow)
            recorded += stretch;
        pausedNow ? control->ResumeTake() : control->PauseTake();
        pausedNow = !pausedNow;
        ASSERT_EQ(control->IsPaused(), pausedNow);
        ASSERT_EQ(control->TakeProgress()->paused, pausedNow);
    }
    const auto shown = control->TakeProgress()->elapsed;
    control->Stop();

    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(shown).count(), std::llround(recorded * 1000));
    EXPECT_NEAR(DecodedSeconds(Take()), recorded, frameSlack);
    const mp3valReport report = mp3valReport::Check(Take());
    EXPECT_TRUE(report.Clean()) << report.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, takePauseCases,
    ::testing::Values(pauseCase{"OnePauseThenOn", {3, 4, 3}},
                      // Stop while paused ends the take as usual.
                      pauseCase{"StoppedWhilePaused", {5, 3}},
                      pauseCase{"ManyPausesInsideAndAcrossBuffers", {1.5, 0.5, 1, 2.5, 0.25, 0.25, 3, 6, 1}}),
    [](const ::testing::TestParamInfo<pauseCase>& info) { return std::string(info.param.name); });

TEST_F(takePauseTest, NothingToPauseWithoutATake) {
    control->PauseTake();
    EXPECT_FALSE(control->IsPaused());
    control->Start(Request());
    EXPECT_FALSE(control->IsPaused());
    control->PauseTake();
    control->Stop();
    EXPECT_FALSE(control->IsPaused());
    control->Start(Request("second.mp3"));
    EXPECT_FALSE(control->IsPaused());  // a new take starts recording
    Pass(2);
    control->Stop();
    EXPECT_NEAR(DecodedSeconds(Take("second.mp3")), 2, frameSlack);
}

}  // namespace
