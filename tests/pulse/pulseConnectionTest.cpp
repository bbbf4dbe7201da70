// Servers that are missing, stuck or that go away: the program must never
// wait on them for longer than a bounded time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "messageThread.h"
#include "platform/backendSelection.h"
#include "platform/mixer.h"
#include "platform/process.h"
#include "platform/pulse/pulseBackend.h"
#include "platform/waveIn.h"
#include "pulseServerFixture.h"

namespace {

using namespace std::chrono_literals;
using clock = std::chrono::steady_clock;

// The backend gives up on a server after two seconds; this leaves room for a
// busy machine without letting a hang pass.
constexpr auto bound = 5s;

TEST(NoServer, MeansNoDevicesWithinABoundedTime) {
    setenv("PULSE_SERVER", "unix:/nonexistent/sonavel/native", 1);
    const auto started = clock::now();
    EXPECT_STREQ(backendSelection::InstallPreferred(), "none");
    EXPECT_EQ(waveInGetNumDevs(), 0u);
    EXPECT_LT(clock::now() - started, bound);
}

// A socket that accepts connections into its backlog and never says a word.
class silentServer {
public:
    silentServer() : path_("/tmp/sonavel-silent-" + std::to_string(getpid())) {
        socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path_.copy(address.sun_path, sizeof address.sun_path - 1);
        unlink(path_.c_str());
        ok_ = socket_ >= 0 && bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              listen(socket_, 4) == 0;
    }
    ~silentServer() {
        if (socket_ >= 0) close(socket_);
        unlink(path_.c_str());
    }
    bool Ok() const { return ok_; }
    std::string Address() const { return "unix:" + path_; }

private:
    std::string path_;
    int socket_ = -1;
    bool ok_ = false;
};

TEST(StuckServer, IsGivenUpOnWithinABoundedTime) {
    silentServer stuck;
    ASSERT_TRUE(stuck.Ok());
    setenv("PULSE_SERVER", stuck.Address().c_str(), 1);
    const auto started = clock::now();
    EXPECT_EQ(pulseBackend::Connect(2s), nullptr);
    EXPECT_LT(clock::now() - started, bound);
}

// A server of this test's own, stopped in the middle of a recording.
class vanishingServer : public ::testing::Test {
protected:
    void SetUp() override {
        const char* script = std::getenv("SONAVEL_PULSE_SCRIPT");
        ASSERT_TRUE(script) << "SONAVEL_PULSE_SCRIPT names scripts/pulse-server.sh";
        folder_ = "/tmp/sonavel-pulse-vanishing-" + std::to_string(getpid());
        const std::string& folder = folder_;
        command_ = std::string("bash '") + script + "' {} '" + folder + "'";
        ASSERT_EQ(Run("start"), 0);
        setenv("PULSE_SERVER", ("unix:" + folder + "/native").c_str(), 1);
        backend = pulseBackend::Connect(5s);
        ASSERT_TRUE(backend);
        backend->Install();
    }
    void TearDown() override {
        backend.reset();
        Run("stop");
    }
    int Run(const char* action) {
        std::string command = command_;
        command.replace(command.find("{}"), 2, action);
        return std::system(command.c_str());
    }

    // Stops or continues the process that answers the clients.
    void SignalServer(int signal) {
        std::ifstream file(folder_ + "/pulse.pid");
        pid_t server = 0;
        ASSERT_TRUE(file >> server);
        ASSERT_EQ(kill(server, signal), 0);
    }

    std::string folder_;
    std::string command_;
    std::unique_ptr<pulseBackend> backend;
};

// The program ends right after its window closes: with nothing open, ending
// the connection asks the server nothing, so even a server that has stopped
// answering cannot hold it up (a request would wait seconds for it).
TEST_F(vanishingServer, TeardownWithNothingOpenDoesNotWaitOnTheServer) {
    ASSERT_GT(waveInGetNumDevs(), 0u);
    SignalServer(SIGSTOP);
    const auto started = clock::now();
    backend.reset();
    const auto teardown = clock::now() - started;
    SignalServer(SIGCONT);
    EXPECT_LT(teardown, pulseServer::requestTimeout / 2);
}

TEST_F(vanishingServer, CaptureStillEndsAndNothingWaitsForIt) {
    messageThread thread;
    const UINT id = pulseServerFixture::DeviceNamed(u"Sonavel Test Microphone");
    HWAVEIN handle = nullptr;
    ASSERT_EQ(waveInOpen(&handle, id, &captureFormat, thread.Id(), 0, CALLBACK_THREAD),
              MMSYSERR_NOERROR);
    captureBuffer first(1764000), second(1764000);
    for (captureBuffer* buffer : {&first, &second}) {
        ASSERT_EQ(waveInPrepareHeader(handle, &buffer->header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
        ASSERT_EQ(waveInAddBuffer(handle, &buffer->header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    }
    ASSERT_EQ(waveInStart(handle), MMSYSERR_NOERROR);
    HMIXER mixer = nullptr;
    ASSERT_EQ(mixerOpen(&mixer, id, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_NOERROR);
    Sleep(500);

    ASSERT_EQ(Run("stop"), 0);

    const auto started = clock::now();
    EXPECT_EQ(waveInReset(handle), MMSYSERR_NOERROR);
    EXPECT_EQ(thread.WaitFor(3, bound).size(), 3u);  // open and both buffers
    EXPECT_GT(first.header.dwBytesRecorded, 0u);
    for (captureBuffer* buffer : {&first, &second})
        EXPECT_EQ(waveInUnprepareHeader(handle, &buffer->header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInClose(handle), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInGetNumDevs(), 0u);

    // The lines were listed at opening; their values can no longer be set.
    MIXERLINEW line{};
    line.cbStruct = MIXERLINEW_SIZE;
    ASSERT_EQ(mixerGetLineInfoW(mixer, &line, MIXER_GETLINEINFOF_SOURCE), MMSYSERR_NOERROR);
    MIXERCONTROLW mute{};
    MIXERLINECONTROLSW request{};
    request.cbStruct = MIXERLINECONTROLSW_SIZE;
    request.dwLineID = line.dwLineID;
    request.dwControlType = MIXERCONTROL_CONTROLTYPE_MUTE;
    request.cControls = 1;
    request.cbmxctrl = MIXERCONTROLW_SIZE;
    request.pamxctrl = &mute;
    ASSERT_EQ(mixerGetLineControlsW(mixer, &request, MIXER_GETLINECONTROLSF_ONEBYTYPE),
              MMSYSERR_NOERROR);
    DWORD value = 0;
    MIXERCONTROLDETAILS details{MIXERCONTROLDETAILS_SIZE, mute.dwControlID, 1, 0, sizeof value,
                                &value};
    EXPECT_NE(mixerSetControlDetails(mixer, &details, MIXER_SETCONTROLDETAILSF_VALUE),
              MMSYSERR_NOERROR);
    EXPECT_EQ(mixerClose(mixer), MMSYSERR_NOERROR);
    EXPECT_LT(clock::now() - started, bound);
    EXPECT_EQ(thread.WaitFor(4, bound).back().message, MM_WIM_CLOSE);
}

}  // namespace
