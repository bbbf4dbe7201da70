// What every wave-in backend answers, through the platform's functions: each
// refusal is written here once and runs over every backend that serves
// wave-in. A refused call changes nothing: no handle is handed out and the
// open device still resets and closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <memory>
#include <vector>

#include "backendUnderTest.h"
#include "platform/captureFormat.h"
#include "platform/waveIn.h"
#include "tests/support/captureBuffer.h"

namespace {

// A thread identifier no thread has.
constexpr DWORD noThread = 0x7FFFFFF0;
// No test obtains this value from waveInOpen. The rows that pass it expect MMSYSERR_INVALHANDLE,
// so a backend has to look a handle up before it follows it as a pointer.
const HWAVEIN unknownHandle = reinterpret_cast<HWAVEIN>(std::uintptr_t{0x5A5A5A});

// The backend installed and its capture device open without notifications
// and never started, so no buffer moves unless a test moves it.
class waveInContract : public ::testing::Test {
protected:
    // Install comes first because waveInOpen reaches the backend through the platform's installed
    // services. If the open fails, gtest skips the test body but still runs TearDown, which finds
    // a null handle and only uninstalls.
    void SetUp() override {
        backend->Install();
        device = backend->CaptureDevice();
        const WAVEFORMATEX format = captureFormat::Record();
        ASSERT_EQ(waveInOpen(&handle, device, &format, 0, 0, 0), MMSYSERR_NOERROR);
    }
    // The reset takes back buffers a test left queued; without it the close would be refused with
    // WAVERR_STILLPLAYING. A test that closes the handle itself must set it to null, or both calls
    // here fail. Uninstalling comes last, since the calls before it still go through the backend.
    void TearDown() override {
        if (handle) {
            EXPECT_EQ(waveInReset(handle), MMSYSERR_NOERROR);
            EXPECT_EQ(waveInClose(handle), MMSYSERR_NOERROR);
        }
        backend->Uninstall();
    }

    // gtest builds a new fixture for each test, so no test sees devices or handles left by
    // another. Which backend this is depends on the definition of MakeBackendUnderTest that is
    // linked in.
    std::unique_ptr<backendUnderTest> backend = MakeBackendUnderTest();
    UINT device = 0;
    // Null means that there is nothing for TearDown to close.
    HWAVEIN handle = nullptr;
};

// One row of the refusal table: a call and the code it must answer.
struct refusedCall {
    // Also used as the test's name, so it must be unique in its table and hold no spaces or
    // punctuation.
    const char* label;
    // Compared with what the call returns. Steps that lead up to the refused call check their own
    // results inside the lambda.
    MMRESULT expected;
    // Given the open device and its identifier, a buffer not yet prepared,
    // and storage for a second handle that must stay null.
    std::function<MMRESULT(HWAVEIN open, UINT device, WAVEHDR& header, HWAVEIN* other)> call;
};

// gtest finds this by its name and parameter type, and prints the label in failure messages
// instead of the raw bytes of the record.
void PrintTo(const refusedCall& c, std::ostream* out) { *out << c.label; }

// Joins the opened device of the fixture with one row of the table, so each row runs against a
// fresh backend and handle.
class refusedWaveInCall : public waveInContract,
                          public ::testing::WithParamInterface<refusedCall> {};

// Runs the row, then shows that the refusal left no trace: the second handle is still null and the
// open device still accepts a reset. TearDown completes the proof by closing it.
TEST_P(refusedWaveInCall, IsAnsweredWithItsCodeAndChangesNothing) {
    captureBuffer unprepared(captureFormat::bufferBytes);
    HWAVEIN other = nullptr;

    EXPECT_EQ(GetParam().call(handle, device, unprepared.header, &other), GetParam().expected);
    EXPECT_EQ(other, nullptr);
    // Needed here and not just in TearDown: the row may have left the buffer queued, and the
    // buffer is destroyed when this body ends, before TearDown runs.
    EXPECT_EQ(waveInReset(handle), MMSYSERR_NOERROR);
    // Rows that never got as far as a successful prepare leave the flag clear and have nothing to
    // undo. Unpreparing follows the reset, since a queued buffer refuses it with
    // WAVERR_STILLPLAYING.
    if (unprepared.header.dwFlags & WHDR_PREPARED) {
        EXPECT_EQ(waveInUnprepareHeader(handle, &unprepared.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    }
}

// Opens without a callback, which leaves the device and the format as the things that can be
// refused.
MMRESULT OpenIn(HWAVEIN* other, UINT device, const WAVEFORMATEX& format) {
    return waveInOpen(other, device, &format, 0, 0, 0);
}

// Returns the first code that is not MMSYSERR_NOERROR, which is zero, so a header whose
// preparation failed is not queued.
MMRESULT PrepareAndAdd(HWAVEIN handle, WAVEHDR& header) {
    if (MMRESULT prepared = waveInPrepareHeader(handle, &header, WAVEHDR_SIZE)) return prepared;
    return waveInAddBuffer(handle, &header, WAVEHDR_SIZE);
}

// The empty prefix and the naming lambda at the end give test names that end in the row's label,
// as in "/OpenWithoutFormat". A new refusal needs just a new row here, and it must leave the
// fixture's handle open, because the test body resets it afterwards.
INSTANTIATE_TEST_SUITE_P(
    , refusedWaveInCall,
    ::testing::Values(
        refusedCall{"OpenWithoutHandleStorage", MMSYSERR_INVALPARAM,
                    [](HWAVEIN, UINT device, WAVEHDR&, HWAVEIN*) {
                        const WAVEFORMATEX format = captureFormat::Record();
                        return waveInOpen(nullptr, device, &format, 0, 0, 0);
                    }},
        refusedCall{"OpenWithoutFormat", MMSYSERR_INVALPARAM,
                    [](HWAVEIN, UINT device, WAVEHDR&, HWAVEIN* other) {
                        return waveInOpen(other, device, nullptr, 0, 0, 0);
                    }},
        refusedCall{"CallbackOtherThanAThread", MMSYSERR_INVALFLAG,
                    [](HWAVEIN, UINT device, WAVEHDR&, HWAVEIN* other) {
                        const WAVEFORMATEX format = captureFormat::Record();
                        // The thread identifier is bad as well, yet the answer must be
                        // MMSYSERR_INVALFLAG: the kind of callback is judged before its target.
                        return waveInOpen(other, device, &format, noThread, 0, 0x00030000);
                    }},
        refusedCall{"ThreadThatDoesNotExist", MMSYSERR_INVALPARAM,
                    [](HWAVEIN, UINT device, WAVEHDR&, HWAVEIN* other) {
                        const WAVEFORMATEX format = captureFormat::Record();
                        // With an accepted kind of callback the same identifier now decides the
                        // answer, and the code changes to MMSYSERR_INVALPARAM.
                        return waveInOpen(other, device, &format, noThread, 0, CALLBACK_THREAD);
                    }},
        refusedCall{"ThreadCallbackOfNoThread", MMSYSERR_INVALPARAM,
                    [](HWAVEIN, UINT device, WAVEHDR&, HWAVEIN* other) {
                        const WAVEFORMATEX format = captureFormat::Record();
                        // Zero is fine as a callback when no callback is asked for, as SetUp does,
                        // but not together with CALLBACK_THREAD.
                        return waveInOpen(other, device, &format, 0, 0, CALLBACK_THREAD);
                    }},
        refusedCall{"DevicePastTheLast", MMSYSERR_BADDEVICEID,
                    [](HWAVEIN, UINT, WAVEHDR&, HWAVEIN* other) {
                        // Counted from the current list so that it holds for any number of
                        // devices: with one device the identifier is 1001, while the last valid
                        // one is 0.
                        return OpenIn(other, waveInGetNumDevs() + 1000, captureFormat::Record());
                    }},
        refusedCall{"CapsOfTheWrongSize", MMSYSERR_INVALPARAM,
                    [](HWAVEIN, UINT device, WAVEHDR&, HWAVEIN*) {
                        WAVEINCAPSW caps{};
                        // One byte short is enough for a refusal; the record is not filled in
                        // part.
                        return waveInGetDevCapsW(device, &caps, WAVEINCAPSW_SIZE - 1);
                    }},
        refusedCall{"CapsWithoutARecord", MMSYSERR_INVALPARAM,
                    [](HWAVEIN, UINT device, WAVEHDR&, HWAVEIN*) {
                        return waveInGetDevCapsW(device, nullptr, WAVEINCAPSW_SIZE);
                    }},
        refusedCall{"KeyWithoutStorage", MMSYSERR_INVALPARAM,
                    [](HWAVEIN, UINT device, WAVEHDR&, HWAVEIN*) {
                        return waveInGetDeviceKey(device, nullptr);
                    }},
        refusedCall{"KeyOfADevicePastTheLast", MMSYSERR_BADDEVICEID,
                    [](HWAVEIN, UINT, WAVEHDR&, HWAVEIN*) {
                        std::string key;
                        // The storage is valid here, so the identifier is the sole ground for
                        // refusal.
                        return waveInGetDeviceKey(waveInGetNumDevs() + 1000, &key);
                    }},
        refusedCall{"DefaultKeyWithoutStorage", MMSYSERR_INVALPARAM,
                    [](HWAVEIN, UINT, WAVEHDR&, HWAVEIN*) {
                        return waveInGetDefaultDeviceKey(nullptr);
                    }},
        refusedCall{"CapsOfADevicePastTheLast", MMSYSERR_BADDEVICEID,
                    [](HWAVEIN, UINT, WAVEHDR&, HWAVEIN*) {
                        WAVEINCAPSW caps{};
                        return waveInGetDevCapsW(waveInGetNumDevs() + 1000, &caps,
                                                 WAVEINCAPSW_SIZE);
                    }},
        refusedCall{"HeaderOfTheWrongSize", MMSYSERR_INVALPARAM,
                    [](HWAVEIN handle, UINT, WAVEHDR& header, HWAVEIN*) {
                        // A size that is too large is refused as well, so a check for a minimum
                        // size would not pass.
                        return waveInPrepareHeader(handle, &header, sizeof(WAVEHDR) + 8);
                    }},
        refusedCall{"NoHeader", MMSYSERR_INVALPARAM,
                    [](HWAVEIN handle, UINT, WAVEHDR&, HWAVEIN*) {
                        return waveInPrepareHeader(handle, nullptr, WAVEHDR_SIZE);
                    }},
        refusedCall{"HeaderWithoutBuffer", MMSYSERR_INVALPARAM,
                    [](HWAVEIN handle, UINT, WAVEHDR& header, HWAVEIN*) {
                        // Preparation must fail here, which leaves WHDR_PREPARED clear and lets
                        // the test body skip the unprepare.
                        header.lpData = nullptr;
                        return waveInPrepareHeader(handle, &header, WAVEHDR_SIZE);
                    }},
        refusedCall{"HeaderOfAnEmptyBuffer", MMSYSERR_INVALPARAM,
                    [](HWAVEIN handle, UINT, WAVEHDR& header, HWAVEIN*) {
                        // The data pointer stays valid, so the length has to be checked on its
                        // own.
                        header.dwBufferLength = 0;
                        return waveInPrepareHeader(handle, &header, WAVEHDR_SIZE);
                    }},
        refusedCall{"UnpreparedBuffer", WAVERR_UNPREPARED,
                    [](HWAVEIN handle, UINT, WAVEHDR& header, HWAVEIN*) {
                        return waveInAddBuffer(handle, &header, WAVEHDR_SIZE);
                    }},
        refusedCall{"BufferQueuedTwice", WAVERR_STILLPLAYING,
                    [](HWAVEIN handle, UINT, WAVEHDR& header, HWAVEIN*) {
                        // EXPECT and not ASSERT, because gtest's ASSERT returns without a value
                        // and this lambda must return a code. The device was not started, so the
                        // buffer is still queued when the second add arrives.
                        EXPECT_EQ(PrepareAndAdd(handle, header), MMSYSERR_NOERROR);
                        return waveInAddBuffer(handle, &header, WAVEHDR_SIZE);
                    }},
        refusedCall{"UnprepareOfAQueuedBuffer", WAVERR_STILLPLAYING,
                    [](HWAVEIN handle, UINT, WAVEHDR& header, HWAVEIN*) {
                        EXPECT_EQ(PrepareAndAdd(handle, header), MMSYSERR_NOERROR);
                        // Unpreparing would give the memory back to the caller while the device
                        // may still write to it, so the buffer has to come back first.
                        return waveInUnprepareHeader(handle, &header, WAVEHDR_SIZE);
                    }},
        refusedCall{"CloseWhileABufferIsQueued", WAVERR_STILLPLAYING,
                    [](HWAVEIN handle, UINT, WAVEHDR& header, HWAVEIN*) {
                        EXPECT_EQ(PrepareAndAdd(handle, header), MMSYSERR_NOERROR);
                        // The refused close must leave the handle working: the test body resets it
                        // next and TearDown closes it.
                        return waveInClose(handle);
                    }},
        refusedCall{"PrepareOnAnUnknownHandle", MMSYSERR_INVALHANDLE,
                    [](HWAVEIN, UINT, WAVEHDR& header, HWAVEIN*) {
                        return waveInPrepareHeader(unknownHandle, &header, WAVEHDR_SIZE);
                    }},
        refusedCall{"AddOnAnUnknownHandle", MMSYSERR_INVALHANDLE,
                    [](HWAVEIN handle, UINT, WAVEHDR& header, HWAVEIN*) {
                        // Prepared on the real handle first, so that WAVERR_UNPREPARED cannot be
                        // the answer and the unknown handle is what is refused. The test body
                        // unprepares it on the real handle.
                        EXPECT_EQ(waveInPrepareHeader(handle, &header, WAVEHDR_SIZE),
                                  MMSYSERR_NOERROR);
                        return waveInAddBuffer(unknownHandle, &header, WAVEHDR_SIZE);
                    }},
        refusedCall{"StartOfAnUnknownHandle", MMSYSERR_INVALHANDLE,
                    [](HWAVEIN, UINT, WAVEHDR&, HWAVEIN*) { return waveInStart(unknownHandle); }},
        refusedCall{"ResetOfAnUnknownHandle", MMSYSERR_INVALHANDLE,
                    [](HWAVEIN, UINT, WAVEHDR&, HWAVEIN*) { return waveInReset(unknownHandle); }},
        refusedCall{"CloseOfAnUnknownHandle", MMSYSERR_INVALHANDLE,
                    [](HWAVEIN, UINT, WAVEHDR&, HWAVEIN*) { return waveInClose(unknownHandle); }},
        refusedCall{"StartOfNoHandle", MMSYSERR_INVALHANDLE,
                    [](HWAVEIN, UINT, WAVEHDR&, HWAVEIN*) { return waveInStart(nullptr); }},
        refusedCall{"LossOfAnUnknownHandle", MMSYSERR_INVALHANDLE,
                    [](HWAVEIN, UINT, WAVEHDR&, HWAVEIN*) {
                        std::uint64_t lost = 0;
                        return waveInGetLostBytes(unknownHandle, &lost);
                    }},
        refusedCall{"LossWithoutStorage", MMSYSERR_INVALPARAM,
                    [](HWAVEIN handle, UINT, WAVEHDR&, HWAVEIN*) {
                        // The handle is valid, so this must be told apart from the row above,
                        // which has storage but no valid handle.
                        return waveInGetLostBytes(handle, nullptr);
                    }}),
    [](const auto& info) { return info.param.label; });

// Each field of the record differs from the capture format in turn.
struct formatCase {
    const char* label;
    // Applied to a fresh copy of the format that SetUp has just opened the device with, so the
    // changed field is what gets refused.
    std::function<void(WAVEFORMATEX&)> change;
};

void PrintTo(const formatCase& c, std::ostream* out) { *out << c.label; }

// The first handle stays open during these tests, so WAVERR_BADFORMAT has to be answered even
// though the device is already in use.
class otherFormat : public waveInContract, public ::testing::WithParamInterface<formatCase> {};

TEST_P(otherFormat, IsRefusedAsAFormatTheDeviceCannotRecord) {
    WAVEFORMATEX format = captureFormat::Record();
    GetParam().change(format);
    HWAVEIN other = nullptr;
    EXPECT_EQ(waveInOpen(&other, device, &format, 0, 0, 0), WAVERR_BADFORMAT);
    EXPECT_EQ(other, nullptr);
}

// The first four cases leave the derived fields as they were. The last two break just those: a
// 16-bit stereo frame takes 4 bytes, so a block of 2 is a mono frame, and 48000 frames of 4 bytes
// make 192000 bytes per second instead of 176400. A backend that checks the rate, channels and
// bits alone would fail them.
INSTANTIATE_TEST_SUITE_P(
    , otherFormat,
    ::testing::Values(
        formatCase{"NotPcm", [](WAVEFORMATEX& f) { f.wFormatTag = 3; }},
        formatCase{"Mono", [](WAVEFORMATEX& f) { f.nChannels = 1; }},
        formatCase{"Rate48000", [](WAVEFORMATEX& f) { f.nSamplesPerSec = 48000; }},
        formatCase{"EightBits", [](WAVEFORMATEX& f) { f.wBitsPerSample = 8; }},
        formatCase{"BlockAlignOfAMonoFrame", [](WAVEFORMATEX& f) { f.nBlockAlign = 2; }},
        formatCase{"BytesPerSecondOfAnotherRate",
                   [](WAVEFORMATEX& f) { f.nAvgBytesPerSec = 48000 * 4; }}),
    [](const auto& info) { return info.param.label; });

TEST_F(waveInContract, AClosedHandleIsNeverValidAgain) {
    captureBuffer data(captureFormat::bufferBytes);
    ASSERT_EQ(waveInClose(handle), MMSYSERR_NOERROR);
    const HWAVEIN closed = handle;
    // Tells TearDown that the handle is already closed; the copy in closed is what the calls below
    // use.
    handle = nullptr;

    EXPECT_EQ(waveInPrepareHeader(closed, &data.header, WAVEHDR_SIZE), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(waveInStart(closed), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(waveInReset(closed), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(waveInClose(closed), MMSYSERR_INVALHANDLE);
}

// A handle has lost nothing until it has been started; once closed it has
// nothing more to tell, however its loss stood.
TEST_F(waveInContract, AHandleTellsItsLossFromItsOpenToItsClose) {
    // Starts at 1 so that the zero below must have been written by the call.
    std::uint64_t lost = 1;
    EXPECT_EQ(waveInGetLostBytes(handle, &lost), MMSYSERR_NOERROR);
    EXPECT_EQ(lost, 0u);
    ASSERT_EQ(waveInClose(handle), MMSYSERR_NOERROR);
    const HWAVEIN closed = handle;
    handle = nullptr;

    // The storage is valid, so the closed handle alone explains the refusal.
    EXPECT_EQ(waveInGetLostBytes(closed, &lost), MMSYSERR_INVALHANDLE);
}

TEST_F(waveInContract, AQueuedBufferComesBackFromResetDoneAndEmpty) {
    captureBuffer data(captureFormat::bufferBytes);
    ASSERT_EQ(PrepareAndAdd(handle, data.header), MMSYSERR_NOERROR);
    // The flags are compared whole, so a stray WHDR_DONE left on a queued buffer fails too.
    EXPECT_EQ(data.header.dwFlags, WHDR_PREPARED | WHDR_INQUEUE);

    ASSERT_EQ(waveInReset(handle), MMSYSERR_NOERROR);
    EXPECT_EQ(data.header.dwFlags, WHDR_PREPARED | WHDR_DONE);
    EXPECT_EQ(data.header.dwBytesRecorded, 0u) << "never started, so nothing was recorded";
    EXPECT_EQ(waveInUnprepareHeader(handle, &data.header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    // Unpreparing clears WHDR_PREPARED and leaves WHDR_DONE standing.
    EXPECT_EQ(data.header.dwFlags, WHDR_DONE);
}

// How a caller learns that a device stopped delivering: every buffer comes
// back unasked, and a re-queue or a start is refused; the handle still
// resets, unprepares and closes.
TEST_F(waveInContract, ADeviceLostWhileRecordingReturnsItsBuffersAndRefusesNewOnes) {
    // Asked for after SetUp has opened the capture device, so the device to lose is a second one.
    // Skipping leaves the body, and TearDown still closes the first handle.
    const std::optional<UINT> losable = backend->LosableDevice();
    if (!losable) GTEST_SKIP() << "this backend cannot take a device away";
    const WAVEFORMATEX format = captureFormat::Record();
    // TearDown does not know this handle, so the test has to reset and close it itself.
    HWAVEIN lost = nullptr;
    ASSERT_EQ(waveInOpen(&lost, *losable, &format, 0, 0, 0), MMSYSERR_NOERROR);
    captureBuffer first(captureFormat::bufferBytes), second(captureFormat::bufferBytes);
    ASSERT_EQ(PrepareAndAdd(lost, first.header), MMSYSERR_NOERROR);
    ASSERT_EQ(PrepareAndAdd(lost, second.header), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInStart(lost), MMSYSERR_NOERROR);

    backend->LoseDevice();
    // Starting a started device changes nothing until it is lost. Bounded,
    // so that a backend that never tells cannot hang the test.
    MMRESULT started = MMSYSERR_NOERROR;
    // Polls up to 500 times at 10 ms, about five seconds, and stops at the first answer other than
    // MMSYSERR_NOERROR. If time runs out, started still holds MMSYSERR_NOERROR and the check below
    // fails.
    for (int wait = 0; wait < 500 && started == MMSYSERR_NOERROR; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        started = waveInStart(lost);
    }

    EXPECT_EQ(started, MMSYSERR_NODRIVER);
    // Checked without a further wait: once a start is refused, the buffers must already be back.
    for (const captureBuffer* each : {&first, &second})
        EXPECT_EQ(each->header.dwFlags, WHDR_PREPARED | WHDR_DONE);
    // The first buffer may hold sound recorded before the loss, so the empty count is asked of the
    // second alone.
    EXPECT_EQ(second.header.dwBytesRecorded, 0u);
    // The buffer is prepared and no longer queued, which leaves the lost device as the reason for
    // the refusal.
    EXPECT_EQ(waveInAddBuffer(lost, &first.header, WAVEHDR_SIZE), MMSYSERR_NODRIVER);
    EXPECT_EQ(waveInReset(lost), MMSYSERR_NOERROR);
    for (captureBuffer* each : {&first, &second})
        EXPECT_EQ(waveInUnprepareHeader(lost, &each->header, WAVEHDR_SIZE), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInClose(lost), MMSYSERR_NOERROR);
}

TEST_F(waveInContract, TheDeviceNamesItselfWithinItsRecord) {
    WAVEINCAPSW caps{};
    // Filled with a letter so that the terminator found below must come from the call and not from
    // the zeroed record.
    std::fill(std::begin(caps.szPname), std::end(caps.szPname), u'x');
    ASSERT_EQ(waveInGetDevCapsW(device, &caps, WAVEINCAPSW_SIZE), MMSYSERR_NOERROR);
    EXPECT_NE(std::find(std::begin(caps.szPname), std::end(caps.szPname), u'\0'),
              std::end(caps.szPname));
    EXPECT_NE(caps.szPname[0], u'\0');
    // The bit for 44.1 kHz, stereo, 16 bits.
    EXPECT_TRUE(caps.dwFormats & WAVE_FORMAT_4S16);
}

// A key tells every listed device from every other, twins too, and stays
// with its device through a fresh enumeration; a default, when the backend
// names one, is among them.
TEST_F(waveInContract, EveryDeviceHasAKeyOfItsOwnThatOutlivesAnEnumeration) {
    const UINT count = waveInGetNumDevs();
    std::vector<std::string> keys(count);
    for (UINT id = 0; id < count; ++id) {
        ASSERT_EQ(waveInGetDeviceKey(id, &keys[id]), MMSYSERR_NOERROR);
        EXPECT_FALSE(keys[id].empty());
    }
    // Sorting brings equal keys side by side for adjacent_find. It is done on a copy because keys
    // must stay in identifier order for the second round.
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());

    // A different count stops the test here, before the loop compares identifiers that may no
    // longer match.
    ASSERT_EQ(waveInGetNumDevs(), count);
    for (UINT id = 0; id < count; ++id) {
        std::string again;
        ASSERT_EQ(waveInGetDeviceKey(id, &again), MMSYSERR_NOERROR);
        EXPECT_EQ(again, keys[id]);
    }
    std::string preferred;
    // A backend without a default may answer with any other code; the key is checked just when one
    // is named.
    if (waveInGetDefaultDeviceKey(&preferred) == MMSYSERR_NOERROR)
        EXPECT_NE(std::find(keys.begin(), keys.end(), preferred), keys.end());
}

}  // namespace
