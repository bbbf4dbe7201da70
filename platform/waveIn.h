#pragma once
// Wave-in services: enumeration of capture devices and capture into
// caller-owned buffers with notifications posted to a thread.
//
// Every function checks the caller's arguments (waveIn.cpp) and then asks
// the process-wide wave-in backend installed in platformServices
// (IWaveInService.h says what each backend may assume and must check).
// Callers pass the record sizes below; any other size is refused with
// MMSYSERR_INVALPARAM.

#include <cstdint>
#include <string>

#include "platform/mmTypes.h"
#include "processing/soundCleaning.h"

inline constexpr DWORD WAVE_FORMAT_4S16 = 0x00000800;  // 44.1 kHz, stereo, 16-bit
inline constexpr WORD WAVE_FORMAT_PCM = 1;
inline constexpr DWORD CALLBACK_THREAD = 0x00020000;

inline constexpr DWORD WHDR_DONE = 0x00000001;
inline constexpr DWORD WHDR_PREPARED = 0x00000002;
inline constexpr DWORD WHDR_INQUEUE = 0x00000010;

struct WAVEINCAPSW {
    WORD wMid;
    WORD wPid;
    DWORD vDriverVersion;
    WCHAR szPname[32];
    DWORD dwFormats;
    WORD wChannels;
    WORD wReserved1;
};
static_assert(sizeof(WAVEINCAPSW) == 80);
inline constexpr UINT WAVEINCAPSW_SIZE = 80;

struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};

struct WAVEHDR {
    char* lpData;
    DWORD dwBufferLength;
    DWORD dwBytesRecorded;
    DWORD_PTR dwUser;
    DWORD dwFlags;
    DWORD dwLoops;
    WAVEHDR* lpNext;
    DWORD_PTR reserved;
};
// The size every header operation passes. It is the record's size in the
// 32-bit layout the callers were written against; backends check this value,
// not sizeof, which differs on 64-bit builds.
inline constexpr UINT WAVEHDR_SIZE = 32;

UINT waveInGetNumDevs();

// caps must point to WAVEINCAPSW_SIZE writable bytes. 0 on success; the name
// is always terminated within szPname.
MMRESULT waveInGetDevCapsW(UINT deviceId, WAVEINCAPSW* caps, UINT capsSize);

// Opens deviceId for capture in *format, which must be the capture format of
// platform/captureFormat.h (else WAVERR_BADFORMAT). With CALLBACK_THREAD,
// callback is a
// thread identifier from CreateThread: MM_WIM_OPEN is posted to it before
// waveInOpen returns, MM_WIM_DATA (lParam: the WAVEHDR*) for every returned
// buffer, MM_WIM_CLOSE once waveInClose succeeds. *handle is set only on
// success.
MMRESULT waveInOpen(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX* format,
                    DWORD_PTR callback, DWORD_PTR instance, DWORD flags);

// The caller keeps header and its data alive and unmoved from prepare to
// unprepare. Refused: a null handle (MMSYSERR_INVALHANDLE); a null header, a
// wrong size, or (prepare, add) a header without a buffer
// (MMSYSERR_INVALPARAM); adding an unprepared header (WAVERR_UNPREPARED);
// adding or unpreparing a queued one (WAVERR_STILLPLAYING).
MMRESULT waveInPrepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize);
MMRESULT waveInUnprepareHeader(HWAVEIN handle, WAVEHDR* header, UINT headerSize);
// Queues a prepared buffer. A returned buffer has dwBytesRecorded <=
// dwBufferLength and WHDR_DONE set. While a started device has sound held
// back for want of a buffer (see waveInGetLostBytes), the buffer queued
// takes it at once, and may be full and returned before this returns.
//
// A device that goes away while open (its source removed, its server gone)
// returns every queued buffer at once by MM_WIM_DATA, the filling one with
// what it holds and the others with 0 bytes, and from then on refuses
// waveInAddBuffer and waveInStart on that handle with MMSYSERR_NODRIVER;
// waveInReset, waveInUnprepareHeader and waveInClose still work. A refused
// re-queue is how a caller learns that the device stopped delivering.
MMRESULT waveInAddBuffer(HWAVEIN handle, WAVEHDR* header, UINT headerSize);
MMRESULT waveInStart(HWAVEIN handle);
// Stops input and returns every queued buffer by MM_WIM_DATA: the one filling
// with what it holds, the others with 0 bytes. Never waits for the receiving
// thread.
MMRESULT waveInReset(HWAVEIN handle);
// Fails with WAVERR_STILLPLAYING while buffers are queued.
MMRESULT waveInClose(HWAVEIN handle);

// The device set as the backend sees it now, cheap enough to poll a few
// times a second; neither waits for a server (IWaveInService.h).
// A number that moves on whenever the devices waveInGetNumDevs and
// waveInGetDevCapsW report may have changed; enumerate afresh when it does.
DWORD waveInGetDeviceChangeCount();
// Whether a sound server answers; false while no server is running, and
// then no device is listed.
bool waveInServerAnswering();

// A device's lasting identity (the sound server's own name for its source):
// unlike its position and its name in an enumeration, which shift when
// another device comes or goes and may be shared by twins told apart only by
// their place, it names this one device for as long as it exists, and again
// when it comes back. deviceId is a position in the last enumeration.
// Refused: a null key (MMSYSERR_INVALPARAM); no such device
// (MMSYSERR_BADDEVICEID).
MMRESULT waveInGetDeviceKey(UINT deviceId, std::string* key);
// A device's whole name in UTF-8, as the server describes it: the record's
// szPname holds at most 31 units of it. Unique in the enumeration, as the
// record's name is. Refused as waveInGetDeviceKey is.
MMRESULT waveInGetDeviceDescription(UINT deviceId, std::string* description);
// The program a device records, by its whole name as the device list names
// its own device: that device's program, and the call device's while one of
// its program lines is chosen (by its mixer's list, as a take's start
// prepares it); empty for every other device and line, whose sound is a
// source's or the speakers'. Refused as waveInGetDeviceKey is.
MMRESULT waveInGetRecordedProgram(UINT deviceId, std::string* program);
// The key of the device the sound server records from when nobody chooses
// one. MMSYSERR_NODRIVER when the server names none or none answers; a
// backend without a server names none. Asks the server, waiting for its
// answer for a bounded time: not a call to poll.
MMRESULT waveInGetDefaultDeviceKey(std::string* key);

// The sound an open handle has lost since waveInOpen, in bytes of the
// capture format (176,400 a second): sound the device captured while started
// that reached no buffer. A device holds sound back while no buffer is
// queued, for as long as it can, and the next buffer queued takes it; only
// what goes past that is lost, the oldest first, and so is what it still
// holds when the handle is reset. The sound server's devices hold 20
// seconds; the sim holds none. Cheap enough to poll while capture runs, from
// any thread. Refused: a null handle, or one that is not open
// (MMSYSERR_INVALHANDLE); a null lostBytes (MMSYSERR_INVALPARAM).
MMRESULT waveInGetLostBytes(HWAVEIN handle, std::uint64_t* lostBytes);

// How long, in bytes of the capture format, the source of a started handle
// has delivered nothing while it stays there (a sound server that stopped
// answering): 0 while its sound comes. The time it delivered nothing is
// given to the buffers as silence once its sound comes again, where the
// server did not deliver that time itself. Cheap enough to poll; refused as
// waveInGetLostBytes is.
MMRESULT waveInGetStalledBytes(HWAVEIN handle, std::uint64_t* stalledBytes);
// What an open handle takes out of its microphone's sound from its next
// waveInStart on (processing/soundCleaning.h). A device that cannot clean
// answers MMSYSERR_NOTSUPPORTED and records as it hears. Refused: a null
// handle, or one that is not open (MMSYSERR_INVALHANDLE).
MMRESULT waveInSetCleaning(HWAVEIN handle, soundCleaning cleaning);
