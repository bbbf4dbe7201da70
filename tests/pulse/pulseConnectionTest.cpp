// Servers that are missing, stuck or that go away: the program must never
// wait on them for longer than a bounded time.
#include <gtest/gtest.h>
#include <pulse/thread-mainloop.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <string>
#include <thread>

#include "messageThread.h"
#include "monitor/levelMeter.h"
#include "platform/backendSelection.h"
#include "platform/mixer.h"
#include "platform/process.h"
#include "platform/pulse/pulseBackend.h"
#include "platform/pulse/pulseServer.h"
#include "platform/waveIn.h"
#include "pulseServerFixture.h"
#include "tests/support/waitUntil.h"

namespace {

using namespace std::chrono_literals;
using clock = std::chrono::steady_clock;

// The backend gives up on a server after two seconds; this leaves room for a
// busy machine without letting a hang pass.
constexpr auto bound = 5s;

// Without a server the backend is installed all the same, with no devices,
// saying so, and waiting for one.
TEST(NoServer, MeansNoDevicesWithinABoundedTime) {
    setenv("PULSE_SERVER", "unix:/nonexistent/sonavel/native", 1);
    const auto started = clock::now();
    EXPECT_STREQ(backendSelection::InstallPreferred(), "pulse");
    EXPECT_FALSE(waveInServerAnswering());
    EXPECT_EQ(waveInGetNumDevs(), 0u);
    HWAVEIN handle = nullptr;
    EXPECT_EQ(waveInOpen(&handle, 0, &captureFormat, 0, 0, 0), MMSYSERR_BADDEVICEID);
    HMIXER mixer = nullptr;
    EXPECT_EQ(mixerOpen(&mixer, 0, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_BADDEVICEID);
    EXPECT_LT(clock::now() - started, bound);
}

// The program's exit with no server: ending the backend, which meanwhile
// tries to connect every second, waits for nothing.
TEST(NoServer, TeardownDoesNotWait) {
    setenv("PULSE_SERVER", "unix:/nonexistent/sonavel/native", 1);
    auto backend = pulseBackend::Start(2s);
    ASSERT_TRUE(backend);
    EXPECT_FALSE(backend->Answering());
    Sleep(1500);  // past a retry
    const auto started = clock::now();
    backend.reset();
    EXPECT_LT(clock::now() - started, pulseServer::requestTimeout / 2);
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
    auto backend = pulseBackend::Start(2s);
    ASSERT_TRUE(backend);
    EXPECT_FALSE(backend->Answering());
    backend.reset();
    EXPECT_LT(clock::now() - started, 2 * bound);
}

// A loop that cannot run (its thread stopped, as when a process short of
// memory cannot run it) fires no timer: the wait for the connection still
// ends by the waiting thread's own clock. A hang is told, not waited out.
TEST(StuckServer, AWaitWhoseLoopCannotRunEndsOnItsOwnClock) {
    silentServer stuck;
    ASSERT_TRUE(stuck.Ok());
    setenv("PULSE_SERVER", stuck.Address().c_str(), 1);
    std::unique_ptr<pulseServer> server = pulseServer::Create();
    ASSERT_TRUE(server);
    pa_threaded_mainloop_stop(server->Mainloop());
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> connected = answer->get_future();
    std::thread([&server, answer] { answer->set_value(server->Connect(1s)); }).detach();
    if (connected.wait_for(bound) != std::future_status::ready) {
        ADD_FAILURE() << "the connect still waits after " << bound.count() << " s";
        std::quick_exit(1);  // the waiting thread still uses the server
    }
    EXPECT_FALSE(connected.get());
}

// A server of this test's own, which the test stops and starts; the shared
// private server of the other tests is never touched.
class ownServer : public ::testing::Test {
protected:
    void SetUp() override {
        const char* script = std::getenv("SONAVEL_PULSE_SCRIPT");
        ASSERT_TRUE(script) << "SONAVEL_PULSE_SCRIPT names scripts/pulse-server.sh";
        folder_ = "/tmp/sonavel-pulse-own-" + std::to_string(getpid());
        command_ = std::string("bash '") + script + "' {} '" + folder_ + "'";
        setenv("PULSE_SERVER", ("unix:" + folder_ + "/native").c_str(), 1);
    }
    void TearDown() override {
        backend.reset();
        Run("stop");
    }
    void StartBackend(std::chrono::milliseconds timeout) {
        backend = pulseBackend::Start(timeout);
        ASSERT_TRUE(backend);
        backend->Install();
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

    // Opens the test microphone and starts it filling buffer.
    static void StartCapture(const messageThread& thread, captureBuffer& buffer,
                             HWAVEIN& handle) {
        ASSERT_EQ(waveInOpen(&handle, pulseServerFixture::DeviceNamed(u"Sonavel Test Microphone"),
                             &captureFormat, thread.Id(), 0, CALLBACK_THREAD),
                  MMSYSERR_NOERROR);
        ASSERT_EQ(waveInPrepareHeader(handle, &buffer.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
        ASSERT_EQ(waveInAddBuffer(handle, &buffer.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
        ASSERT_EQ(waveInStart(handle), MMSYSERR_NOERROR);
    }

    // Records a quarter of a second from the test microphone.
    static void RecordsAgain() {
        messageThread thread;
        captureBuffer buffer(44100);
        HWAVEIN handle = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartCapture(thread, buffer, handle));
        EXPECT_EQ(thread.WaitFor(2, 10s).size(), 2u);  // opened, and the buffer full
        EXPECT_EQ(buffer.header.dwBytesRecorded, 44100u);
        EXPECT_EQ(waveInReset(handle), MMSYSERR_NOERROR);
        EXPECT_EQ(waveInUnprepareHeader(handle, &buffer.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
        EXPECT_EQ(waveInClose(handle), MMSYSERR_NOERROR);
    }

    // Whether the server's socket takes a connection now.
    bool SocketAccepts() const {
        const int probe = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        (folder_ + "/native").copy(address.sun_path, sizeof address.sun_path - 1);
        const bool accepted = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        return accepted;
    }

    static bool AnsweringBecomes(bool answering) {
        return WaitUntil([answering] { return waveInServerAnswering() == answering; }, 20s);
    }

    std::string folder_;
    std::string command_;
    std::unique_ptr<pulseBackend> backend;
};

// Connected at the start, stopped in the middle of a recording.
class vanishingServer : public ownServer {
protected:
    void SetUp() override {
        ownServer::SetUp();
        ASSERT_EQ(Run("start"), 0);
        StartBackend(5s);
        ASSERT_TRUE(backend->Answering());
    }
};

// A desktop restarting its sound server: the lists empty and say why, then
// fill again without a new backend.
TEST_F(vanishingServer, GoneAndBackEmptiesTheListsThenReconnects) {
    ASSERT_GT(waveInGetNumDevs(), 0u);
    const DWORD connected = waveInGetDeviceChangeCount();
    // A capture open across it all stays on the lost connection.
    messageThread thread;
    captureBuffer buffer(1764000);
    HWAVEIN old = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartCapture(thread, buffer, old));

    ASSERT_EQ(Run("stop"), 0);
    ASSERT_TRUE(AnsweringBecomes(false));
    const DWORD gone = waveInGetDeviceChangeCount();
    EXPECT_NE(gone, connected);
    EXPECT_EQ(waveInGetNumDevs(), 0u);
    HMIXER mixer = nullptr;
    EXPECT_EQ(mixerOpen(&mixer, 0, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_BADDEVICEID);

    ASSERT_EQ(Run("start"), 0);
    ASSERT_TRUE(AnsweringBecomes(true));
    EXPECT_NE(waveInGetDeviceChangeCount(), gone);
    EXPECT_GT(waveInGetNumDevs(), 0u);
    RecordsAgain();

    EXPECT_EQ(thread.WaitFor(2, bound).size(), 2u) << "the buffer came back when the server went";
    EXPECT_EQ(waveInAddBuffer(old, &buffer.header, WAVEHDR_SIZE), MMSYSERR_NODRIVER);
    EXPECT_EQ(waveInStart(old), MMSYSERR_NODRIVER);
    EXPECT_EQ(waveInReset(old), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInUnprepareHeader(old, &buffer.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInClose(old), MMSYSERR_NOERROR);
}

// A restarting server is answered soon after its socket takes connections
// again, not at the next attempt a second later: a take waiting for its
// source loses no more than that. Three restarts, each a third of a second
// later in a second than the one before, so that a schedule of one attempt
// a second cannot pass by the luck of its phase.
TEST_F(vanishingServer, ARestartedServerIsConnectedToWithinAFewTenths) {
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(Run("stop"), 0);
        ASSERT_TRUE(AnsweringBecomes(false));
        Sleep(DWORD(1000 + 350 * round));
        std::thread starting([this] { Run("start"); });
        const bool back = WaitUntil([this] { return SocketAccepts(); }, 20s);
        const auto accepting = clock::now();
        const bool answered = back && WaitUntil([] { return waveInServerAnswering(); }, 20s);
        const auto delay = clock::now() - accepting;
        starting.join();
        ASSERT_TRUE(answered) << "round " << round;
        std::cout << "[ figure ] connected " << std::chrono::duration<double>(delay).count() * 1000
                  << " ms after the server's socket took connections\n";
        EXPECT_LT(delay, 300ms) << "round " << round;
    }
}

// A meter running when the server goes is refused (the source is gone)
// rather than reading silence, and hears again once the server is back.
TEST_F(vanishingServer, MeterIsRefusedWhileTheServerIsGoneAndHearsAgainAfter) {
    levelMeter meter(pulseServerFixture::DeviceNamed(u"Sonavel Test Microphone"));
    ASSERT_EQ(meter.Open(), levelMeter::status::running);
    EXPECT_EQ(meter.Read().Channels(), 2u);
    ASSERT_EQ(Run("stop"), 0);
    EXPECT_TRUE(WaitUntil([&] { return meter.Read().Channels() == 0; }, 10s));

    ASSERT_EQ(Run("start"), 0);
    ASSERT_TRUE(AnsweringBecomes(true));
    EXPECT_TRUE(WaitUntil([&] { return meter.Read().Channels() == 2; }, 10s));
}

// No server at the start: the backend waits for one, and one started later
// fills the lists.
TEST_F(ownServer, StartedLaterFillsTheLists) {
    StartBackend(500ms);
    EXPECT_FALSE(waveInServerAnswering());
    EXPECT_EQ(waveInGetNumDevs(), 0u);
    const DWORD before = waveInGetDeviceChangeCount();

    ASSERT_EQ(Run("start"), 0);
    ASSERT_TRUE(AnsweringBecomes(true));
    EXPECT_NE(waveInGetDeviceChangeCount(), before);
    EXPECT_GT(waveInGetNumDevs(), 0u);
    RecordsAgain();
}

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
