// Which of the private server's sources run on one clock, as the call
// device judges before it lets the speakers pass through untouched. A
// wrong "one clock" would let two cards drift apart for the whole take;
// a missed one resamples sound that needed none.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pulse/pulseClockDomain.h"
#include "platform/pulse/pulseLock.h"
#include "platform/process.h"
#include "platform/pulse/pulseServer.h"
#include "pulseServerFixture.h"
#include "pulseTestServer.h"
#include "tests/support/temporaryFolder.h"

namespace {
using namespace std::chrono_literals;

constexpr const char* remapName = "sonavel_clock_remap";
constexpr const char* pipeName = "sonavel_clock_pipe";
constexpr const char* pipeRemapName = "sonavel_clock_pipe_remap";

struct clockCase {
    const char* name;
    const char* first;
    const char* second;
    bool oneClock;
    // Whether the first runs on the server's own timer, whose rate the call
    // then takes as known: a wrong claim pins a card's rate to the nominal.
    bool firstOnTimer;
};

void PrintTo(const clockCase& c, std::ostream* out) { *out << c.name; }

// Waits (up to 3 s) until a stream records from the source of that name: a
// remap's own on PipeWire, linked by the session manager a moment after the
// module loads.
bool RecordedFrom(const std::string& source) {
    const std::string index = std::to_string(pulseTestServer::SourceIndex(source));
    for (int attempt = 0; attempt < 60; ++attempt) {
        std::istringstream lines(pulseTestServer::Pactl({"list", "short", "source-outputs"}));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string output, from;
            if (fields >> output >> from && from == index) return true;
        }
        Sleep(50);
    }
    return false;
}

class pulseClockDomainTest : public ::testing::TestWithParam<clockCase> {
protected:
    void SetUp() override {
        server = pulseServer::Create();
        ASSERT_TRUE(server && server->Connect(3s));
    }

    // Asks the server as the call device does, and waits for the answer.
    bool Judged(pulseClockDomain& clocks) {
        pulseLock lock(server->Mainloop());
        clocks.Ask(server->Context(), server.get(),
                   [](void* owner) { static_cast<pulseServer*>(owner)->Signal(); });
        return server->WaitUntil([&] { return clocks.Answered(); }, pulseServer::requestTimeout);
    }

    std::unique_ptr<pulseServer> server;
};

// A pipe source delivers whenever its writer writes: a clock of its own.
TEST_P(pulseClockDomainTest, SourcesShareAClockOnlyWhereOneDrivesBoth) {
    const clockCase sources = GetParam();
    temporaryFolder folder;
    loadedModule remap({"module-remap-source", std::string("master=") + pulseTestServer::monitorName,
                        std::string("source_name=") + remapName});
    loadedModule pipe({"module-pipe-source", std::string("source_name=") + pipeName,
                       "file=" + folder.Path("pipe"), "format=s16le", "rate=44100", "channels=2"});
    loadedModule pipeRemap({"module-remap-source", std::string("master=") + pipeName,
                            std::string("source_name=") + pipeRemapName});
    ASSERT_TRUE(RecordedFrom(pulseTestServer::monitorName) && RecordedFrom(pipeName));
    pulseClockDomain clocks;
    ASSERT_TRUE(Judged(clocks));
    EXPECT_EQ(clocks.OneClock(sources.first, sources.second), sources.oneClock)
        << sources.first << ": " << clocks.ClockOf(sources.first) << "; " << sources.second << ": "
        << clocks.ClockOf(sources.second);
    EXPECT_EQ(clocks.OnServersTimer(sources.first), sources.firstOnTimer)
        << sources.first << ": " << clocks.ClockOf(sources.first);
}

INSTANTIATE_TEST_SUITE_P(
    , pulseClockDomainTest,
    ::testing::Values(
        clockCase{"ARemapOfTheMonitorAndTheMonitor", remapName, pulseTestServer::monitorName, true,
                  true},
        clockCase{"TheNullMicrophoneAndTheMonitor", pulseTestServer::micName,
                  pulseTestServer::monitorName, true, true},
        clockCase{"APipeAndTheMonitor", pipeName, pulseTestServer::monitorName, false, false},
        clockCase{"ARemapOfThePipeAndTheMonitor", pipeRemapName, pulseTestServer::monitorName, false,
                  false},
        clockCase{"ARemapOfThePipeAndThePipe", pipeRemapName, pipeName, true, false},
        clockCase{"ASourceTheServerDoesNotHave", "sonavel_clock_none", "sonavel_clock_none", false,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
