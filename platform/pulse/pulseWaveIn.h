#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "platform/IWaveInService.h"
#include "platform/pulse/pulseCallCapture.h"
#include "platform/pulse/pulseCapture.h"
#include "platform/pulse/pulseDeviceList.h"
#include "platform/pulse/pulseProgramCapture.h"

class pulseServer;

// Wave-in devices over a sound server: one device per source, in the
// server's order, each recording 44100 Hz 16-bit stereo (the server
// converts whatever the source delivers), and after them the call device
// (pulseDeviceList), recorded by a pulseCallCapture, and a device for each
// program that plays, recorded by a pulseProgramCapture.
class pulseWaveIn : public IWaveInService {
public:
    pulseWaveIn(pulseServer& server, pulseDeviceList& devices);
    // Ends every capture still open, without notifications.
    ~pulseWaveIn() override;

    // Enumerates afresh: identifiers from here on name positions in this
    // enumeration.
    UINT GetNumDevs() override;
    MMRESULT GetDevCaps(UINT deviceId, WAVEINCAPSW& caps) override;
    // The source's name on the server.
    MMRESULT GetDeviceKey(UINT deviceId, std::string& key) override;
    MMRESULT GetDeviceDescription(UINT deviceId, std::string& description) override;
    MMRESULT GetDefaultDeviceKey(std::string& key) override;
    MMRESULT GetRecordedProgram(UINT deviceId, std::string& program) override;
    // A source gone since the enumeration cannot be opened (MMSYSERR_NODRIVER),
    // nor the call device while the server names no default source or sink.
    MMRESULT Open(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX& format, DWORD threadId,
                  DWORD_PTR instance) override;
    MMRESULT PrepareHeader(HWAVEIN handle, WAVEHDR& header) override;
    MMRESULT UnprepareHeader(HWAVEIN handle, WAVEHDR& header) override;
    MMRESULT AddBuffer(HWAVEIN handle, WAVEHDR& header) override;
    MMRESULT Start(HWAVEIN handle) override;
    MMRESULT Reset(HWAVEIN handle) override;
    MMRESULT Close(HWAVEIN handle) override;
    // Up to pulseCapture::holdSeconds of sound wait in the stream for a
    // buffer; what goes past that is lost.
    MMRESULT SetCleaning(HWAVEIN handle, soundCleaning cleaning) override;
    MMRESULT GetLostBytes(HWAVEIN handle, std::uint64_t& lostBytes) override;
    MMRESULT GetStalledBytes(HWAVEIN handle, std::uint64_t& stalledBytes) override;
    // From the server's source events and its connection coming and going.
    DWORD DeviceChangeCount() override;
    // The connection is ready; while it is not there are no devices, and
    // what was open on it has failed as a lost device does.
    bool ServerAnswering() override;

private:
    MMRESULT OpenCall(HWAVEIN* handle, DWORD threadId);
    MMRESULT OpenProgram(HWAVEIN* handle, const pulseProgram& program, DWORD threadId);
    // Runs operation on the capture of handle, whichever kind it is, with the
    // server's lock held; MMSYSERR_INVALHANDLE for a handle this backend did
    // not hand out or has closed.
    template <typename Operation>
    MMRESULT WithCapture(HWAVEIN handle, Operation operation);

    pulseServer& server_;
    pulseDeviceList& devices_;
    std::map<HWAVEIN, std::unique_ptr<pulseCapture>> open_;
    std::map<HWAVEIN, std::unique_ptr<pulseCallCapture>> calls_;
    std::map<HWAVEIN, std::unique_ptr<pulseProgramCapture>> programs_;
    // The program each call with one records, listed while it does.
    std::map<HWAVEIN, pulseProgram> callPrograms_;
    // Handles are never reused, so a stale one is refused rather than
    // reaching a later capture.
    std::uintptr_t nextHandle_ = 1;
};
