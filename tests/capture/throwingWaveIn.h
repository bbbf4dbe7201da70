/*
 * Puts a layer between the capture code and the simulated wave-in service, so that a test can make
 * a chosen call throw or run an action first. The wrapped calls ask the armed throws before they
 * forward; a strike logs the call and throws std::bad_alloc, and the sim's own state stays as it
 * was. AddBuffer also runs the hook, after the throw check, so a call that throws does not count
 * towards the hook. GetNumDevs and GetLostBytes pass straight through.
 */
#pragma once
#include <functional>
#include <new>
#include <string>
#include <utility>

#include "armedThrows.h"
#include "platform/IWaveInService.h"
#include "platform/sim/simCallLog.h"
#include "platform/sim/simWaveIn.h"

// The sim's wave-in services, with calls that throw std::bad_alloc on demand,
// as a backend may when it runs out of memory. A call that throws reaches
// the sim not at all and is logged as "<function> [hdr=...] -> threw".
class throwingWaveIn : public IWaveInService {
public:
    throwingWaveIn(simWaveIn& sim, simCallLog& log) : sim_(sim), log_(log) {}

    void ThrowOn(simWaveInCall call, unsigned nth = 1, unsigned times = 1) { armed_.Arm(call, nth, times); }
    void Clear() {
        armed_.Clear();
        hook_ = {};
    }
    // Runs action just before the nth call of that operation reaches the sim.
    void BeforeCall(simWaveInCall call, unsigned nth, std::function<void()> action) {
        // Replaces an earlier hook, so one action at a time can be pending.
        hook_ = {call, nth, std::move(action)};
    }

    UINT GetNumDevs() override { return sim_.GetNumDevs(); }
    MMRESULT GetDevCaps(UINT deviceId, WAVEINCAPSW& caps) override {
        ThrowIfArmed(simWaveInCall::GetDevCaps, "waveInGetDevCapsW");
        return sim_.GetDevCaps(deviceId, caps);
    }
    MMRESULT Open(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX& format, DWORD threadId,
                  DWORD_PTR instance) override {
        ThrowIfArmed(simWaveInCall::Open, "waveInOpen");
        return sim_.Open(handle, deviceId, format, threadId, instance);
    }
    MMRESULT PrepareHeader(HWAVEIN handle, WAVEHDR& header) override {
        ThrowIfArmed(simWaveInCall::PrepareHeader, "waveInPrepareHeader", &header);
        return sim_.PrepareHeader(handle, header);
    }
    MMRESULT UnprepareHeader(HWAVEIN handle, WAVEHDR& header) override {
        ThrowIfArmed(simWaveInCall::UnprepareHeader, "waveInUnprepareHeader", &header);
        return sim_.UnprepareHeader(handle, header);
    }
    MMRESULT AddBuffer(HWAVEIN handle, WAVEHDR& header) override {
        ThrowIfArmed(simWaveInCall::AddBuffer, "waveInAddBuffer", &header);
        RunHook(simWaveInCall::AddBuffer);
        return sim_.AddBuffer(handle, header);
    }
    MMRESULT Start(HWAVEIN handle) override {
        ThrowIfArmed(simWaveInCall::Start, "waveInStart");
        return sim_.Start(handle);
    }
    MMRESULT Reset(HWAVEIN handle) override {
        ThrowIfArmed(simWaveInCall::Reset, "waveInReset");
        return sim_.Reset(handle);
    }
    MMRESULT Close(HWAVEIN handle) override {
        ThrowIfArmed(simWaveInCall::Close, "waveInClose");
        return sim_.Close(handle);
    }
    MMRESULT GetLostBytes(HWAVEIN handle, std::uint64_t& lostBytes) override {
        return sim_.GetLostBytes(handle, lostBytes);
    }

private:
    struct hook {
        simWaveInCall call{};
        unsigned nth = 0;
        std::function<void()> action;
    };

    void RunHook(simWaveInCall call) {
        // With nth 2, the first matching call lowers it to 1 and the second to 0, which runs the
        // action. The exchange empties the hook before the action runs, so it fires once and a
        // matching call made inside it finds nothing pending.
        if (hook_.action && hook_.call == call && --hook_.nth == 0) std::exchange(hook_.action, {})();
    }

    void ThrowIfArmed(simWaveInCall call, const std::string& function, const WAVEHDR* header = nullptr) {
        if (!armed_.Strikes(call)) return;
        // Logged before the throw, since nothing after it runs. The space in " -> threw" also ends
        // the header tag, which the fixture's Calls needs to recognise hdr1 or hdr2.
        log_.Add(function + (header ? " " + simWaveIn::HeaderTag(header) : "") + " -> threw");
        throw std::bad_alloc();
    }

    simWaveIn& sim_;
    simCallLog& log_;
    armedThrows<simWaveInCall> armed_;
    hook hook_;
};
