#pragma once
#include <iterator>
#include <string>
#include <string_view>

#include "platform/utf16Text.h"
#include "platform/waveIn.h"

// A wave-in backend: what the functions of platform/waveIn.h ask of it once
// their front (platform/waveIn.cpp) has checked the caller's arguments.
//
// Every operation may be called from any thread; a backend serialises its own
// state. A backend checks only what the front cannot know: whether a device
// identifier names a device, whether a handle is one it opened and has not
// closed, and the state of its own devices and streams. It answers with the
// result codes of platform/waveIn.h.
class IWaveInService {
public:
    virtual ~IWaveInService() = default;

    virtual UINT GetNumDevs() = 0;

    // Assumes: caps points to a whole WAVEINCAPSW.
    // Checks: deviceId (MMSYSERR_BADDEVICEID); a device whose capabilities
    // cannot be read (MMSYSERR_NODRIVER). Terminates szPname.
    virtual MMRESULT GetDevCaps(UINT deviceId, WAVEINCAPSW& caps) = 0;

    // Assumes: handle points to writable storage; format is the capture
    // format (platform/captureFormat.h); threadId is 0 (no notifications) or
    // a thread identifier the caller named with CALLBACK_THREAD.
    // Checks: deviceId (MMSYSERR_BADDEVICEID); a device that cannot record
    // the capture format (WAVERR_BADFORMAT); a threadId that names no thread
    // (MMSYSERR_INVALPARAM: posting MM_WIM_OPEN fails). Sets *handle only on
    // success, after MM_WIM_OPEN is posted.
    virtual MMRESULT Open(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX& format,
                          DWORD threadId, DWORD_PTR instance) = 0;

    // The header operations assume: handle is not null; header is the
    // caller's record of WAVEHDR_SIZE, over lpData of dwBufferLength > 0
    // bytes (PrepareHeader, AddBuffer). They check: handle
    // (MMSYSERR_INVALHANDLE).
    //
    // Sets WHDR_PREPARED.
    virtual MMRESULT PrepareHeader(HWAVEIN handle, WAVEHDR& header) = 0;
    // Assumes besides: header is not queued (WHDR_INQUEUE clear). Clears
    // WHDR_PREPARED.
    virtual MMRESULT UnprepareHeader(HWAVEIN handle, WAVEHDR& header) = 0;
    // Assumes besides: header is prepared and not queued. Queues it after
    // the others with dwBytesRecorded 0, WHDR_INQUEUE set and WHDR_DONE
    // clear; returns it by MM_WIM_DATA with WHDR_DONE set, WHDR_INQUEUE clear
    // and dwBytesRecorded <= dwBufferLength, which may be at once when sound
    // is held back for it. Checks besides: a device lost while open
    // (MMSYSERR_NODRIVER, also from Start; see waveIn.h).
    virtual MMRESULT AddBuffer(HWAVEIN handle, WAVEHDR& header) = 0;

    // Start, Reset and Close assume: handle is not null. They check: handle
    // (MMSYSERR_INVALHANDLE).
    virtual MMRESULT Start(HWAVEIN handle) = 0;
    // Returns every queued buffer at once, never waiting for the thread that
    // receives them.
    virtual MMRESULT Reset(HWAVEIN handle) = 0;
    // Checks besides: buffers still queued (WAVERR_STILLPLAYING). Posts
    // MM_WIM_CLOSE when it succeeds.
    virtual MMRESULT Close(HWAVEIN handle) = 0;

    // Assumes: handle is not null. Checks: handle (MMSYSERR_INVALHANDLE).
    // Sets lostBytes to the sound lost on the handle since it was opened
    // (waveIn.h says what counts), answering from what the backend already
    // holds, never waiting for a server.
    virtual MMRESULT GetLostBytes(HWAVEIN handle, std::uint64_t& lostBytes) = 0;
    // Sets stalledBytes to how long the source of a started handle has
    // delivered nothing while it stays connected (waveIn.h); a backend whose
    // sources never stall that way keeps this default, which counts none.
    virtual MMRESULT GetStalledBytes(HWAVEIN, std::uint64_t& stalledBytes) {
        stalledBytes = 0;
        return MMSYSERR_NOERROR;
    }

    // Assumes: key is writable. Checks: deviceId (MMSYSERR_BADDEVICEID). A
    // backend that knows nothing lasting of its devices keeps this default:
    // a device's name is its key.
    virtual MMRESULT GetDeviceKey(UINT deviceId, std::string& key) { return GetRecordName(deviceId, key); }
    // Assumes: description is writable. Checks: deviceId
    // (MMSYSERR_BADDEVICEID). The device's name as people read it, whole:
    // the record's name is cut to its 31 units, which leaves twins such as
    // "... Analog Stereo" and "... Digital Stereo" a few letters apart. Still
    // unique in the enumeration. A backend whose names fit the record keeps
    // this default: the record's name.
    virtual MMRESULT GetDeviceDescription(UINT deviceId, std::string& description) {
        return GetRecordName(deviceId, description);
    }
    // Assumes: program is writable. Checks: deviceId (MMSYSERR_BADDEVICEID).
    // A backend that records no program keeps this default: none.
    virtual MMRESULT GetRecordedProgram(UINT deviceId, std::string& program) {
        if (const MMRESULT result = GetRecordName(deviceId, program)) return result;
        program.clear();
        return MMSYSERR_NOERROR;
    }
    // Assumes: handle is not null. A backend whose devices cannot clean
    // their sound keeps this default; one that can checks handle
    // (MMSYSERR_INVALHANDLE).
    virtual MMRESULT SetCleaning(HWAVEIN, soundCleaning) { return MMSYSERR_NOTSUPPORTED; }
    // Assumes: key is writable. A backend with no server to ask keeps this
    // default: no device is the default one.
    virtual MMRESULT GetDefaultDeviceKey(std::string&) { return MMSYSERR_NODRIVER; }

    // How the device set stands, for a caller that polls it a few times a
    // second from the user-interface thread: both answer from what the
    // backend already holds, never waiting for a server, from any thread.
    //
    // A number that moves on (wrapping) every time the devices an
    // enumeration would list may have changed: a device added or removed,
    // the server gone or back. Two equal readings mean no change in between.
    // A backend that cannot see changes keeps this default: it never moves.
    virtual DWORD DeviceChangeCount() { return 0; }
    // Whether a sound server answers. A backend that needs none keeps this
    // default; the backend in force when no server answered says false.
    virtual bool ServerAnswering() { return true; }

private:
    MMRESULT GetRecordName(UINT deviceId, std::string& name) {
        WAVEINCAPSW caps{};
        if (const MMRESULT result = GetDevCaps(deviceId, caps)) return result;
        std::size_t length = 0;
        while (length < std::size(caps.szPname) && caps.szPname[length] != 0) ++length;
        name = utf16Text::ToUtf8(std::u16string_view(caps.szPname, length)).value_or("");
        return MMSYSERR_NOERROR;
    }
};
