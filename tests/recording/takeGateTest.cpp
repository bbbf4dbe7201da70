// The gate between the device and the writer: what passes around a pause,
// down to the frame. Each captured frame carries its own number, so what
// reached the writer shows exactly which frames passed and in what order.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "numberedFrames.h"
#include "recording/takeGate.h"

namespace {

using namespace numberedFrames;

std::vector<std::uint32_t> Range(std::uint32_t from, std::uint32_t to) {
    std::vector<std::uint32_t> numbers;
    for (std::uint32_t number = from; number < to; ++number)
        numbers.push_back(number);
    return numbers;
}

// What happens before the stream reaches a point: buffers of frames handed
// in, and pauses and resumes asked for at stream positions (bytes).
struct step {
    enum kind { buffer, pause, resume } what;
    std::uint64_t value;  // frames in the buffer, or the position asked for
};

struct gateCase {
    const char* name;
    std::vector<step> steps;
    std::vector<std::uint32_t> passed;  // frame numbers the writer gets
};

void PrintTo(const gateCase& c, std::ostream* out) { *out << c.name; }

class takeGateTest : public ::testing::TestWithParam<gateCase> {};

TEST_P(takeGateTest, PassesTheStreamButThePausedStretches) {
    frameCollector writer;
    takeGate gate(writer);
    std::uint32_t nextFrame = 0;
    for (const step& each : GetParam().steps) {
        switch (each.what) {
        case step::buffer: {
            const std::vector<std::uint8_t> bytes = Frames(nextFrame, std::uint32_t(each.value));
            gate.Receive(bytes.data(), std::uint32_t(bytes.size()));
            nextFrame += std::uint32_t(each.value);
            break;
        }
        case step::pause:
            gate.PauseAt(each.value);
            break;
        case step::resume:
            gate.ResumeAt(each.value);
            break;
        }
    }
    EXPECT_EQ(writer.frames, GetParam().passed);
}

constexpr std::uint64_t at(std::uint64_t frame) { return frame * frameBytes; }

INSTANTIATE_TEST_SUITE_P(
    Cases, takeGateTest,
    ::testing::Values(
        gateCase{"NoPauseIsTheWholeStream", {{step::buffer, 100}, {step::buffer, 100}}, Range(0, 200)},
        gateCase{"APauseInsideOneBuffer",
                 {{step::pause, at(40)}, {step::resume, at(60)}, {step::buffer, 100}},
                 Range(0, 40) + Range(60, 100)},
        gateCase{"APauseAcrossBuffers",
                 {{step::pause, at(150)}, {step::buffer, 100}, {step::resume, at(320)}, {step::buffer, 100},
                  {step::buffer, 100}, {step::buffer, 100}},
                 Range(0, 150) + Range(320, 400)},
        gateCase{"ManyPauses",
                 {{step::pause, at(10)}, {step::resume, at(20)}, {step::pause, at(30)}, {step::resume, at(40)},
                  {step::buffer, 50}, {step::pause, at(70)}, {step::resume, at(80)}, {step::buffer, 50}},
                 Range(0, 10) + Range(20, 30) + Range(40, 70) + Range(80, 100)},
        // A moment the gate has already passed on lands at the next byte.
        gateCase{"APauseAlreadyReceivedLandsAfterIt",
                 {{step::buffer, 100}, {step::pause, at(30)}, {step::buffer, 100}, {step::resume, at(250)},
                  {step::buffer, 100}},
                 Range(0, 100) + Range(250, 300)},
        gateCase{"AResumeAlreadyReceivedLandsAfterIt",
                 {{step::pause, at(20)}, {step::buffer, 100}, {step::resume, at(50)}, {step::buffer, 100}},
                 Range(0, 20) + Range(100, 200)},
        // Within a frame, rounded up to the next whole frame.
        gateCase{"PositionsInsideAFrameRoundUp",
                 {{step::pause, at(10) + 1}, {step::resume, at(20) + 3}, {step::buffer, 30}},
                 Range(0, 11) + Range(21, 30)},
        gateCase{"ASecondPauseChangesNothing",
                 {{step::pause, at(10)}, {step::pause, at(5)}, {step::resume, at(20)}, {step::buffer, 30}},
                 Range(0, 10) + Range(20, 30)},
        gateCase{"AResumeWithoutPauseChangesNothing",
                 {{step::resume, at(10)}, {step::buffer, 30}}, Range(0, 30)},
        gateCase{"APauseNeverResumedCutsTheRest",
                 {{step::buffer, 30}, {step::pause, at(45)}, {step::buffer, 30}, {step::buffer, 30}},
                 Range(0, 45)}),
    [](const ::testing::TestParamInfo<gateCase>& info) { return std::string(info.param.name); });

TEST(takeGateStateTest, PausedFromPauseToResume) {
    frameCollector writer;
    takeGate gate(writer);
    EXPECT_FALSE(gate.Paused());
    gate.PauseAt(0);
    EXPECT_TRUE(gate.Paused());
    gate.ResumeAt(at(10));
    EXPECT_FALSE(gate.Paused());
}

}  // namespace
