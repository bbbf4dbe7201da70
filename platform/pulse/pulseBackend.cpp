/*
 * Builds the whole backend around one server connection and hands its two services to
 * platformServices. Start keeps the backend even if the server was not ready in time; Connect then
 * drops it.
 */
#include "platform/pulse/pulseBackend.h"

#include "platform/platformServices.h"

std::unique_ptr<pulseBackend> pulseBackend::Start(std::chrono::milliseconds timeout) {
    std::unique_ptr<pulseServer> server = pulseServer::Create();
    if (!server) return nullptr;
    server->Connect(timeout);
    return std::unique_ptr<pulseBackend>(new pulseBackend(std::move(server)));
}

std::unique_ptr<pulseBackend> pulseBackend::Connect(std::chrono::milliseconds timeout) {
    std::unique_ptr<pulseBackend> backend = Start(timeout);
    if (backend && !backend->Answering()) return nullptr;
    return backend;
}

pulseBackend::pulseBackend(std::unique_ptr<pulseServer> server)
    : server_(std::move(server)),
      devices_(*server_),
      waveIn_(*server_, devices_),
      mixer_(*server_, devices_) {}

// Runs before the members are destroyed, so platformServices is not left pointing at them. The
// address checks leave alone a service installed since.
pulseBackend::~pulseBackend() {
    if (&platformServices::WaveIn() == &waveIn_) platformServices::InstallWaveIn(nullptr);
    if (&platformServices::Mixer() == &mixer_) platformServices::InstallMixer(nullptr);
}

void pulseBackend::Install() {
    platformServices::InstallWaveIn(&waveIn_);
    platformServices::InstallMixer(&mixer_);
}
