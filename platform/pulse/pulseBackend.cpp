#include "platform/pulse/pulseBackend.h"

#include "platform/platformServices.h"

std::unique_ptr<pulseBackend> pulseBackend::Connect(std::chrono::milliseconds timeout) {
    std::unique_ptr<pulseBackend> backend(new pulseBackend);
    if (!backend->server_.Connect(timeout)) return nullptr;
    return backend;
}

pulseBackend::~pulseBackend() {
    if (&platformServices::WaveIn() == &waveIn_) platformServices::InstallWaveIn(nullptr);
    if (&platformServices::Mixer() == &mixer_) platformServices::InstallMixer(nullptr);
}

void pulseBackend::Install() {
    platformServices::InstallWaveIn(&waveIn_);
    platformServices::InstallMixer(&mixer_);
}
