/*
 * Keeps one atomic pointer per service, each starting at a default object defined here. The
 * Install functions swap the pointer, and the accessors dereference whatever it holds at that
 * moment. No pointer is ever null, because a null argument is replaced by the default's address.
 */
#include "platform/platformServices.h"

#include <atomic>

#include "platform/noMixerService.h"
#include "platform/noPlaybackService.h"
#include "platform/noWaveInService.h"
#include "platform/posixProcessService.h"

namespace {
noWaveInService noWaveIn;
noMixerService noMixer;
posixProcessService posixProcess;
noPlaybackService noPlayback;

// The swap itself is atomic, but a reference handed out earlier still refers to the previous
// service.
std::atomic<IWaveInService*> waveIn{&noWaveIn};
std::atomic<IMixerService*> mixer{&noMixer};
std::atomic<IProcessService*> process{&posixProcess};
std::atomic<IPlaybackService*> playback{&noPlayback};
}  // namespace

void platformServices::InstallWaveIn(IWaveInService* service) {
    waveIn = service ? service : &noWaveIn;
}

void platformServices::InstallMixer(IMixerService* service) {
    mixer = service ? service : &noMixer;
}

void platformServices::InstallProcess(IProcessService* service) {
    process = service ? service : &posixProcess;
}

void platformServices::InstallPlayback(IPlaybackService* service) {
    playback = service ? service : &noPlayback;
}

IWaveInService& platformServices::WaveIn() { return *waveIn.load(); }
IMixerService& platformServices::Mixer() { return *mixer.load(); }
IProcessService& platformServices::Process() { return *process.load(); }
// Bypasses the installed pointer, so an installed decorator that forwards here does not end up
// calling itself.
IProcessService& platformServices::RealProcess() { return posixProcess; }
IPlaybackService& platformServices::Playback() { return *playback.load(); }
