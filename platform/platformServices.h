#pragma once
#include "platform/IMixerService.h"
#include "platform/IPlaybackService.h"
#include "platform/IProcessService.h"
#include "platform/IWaveInService.h"

// The one place that holds the process-wide backends. Until something is
// installed, wave-in reports no devices, the mixer opens nothing and the
// process services are the real ones (posixProcessService).
//
// Install before the engine is used and keep the object alive while it is
// installed; installing null restores the default. The application installs
// once at start-up; a test installs its sim in SetUp and restores in TearDown.
class platformServices {
public:
    static void InstallWaveIn(IWaveInService* service);
    static void InstallMixer(IMixerService* service);
    static void InstallProcess(IProcessService* service);
    static void InstallPlayback(IPlaybackService* service);

    static IWaveInService& WaveIn();
    static IMixerService& Mixer();
    static IProcessService& Process();
    static IPlaybackService& Playback();
    // The real process services, for decorators to forward to.
    static IProcessService& RealProcess();
};
