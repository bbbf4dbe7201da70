#include "platform/pulse/pulseBackend.h"

#include "platform/platformServices.h"

std::unique_ptr<pulseBackend> pulseBackend::Connect(std::chrono::milliseconds timeout) {
    std::unique_ptr<pulseServer> server = pulseServer::Create();
    if (!server || !server->Connect(timeout)) return nullptr;
    return std::unique_ptr<pulseBackend>(new pulseBackend(std::move(server)));
}

pulseBackend::pulseBackend(std::unique_ptr<pulseServer> server)
    : server_(std::move(server)),
      devices_(*server_),
      waveIn_(*server_, devices_),
      mixer_(*server_, devices_) {}

pulseBackend::~pulseBackend() {
    if (&platformServices::WaveIn() == &waveIn_) platformServices::InstallWaveIn(nullptr);
    if (&platformServices::Mixer() == &mixer_) platformServices::InstallMixer(nullptr);
}

void pulseBackend::Install() {
    platformServices::InstallWaveIn(&waveIn_);
    platformServices::InstallMixer(&mixer_);
}
