/*
 * Checks the arguments of the wave-in calls and hands them to whichever backend
 * platformServices::WaveIn() gives. The Check functions return MMSYSERR_NOERROR, which is zero,
 * when all is well, so a caller's "if" is entered only to pass an error back. Pointers are tested
 * before they become references, so the backend receives objects rather than pointers that may be
 * null. Nothing is stored here: whether a handle is open or a device exists is left to the
 * backend, whose result is returned unchanged.
 */
#include "platform/waveIn.h"

#include "platform/captureFormat.h"
#include "platform/platformServices.h"

// The front of the wave-in services: every argument the caller alone answers
// for is checked here, once, before a backend sees the call. What is left to
// a backend is written above each operation in IWaveInService.h.

namespace {
// A thread identifier from CreateThread is a non-zero 32-bit number.
bool IsThreadId(DWORD_PTR callback) { return callback != 0 && callback <= 0xFFFFFFFFu; }

// The order decides which error a caller sees when several things are wrong: null pointers first,
// then flags, thread identifier and format. With flags 0 the callback value is not looked at.
MMRESULT CheckOpen(const HWAVEIN* handle, const WAVEFORMATEX* format, DWORD_PTR callback,
                   DWORD flags) {
    if (!handle || !format) return MMSYSERR_INVALPARAM;
    if (flags != CALLBACK_THREAD && flags != 0) return MMSYSERR_INVALFLAG;
    // The upper limit keeps the narrowing in waveInOpen exact: 0x100000007 would otherwise turn
    // into thread 7.
    if (flags == CALLBACK_THREAD && !IsThreadId(callback)) return MMSYSERR_INVALPARAM;
    if (!captureFormat::Matches(*format)) return WAVERR_BADFORMAT;
    return MMSYSERR_NOERROR;
}

// A header every header operation accepts: there, of the size the callers
// pass, over a buffer of at least one byte.
MMRESULT CheckHeader(const WAVEHDR* header, UINT headerSize) {
    // The size is compared before any field is read, and must match exactly.
    if (!header || headerSize != WAVEHDR_SIZE) return MMSYSERR_INVALPARAM;
    if (!header->lpData || header->dwBufferLength == 0) return MMSYSERR_INVALPARAM;
    return MMSYSERR_NOERROR;
}

// A header must be prepared and not already queued. These flags are only read here; setting and
// clearing them is not done at this level.
MMRESULT CheckAdd(const WAVEHDR* header, UINT headerSize) {
    if (MMRESULT checked = CheckHeader(header, headerSize)) return checked;
    if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
    if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    return MMSYSERR_NOERROR;
}

// Asks less than CheckHeader: the buffer pointer and length are not examined, so a header whose
// lpData has been cleared can still be unprepared. One without WHDR_PREPARED also passes on to the
// backend.
MMRESULT CheckUnprepare(const WAVEHDR* header, UINT headerSize) {
    if (!header || headerSize != WAVEHDR_SIZE) return MMSYSERR_INVALPARAM;
    if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
    return MMSYSERR_NOERROR;
}
}  // namespace

UINT waveInGetNumDevs() { return platformServices::WaveIn().GetNumDevs(); }

MMRESULT waveInGetDevCapsW(UINT deviceId, WAVEINCAPSW* caps, UINT capsSize) {
    // A record of any other size is refused rather than filled in part.
    if (!caps || capsSize != WAVEINCAPSW_SIZE) return MMSYSERR_INVALPARAM;
    return platformServices::WaveIn().GetDevCaps(deviceId, *caps);
}

MMRESULT waveInOpen(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX* format,
                    DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
    if (MMRESULT checked = CheckOpen(handle, format, callback, flags)) return checked;
    // Zero tells the backend that no thread is to be notified; it cannot clash with a real
    // identifier, because CheckOpen refuses zero under CALLBACK_THREAD.
    const DWORD threadId = flags == CALLBACK_THREAD ? static_cast<DWORD>(callback) : 0;
    return platformServices::WaveIn().Open(handle, deviceId, *format, threadId, instance);
}

MMRESULT waveInPrepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize) {
    if (!handle) return MMSYSERR_INVALHANDLE;
    if (MMRESULT checked = CheckHeader(header, headerSize)) return checked;
    return platformServices::WaveIn().PrepareHeader(handle, *header);
}

MMRESULT waveInUnprepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize) {
    if (!handle) return MMSYSERR_INVALHANDLE;
    if (MMRESULT checked = CheckUnprepare(header, headerSize)) return checked;
    return platformServices::WaveIn().UnprepareHeader(handle, *header);
}

MMRESULT waveInAddBuffer(HWAVEIN handle, WAVEHDR* header, UINT headerSize) {
    // The handle is tested before the header, so a call with both wrong gets MMSYSERR_INVALHANDLE.
    if (!handle) return MMSYSERR_INVALHANDLE;
    if (MMRESULT checked = CheckAdd(header, headerSize)) return checked;
    return platformServices::WaveIn().AddBuffer(handle, *header);
}

MMRESULT waveInStart(HWAVEIN handle) {
    // Only a null handle is caught here; a stale one reaches the backend.
    return handle ? platformServices::WaveIn().Start(handle) : MMSYSERR_INVALHANDLE;
}

MMRESULT waveInReset(HWAVEIN handle) {
    return handle ? platformServices::WaveIn().Reset(handle) : MMSYSERR_INVALHANDLE;
}

MMRESULT waveInClose(HWAVEIN handle) {
    return handle ? platformServices::WaveIn().Close(handle) : MMSYSERR_INVALHANDLE;
}

DWORD waveInGetDeviceChangeCount() { return platformServices::WaveIn().DeviceChangeCount(); }

bool waveInServerAnswering() { return platformServices::WaveIn().ServerAnswering(); }

MMRESULT waveInGetDeviceKey(UINT deviceId, std::string* key) {
    // Only the place for the answer is checked; the device identifier goes on as given.
    if (!key) return MMSYSERR_INVALPARAM;
    return platformServices::WaveIn().GetDeviceKey(deviceId, *key);
}

MMRESULT waveInGetDeviceDescription(UINT deviceId, std::string* description) {
    if (!description) return MMSYSERR_INVALPARAM;
    return platformServices::WaveIn().GetDeviceDescription(deviceId, *description);
}

MMRESULT waveInGetRecordedProgram(UINT deviceId, std::string* program) {
    if (!program) return MMSYSERR_INVALPARAM;
    return platformServices::WaveIn().GetRecordedProgram(deviceId, *program);
}

MMRESULT waveInGetDefaultDeviceKey(std::string* key) {
    if (!key) return MMSYSERR_INVALPARAM;
    return platformServices::WaveIn().GetDefaultDeviceKey(*key);
}

MMRESULT waveInGetStalledBytes(HWAVEIN handle, std::uint64_t* stalledBytes) {
    if (!handle) return MMSYSERR_INVALHANDLE;
    if (!stalledBytes) return MMSYSERR_INVALPARAM;
    // The count comes back through the reference, and the return value carries only success or
    // failure.
    return platformServices::WaveIn().GetStalledBytes(handle, *stalledBytes);
}

MMRESULT waveInSetCleaning(HWAVEIN handle, soundCleaning cleaning) {
    if (!handle) return MMSYSERR_INVALHANDLE;
    // The cleaning value is passed on without a range check.
    return platformServices::WaveIn().SetCleaning(handle, cleaning);
}

MMRESULT waveInGetLostBytes(HWAVEIN handle, std::uint64_t* lostBytes) {
    // As in waveInGetStalledBytes, a null handle is reported ahead of a null result pointer.
    if (!handle) return MMSYSERR_INVALHANDLE;
    if (!lostBytes) return MMSYSERR_INVALPARAM;
    return platformServices::WaveIn().GetLostBytes(handle, *lostBytes);
}
