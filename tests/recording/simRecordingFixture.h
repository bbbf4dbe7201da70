#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "capture/waveInDeviceList.h"
#include "platform/platformServices.h"
#include "platform/sim/simMixer.h"
#include "platform/sim/simProcess.h"
#include "platform/sim/simWaveIn.h"
#include "recording/recordingControl.h"
#include "tests/support/decodedSound.h"
#include "tests/support/temporaryFolder.h"
#include "tests/support/waitUntil.h"

// A take's fault as a failed comparison shows it: its kind and its text.
inline void PrintTo(const recordingControl::takeFault& fault, std::ostream* out) {
    *out << "kind " << int(fault.kind) << ", \"" << fault.text << '"';
}

// A sim sound card with one device, "Desk Mic", whose mixer has the lines
// "Microphone" and "Line In" (each with a mute switch and a 0..65535 fader,
// the first selected), on the manual clock; a folder for the takes; and a
// recording control over the process's device list, whose stop pause is
// skipped unless a test replaces it.
class simRecordingFixture : public ::testing::Test {
protected:
    static constexpr DWORD volumeMaximum = 65535;

    void SetUp() override {
        platformServices::InstallWaveIn(&waveIn);
        platformServices::InstallMixer(&mixer);
        platformServices::InstallProcess(&process);
        waveIn.AddDevice(u"Desk Mic");
        simMixerDevice& desk = mixer.AddMixer(0);
        for (const char16_t* line : {u"Microphone", u"Line In"})
            desk.AddSource(line, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2)
                .MuteControl()
                .VolumeControl(0, volumeMaximum);
        desk.Destination().ListControl(MIXERCONTROL_CONTROLTYPE_MUX, true, {u"Microphone", u"Line In"}, {0});
        waveIn.SetClock(simClock::Manual);
        control = std::make_unique<recordingControl>(waveInDeviceList::Shared());
        control->SetPause([](std::chrono::milliseconds) {});
    }

    void TearDown() override {
        control.reset();
        waveInDeviceList::Shared().ReleaseAll();
        platformServices::InstallWaveIn(nullptr);
        platformServices::InstallMixer(nullptr);
        platformServices::InstallProcess(nullptr);
    }

    recordingRequest Request(const std::string& name = "take.mp3") const {
        recordingRequest request;
        request.device = u"Desk Mic";
        request.line = u"Line In";
        request.volume = 40;
        request.path = std::filesystem::path(folder.Path(name)).u16string();
        return request;
    }

    // The microphone hears seconds of sound, one capture buffer at a time,
    // each once the capture thread has queued its buffers again; an odd rest
    // stays in the buffer that is filling, for the stop to deliver.
    void Hear(double seconds) {
        constexpr std::uint64_t framesPerBuffer = 88200;
        auto frames = static_cast<std::uint64_t>(seconds * 44100);
        while (frames > 0) {
            ASSERT_TRUE(WaitUntil([this] { return waveIn.QueuedBuffers() == 2; }));
            const std::uint64_t now = std::min(frames, framesPerBuffer);
            waveIn.Advance(now);
            frames -= now;
        }
    }

    std::string Take(const std::string& name = "take.mp3") const { return folder.Path(name); }
    static double DecodedSeconds(const std::string& path) {
        const decodedSound sound = decodedSound::FromFile(path);
        return sound.ok ? sound.Seconds() : -1;
    }
    simMixerLine& Line(const char16_t* name) { return mixer.Mixer(0).Source(name); }

    simCallLog log;
    simWaveIn waveIn{log};
    simMixer mixer{log};
    simProcess process{log};
    temporaryFolder folder;
    std::unique_ptr<recordingControl> control;
};
