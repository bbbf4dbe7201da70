/*
 * Serves the wave-in calls with recordings from the sound server. The device list resolves a
 * device number to the call device, a program or a source, and Open makes the matching capture,
 * connects it, announces it and files it under a new handle in the map for its kind. Later calls
 * carry only the handle: WithCapture takes the mainloop lock, finds the capture in whichever map
 * has it and runs the operation on it. A recorded program is held in the device list from opening
 * to closing.
 */
#include "platform/pulse/pulseWaveIn.h"

#include <type_traits>

#include "platform/captureFormat.h"
#include "platform/pulse/pulseLock.h"
#include "platform/pulse/pulsePrograms.h"
#include "platform/pulse/pulseServer.h"
#include "platform/utf16Text.h"

pulseWaveIn::pulseWaveIn(pulseServer& server, pulseDeviceList& devices)
    : server_(server), devices_(devices) {}

pulseWaveIn::~pulseWaveIn() {
    // Streams are to be released with the mainloop lock held. The maps are therefore emptied here;
    // the members' own destruction comes after this body, when the lock is gone.
    pulseLock lock(server_.Mainloop());
    open_.clear();
    calls_.clear();
    programs_.clear();
}

UINT pulseWaveIn::GetNumDevs() { return devices_.Refresh(); }

DWORD pulseWaveIn::DeviceChangeCount() { return server_.ChangeCount(); }

bool pulseWaveIn::ServerAnswering() { return server_.Answering(); }

MMRESULT pulseWaveIn::GetDevCaps(UINT deviceId, WAVEINCAPSW& caps) {
    // An unknown number is refused before caps is touched.
    const auto name = devices_.NameAt(deviceId);
    if (!name) return MMSYSERR_BADDEVICEID;
    caps = WAVEINCAPSW{};
    utf16Text::Copy(*name, caps.szPname, std::size(caps.szPname));
    // The server converts every source to the capture format.
    caps.dwFormats = WAVE_FORMAT_4S16;
    caps.wChannels = captureFormat::channels;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::GetDeviceKey(UINT deviceId, std::string& key) {
    // The kinds are tried in the same order as in Open, so a number means the same device in both.
    // A source's key is its name on the server, which stays the same while its index may not.
    if (devices_.IsCall(deviceId)) {
        key = pulseDeviceList::callKey;
        return MMSYSERR_NOERROR;
    }
    if (const auto program = devices_.ProgramAt(deviceId)) {
        key = pulsePrograms::Key(*program);
        return MMSYSERR_NOERROR;
    }
    const auto source = devices_.At(deviceId);
    if (!source) return MMSYSERR_BADDEVICEID;
    key = source->name;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::GetDeviceDescription(UINT deviceId, std::string& description) {
    const auto whole = devices_.DescriptionAt(deviceId);
    if (!whole) return MMSYSERR_BADDEVICEID;
    // A description that cannot be turned into UTF-8 comes back empty and still counts as success,
    // since the device exists.
    description = utf16Text::ToUtf8(*whole).value_or("");
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::GetRecordedProgram(UINT deviceId, std::string& program) {
    const auto recorded = devices_.RecordedProgramAt(deviceId);
    if (!recorded) return MMSYSERR_BADDEVICEID;
    program = *recorded;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::GetDefaultDeviceKey(std::string& key) {
    // A source's key is its name, so this equals what GetDeviceKey gives for the same source.
    const auto name = server_.DefaultSourceName();
    if (!name) return MMSYSERR_NODRIVER;
    key = *name;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseWaveIn::Open(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX&, DWORD threadId,
                           DWORD_PTR) {
    // The call device and the programs have captures of their own; whatever is left has to be a
    // source.
    if (devices_.IsCall(deviceId)) return OpenCall(handle, threadId);
    if (const auto program = devices_.ProgramAt(deviceId))
        return OpenProgram(handle, *program, threadId);
    // Asked before the lock is taken: the list asks the server itself.
    const auto source = devices_.At(deviceId);
    if (!source) return MMSYSERR_BADDEVICEID;

    pulseLock lock(server_.Mainloop());
    // One counter serves all three kinds of device, so a handle is in one map at most, and one
    // left over from a closed device finds nothing rather than a newer capture. A failed opening
    // just uses up a number.
    auto opened = reinterpret_cast<HWAVEIN>(nextHandle_++);
    auto capture = std::make_unique<pulseCapture>(server_, opened, threadId);
    // An early return destroys the capture while the lock is still held, because lock was declared
    // before it. The other two openings depend on the same order.
    if (!capture->Connect(source->name)) return MMSYSERR_NODRIVER;
    // A thread that cannot hear of its buffers would wait for them forever.
    if (!capture->Notify(MM_WIM_OPEN, 0)) return MMSYSERR_INVALPARAM;
    // The open message is already out by now, but a thread that uses the handle at once waits for
    // the lock in WithCapture and then finds the capture filed.
    open_.emplace(opened, std::move(capture));
    *handle = opened;
    return MMSYSERR_NOERROR;
}

// The defaults are asked before the lock is taken: the server takes it
// itself for each question. A line with a program records the program's
// streams in place of the speakers, which must still be there to offer
// the device at all.
MMRESULT pulseWaveIn::OpenCall(HWAVEIN* handle, DWORD threadId) {
    const auto microphone = server_.DefaultSourceName();
    const auto speakers = server_.DefaultMonitorName();
    if (!microphone || !speakers) return MMSYSERR_NODRIVER;
    const auto program = devices_.CallProgram();

    pulseLock lock(server_.Mainloop());
    auto opened = reinterpret_cast<HWAVEIN>(nextHandle_++);
    // Stays empty without a program. The program's capture gets no handle or thread of its own, as
    // the messages to the caller go out through the call capture.
    std::unique_ptr<IPulseCallSpeakers> played;
    if (program)
        played = std::make_unique<pulseProgramCapture>(server_, nullptr, 0, *program, std::string());
    auto capture = std::make_unique<pulseCallCapture>(server_, opened, threadId,
                                                      pulseDeviceList::callKey, std::move(played));
    if (!capture->Connect(*microphone, *speakers)) return MMSYSERR_NODRIVER;
    if (!capture->Notify(MM_WIM_OPEN, 0)) return MMSYSERR_INVALPARAM;
    calls_.emplace(opened, std::move(capture));
    if (program) {
        // The program is remembered by handle, since Close must release the very one held here,
        // and the list may name another for the call by then.
        callPrograms_.emplace(opened, *program);
        devices_.Hold(*program);
    }
    *handle = opened;
    return MMSYSERR_NOERROR;
}

// Listed for as long as it is recorded, playing or not.
MMRESULT pulseWaveIn::OpenProgram(HWAVEIN* handle, const pulseProgram& program, DWORD threadId) {
    pulseLock lock(server_.Mainloop());
    auto opened = reinterpret_cast<HWAVEIN>(nextHandle_++);
    auto capture = std::make_unique<pulseProgramCapture>(server_, opened, threadId, program,
                                                         pulsePrograms::Key(program));
    if (!capture->Connect()) return MMSYSERR_NODRIVER;
    if (!capture->Notify(MM_WIM_OPEN, 0)) return MMSYSERR_INVALPARAM;
    programs_.emplace(opened, std::move(capture));
    // Held only after everything has succeeded, so a failed opening leaves no hold that nobody
    // would release.
    devices_.Hold(program);
    *handle = opened;
    return MMSYSERR_NOERROR;
}

// The operation runs with the lock held and is compiled for each of the three capture types, so
// its body has to be valid for all of them or choose with if constexpr. A handle found in no map,
// a closed one included, answers MMSYSERR_INVALHANDLE.
template <typename Operation>
MMRESULT pulseWaveIn::WithCapture(HWAVEIN handle, Operation operation) {
    pulseLock lock(server_.Mainloop());
    if (const auto found = open_.find(handle); found != open_.end()) return operation(*found->second);
    if (const auto found = calls_.find(handle); found != calls_.end()) return operation(*found->second);
    if (const auto found = programs_.find(handle); found != programs_.end())
        return operation(*found->second);
    return MMSYSERR_INVALHANDLE;
}

MMRESULT pulseWaveIn::PrepareHeader(HWAVEIN handle, WAVEHDR& header) {
    // Only the flag changes; the capture is not used, but the search still refuses an unknown
    // handle.
    return WithCapture(handle, [&](auto&) {
        header.dwFlags |= WHDR_PREPARED;
        return MMSYSERR_NOERROR;
    });
}

MMRESULT pulseWaveIn::UnprepareHeader(HWAVEIN handle, WAVEHDR& header) {
    return WithCapture(handle, [&](auto&) {
        header.dwFlags &= ~WHDR_PREPARED;
        return MMSYSERR_NOERROR;
    });
}

MMRESULT pulseWaveIn::AddBuffer(HWAVEIN handle, WAVEHDR& header) {
    return WithCapture(handle, [&](auto& capture) { return capture.Add(&header); });
}

MMRESULT pulseWaveIn::Start(HWAVEIN handle) {
    return WithCapture(handle, [&](auto& capture) {
        // The line is read at each start and not at opening, so a change made in between takes
        // effect.
        if constexpr (std::is_same_v<std::decay_t<decltype(capture)>, pulseCallCapture>)
            capture.SetLine(devices_.CallLine());
        return capture.Start();
    });
}

MMRESULT pulseWaveIn::Reset(HWAVEIN handle) {
    return WithCapture(handle, [&](auto& capture) {
        capture.Reset();
        return MMSYSERR_NOERROR;
    });
}

MMRESULT pulseWaveIn::Close(HWAVEIN handle) {
    const MMRESULT result = WithCapture(handle, [&](auto& capture) {
        // Refused before anything has changed, so the caller can Reset and close again.
        if (capture.HasQueued()) return WAVERR_STILLPLAYING;
        capture.Disconnect();
        capture.Notify(MM_WIM_CLOSE, 0);
        return MMSYSERR_NOERROR;
    });
    // The capture is destroyed only after WithCapture has returned, because erasing it inside the
    // operation would destroy the object in use. The lock is taken again for the release of its
    // streams.
    if (result == MMSYSERR_NOERROR) {
        pulseLock lock(server_.Mainloop());
        // The handle is in one of the maps; erasing it from the others does nothing.
        open_.erase(handle);
        calls_.erase(handle);
        if (const auto found = callPrograms_.find(handle); found != callPrograms_.end()) {
            devices_.Release(found->second);
            callPrograms_.erase(found);
        }
        if (const auto found = programs_.find(handle); found != programs_.end()) {
            // Release comes before erase, because the program is asked of the capture that erase
            // destroys.
            devices_.Release(found->second->Program());
            programs_.erase(found);
        }
    }
    return result;
}

// The call device's two streams keep their own time line.
MMRESULT pulseWaveIn::GetStalledBytes(HWAVEIN handle, std::uint64_t& stalledBytes) {
    return WithCapture(handle, [&](auto& capture) {
        // Decided at compile time by whether the capture type has StalledBytes. A type without it
        // reports 0 as a success, so callers need not know the kind of device.
        if constexpr (requires { capture.StalledBytes(); })
            stalledBytes = capture.StalledBytes();
        else
            stalledBytes = 0;
        return MMSYSERR_NOERROR;
    });
}

// Only the call device cleans: its speakers' side is the echo's reference.
MMRESULT pulseWaveIn::SetCleaning(HWAVEIN handle, soundCleaning cleaning) {
    return WithCapture(handle, [&](auto& capture) -> MMRESULT {
        if constexpr (std::is_same_v<std::decay_t<decltype(capture)>, pulseCallCapture>) {
            capture.SetCleaning(cleaning);
            return MMSYSERR_NOERROR;
        }
        // Reached for sources and programs only; an unknown handle has been refused by WithCapture
        // with its own error.
        return MMSYSERR_NOTSUPPORTED;
    });
}

MMRESULT pulseWaveIn::GetLostBytes(HWAVEIN handle, std::uint64_t& lostBytes) {
    return WithCapture(handle, [&](auto& capture) {
        // There is no fallback as for stalled bytes, so each capture type must offer LostBytes.
        lostBytes = capture.LostBytes();
        return MMSYSERR_NOERROR;
    });
}
