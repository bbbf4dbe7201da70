#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pulse/IPulseSources.h"

struct pa_context;
struct pa_operation;
struct pa_threaded_mainloop;

// The one connection to the sound server: a threaded mainloop and its
// context. Everything the backend does with the server runs under this
// object's mainloop lock (pulseLock over Mainloop()), and every wait for the
// server is bounded in time and also ends when the connection fails.
class pulseServer : public IPulseSources {
public:
    // How long a request may take before the server counts as not answering.
    static constexpr std::chrono::milliseconds requestTimeout{3000};

    // A mainloop running with its context, not yet connected; nothing when
    // either cannot be made, so every pulseServer has both.
    static std::unique_ptr<pulseServer> Create();
    ~pulseServer() override;
    pulseServer(const pulseServer&) = delete;
    pulseServer& operator=(const pulseServer&) = delete;

    // Connects to the server the environment names (PULSE_SERVER, or the
    // user's own), never starting one. false when none is ready within
    // timeout.
    bool Connect(std::chrono::milliseconds timeout);

    pa_threaded_mainloop* Mainloop() const { return mainloop_; }
    pa_context* Context() const { return context_; }

    // The caller holds the lock. Waits until done() holds, the connection
    // fails or timeout passes; returns done().
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // The caller holds the lock. Waits until the operation has finished; an
    // operation still running when the wait ends is cancelled, so its callback
    // never runs afterwards. Takes ownership; false for a null operation.
    bool WaitFor(pa_operation* operation, std::chrono::milliseconds timeout = requestTimeout);
    // For callbacks on the mainloop's thread: wakes every waiter.
    void Signal();

    std::vector<pulseSource> ListSources() override;
    std::optional<pulseSource> FindSource(const std::string& name) override;
    bool SetSourceMute(std::uint32_t index, bool mute) override;
    bool SetSourceVolume(std::uint32_t index, std::uint8_t channels,
                         std::uint32_t volume) override;
    bool SetSourcePort(std::uint32_t index, const std::string& port) override;

private:
    pulseServer(pa_threaded_mainloop* mainloop, pa_context* context);
    bool ContextUsable() const;
    bool ContextReady() const;
    // Waits for a request whose callback reports success.
    bool Confirmed(pa_operation* operation, const int& success);
    void Disconnect();

    pa_threaded_mainloop* mainloop_;
    pa_context* context_;
};
