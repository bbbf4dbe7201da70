#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/IWaveInService.h"
#include "platform/sim/simWaveIn.h"

// The sim's wave-in services, with chosen devices said to record a program
// as a backend with programs says it: a program's own device, or the call
// device on one of its program lines. What they capture is the sim's.
class programSimWaveIn : public IWaveInService {
public:
    explicit programSimWaveIn(simWaveIn& sim) : sim_(sim) {}

    void SayRecords(UINT deviceId, std::string program) {
        programs_[deviceId] = [program = std::move(program)] { return program; };
    }
    // What the device records as it is asked: on the call device, by the
    // line its mixer selects then.
    void SayRecords(UINT deviceId, std::function<std::string()> program) {
        programs_[deviceId] = std::move(program);
    }

    MMRESULT GetRecordedProgram(UINT deviceId, std::string& program) override {
        if (const MMRESULT result = sim_.GetRecordedProgram(deviceId, program)) return result;
        if (const auto said = programs_.find(deviceId); said != programs_.end()) program = said->second();
        return MMSYSERR_NOERROR;
    }

    UINT GetNumDevs() override { return sim_.GetNumDevs(); }
    DWORD DeviceChangeCount() override { return sim_.DeviceChangeCount(); }
    bool ServerAnswering() override { return sim_.ServerAnswering(); }
    MMRESULT GetDevCaps(UINT deviceId, WAVEINCAPSW& caps) override { return sim_.GetDevCaps(deviceId, caps); }
    MMRESULT GetDeviceKey(UINT deviceId, std::string& key) override { return sim_.GetDeviceKey(deviceId, key); }
    MMRESULT GetDeviceDescription(UINT deviceId, std::string& description) override {
        return sim_.GetDeviceDescription(deviceId, description);
    }
    MMRESULT GetDefaultDeviceKey(std::string& key) override { return sim_.GetDefaultDeviceKey(key); }
    MMRESULT Open(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX& format, DWORD threadId,
                  DWORD_PTR instance) override {
        return sim_.Open(handle, deviceId, format, threadId, instance);
    }
    MMRESULT PrepareHeader(HWAVEIN handle, WAVEHDR& header) override { return sim_.PrepareHeader(handle, header); }
    MMRESULT UnprepareHeader(HWAVEIN handle, WAVEHDR& header) override {
        return sim_.UnprepareHeader(handle, header);
    }
    MMRESULT AddBuffer(HWAVEIN handle, WAVEHDR& header) override { return sim_.AddBuffer(handle, header); }
    MMRESULT Start(HWAVEIN handle) override { return sim_.Start(handle); }
    MMRESULT Reset(HWAVEIN handle) override { return sim_.Reset(handle); }
    MMRESULT Close(HWAVEIN handle) override { return sim_.Close(handle); }
    MMRESULT GetLostBytes(HWAVEIN handle, std::uint64_t& lostBytes) override {
        return sim_.GetLostBytes(handle, lostBytes);
    }
    MMRESULT GetStalledBytes(HWAVEIN handle, std::uint64_t& stalledBytes) override {
        return sim_.GetStalledBytes(handle, stalledBytes);
    }
    MMRESULT SetCleaning(HWAVEIN handle, soundCleaning cleaning) override { return sim_.SetCleaning(handle, cleaning); }

private:
    simWaveIn& sim_;
    std::map<UINT, std::function<std::string()>> programs_;
};
