// Many starts and stops of a capture device against the private server, at
// random moments (also right after the start): the engine's capture thread
// and the backend's mainloop thread meet in every order a real desktop can
// bring, and every run must end with each byte accounted for.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <random>

#include "capture/waveInDeviceList.h"
#include "encoding/IReceiver.h"
#include "platform/platformServices.h"
#include "platform/process.h"
#include "pulseServerFixture.h"
#include "pulseTestServer.h"

namespace {

// Forwards to the backend and keeps the accounts a run is judged by.
class countingWaveIn : public IWaveInService {
public:
    explicit countingWaveIn(IWaveInService& backend) : backend_(backend) {}

    UINT GetNumDevs() override { return backend_.GetNumDevs(); }
    MMRESULT GetDevCaps(UINT deviceId, WAVEINCAPSW& caps) override {
        return backend_.GetDevCaps(deviceId, caps);
    }
    MMRESULT Open(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX& format, DWORD threadId,
                  DWORD_PTR instance) override {
        reset_ = false;  // a run queues its buffers before it starts
        return backend_.Open(handle, deviceId, format, threadId, instance);
    }
    MMRESULT PrepareHeader(HWAVEIN handle, WAVEHDR& header) override {
        return backend_.PrepareHeader(handle, header);
    }
    // A returned buffer is counted once: when it is queued again (the
    // backend then clears its count) or, for its last return, here.
    MMRESULT UnprepareHeader(HWAVEIN handle, WAVEHDR& header) override {
        const DWORD returned = header.dwFlags & WHDR_DONE ? header.dwBytesRecorded : 0;
        const MMRESULT result = backend_.UnprepareHeader(handle, header);
        if (result == MMSYSERR_NOERROR) bytesReturned += returned;
        return result;
    }
    MMRESULT AddBuffer(HWAVEIN handle, WAVEHDR& header) override {
        if (reset_) ++addsAfterReset;
        const DWORD returned = header.dwFlags & WHDR_DONE ? header.dwBytesRecorded : 0;
        const MMRESULT result = backend_.AddBuffer(handle, header);
        if (result == MMSYSERR_NOERROR) bytesReturned += returned;
        return result;
    }
    MMRESULT Start(HWAVEIN handle) override { return backend_.Start(handle); }
    MMRESULT Reset(HWAVEIN handle) override {
        const MMRESULT result = backend_.Reset(handle);
        reset_ = true;
        return result;
    }
    MMRESULT Close(HWAVEIN handle) override {
        const MMRESULT result = backend_.Close(handle);
        (result == MMSYSERR_NOERROR ? closed : refusedCloses) += 1;
        return result;
    }
    MMRESULT GetLostBytes(HWAVEIN handle, std::uint64_t& lostBytes) override {
        return backend_.GetLostBytes(handle, lostBytes);
    }

    std::atomic<std::uint64_t> bytesReturned{0};
    std::atomic<unsigned> addsAfterReset{0};
    std::atomic<unsigned> closed{0};
    std::atomic<unsigned> refusedCloses{0};

private:
    IWaveInService& backend_;
    std::atomic<bool> reset_{false};
};

class countingReceiver : public IReceiver {
public:
    void Receive(const std::uint8_t*, std::uint32_t byteCount) override { bytes += byteCount; }
    std::atomic<std::uint64_t> bytes{0};
};

class pulseCycleTest : public pulseServerFixture {
protected:
    void SetUp() override {
        pulseServerFixture::SetUp();
        counting = std::make_unique<countingWaveIn>(platformServices::WaveIn());
        platformServices::InstallWaveIn(counting.get());
    }
    void TearDown() override {
        devices.ReleaseAll();
        platformServices::InstallWaveIn(nullptr);
        pulseServerFixture::TearDown();
    }

    std::unique_ptr<countingWaveIn> counting;
    waveInDeviceList devices;
};

TEST_F(pulseCycleTest, TwoHundredStartsAndStopsAtRandomMomentsAccountForEveryByte) {
    constexpr unsigned cycles = 200;
    const std::string name = pulseTestServer::micDescription;
    waveInDevice* device = devices.FindDevice(std::u16string(name.begin(), name.end()).c_str());
    countingReceiver receiver;
    std::mt19937 random(20261215);
    // A quarter of the stops come right after the start; the rest within a
    // buffer's length, where the reset meets a filling buffer.
    std::uniform_int_distribution<DWORD> moment(0, 400);

    for (unsigned cycle = 0; cycle < cycles; ++cycle) {
        device->Start(&receiver);
        const DWORD wait = moment(random);
        if (wait > 100) Sleep(wait - 100);
        device->Stop();
        ASSERT_EQ(device->handle, nullptr) << "cycle " << cycle;
        for (const WAVEHDR* header : {&device->header1, &device->header2})
            ASSERT_FALSE(header->dwFlags & WHDR_INQUEUE) << "cycle " << cycle;
    }

    EXPECT_EQ(counting->closed, cycles);
    EXPECT_EQ(counting->refusedCloses, 0u);
    EXPECT_EQ(counting->addsAfterReset, 0u);
    EXPECT_GT(receiver.bytes, 0u);
    EXPECT_EQ(receiver.bytes, counting->bytesReturned);
    RecordProperty("bytesReceived", std::to_string(receiver.bytes.load()));
}

}  // namespace
