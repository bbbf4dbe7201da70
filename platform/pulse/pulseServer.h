#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/pulse/IPulseSources.h"

struct pa_context;
struct pa_operation;
struct pa_threaded_mainloop;
struct pa_time_event;

// The connection to the sound server: a threaded mainloop and its context.
// Everything the backend does with the server runs under this object's
// mainloop lock (pulseLock over Mainloop()), and every wait for the server is
// bounded in time and also ends when the connection fails.
//
// Once Connect has been called the connection keeps itself up: when it fails
// or the server ends it (or none answered at all), the mainloop's own thread
// tries again with a fresh context, ten times a second for the first half
// minute after the loss (a restarting server is back within a second or two,
// and a take waits for it), then once a second, until one is ready. What
// was made on the lost connection (record streams) has failed with it and
// stays failed.
class pulseServer : public IPulseSources {
public:
    // How long a request may take before the server counts as not answering.
    static constexpr std::chrono::milliseconds requestTimeout{3000};
    // How long after a failed connection the next attempt starts: soon
    // while the loss is recent, then seldom.
    static constexpr std::chrono::milliseconds promptRetryInterval{100};
    static constexpr std::chrono::seconds promptRetrySpan{30};
    static constexpr std::chrono::milliseconds retryInterval{1000};

    // A mainloop running with its context, not yet connected; nothing when
    // either cannot be made, so every pulseServer has both.
    static std::unique_ptr<pulseServer> Create();
    ~pulseServer() override;
    pulseServer(const pulseServer&) = delete;
    pulseServer& operator=(const pulseServer&) = delete;

    // Connects to the server the environment names (PULSE_SERVER, or the
    // user's own), never starting one, and keeps trying from then on. false
    // when none is ready within timeout.
    bool Connect(std::chrono::milliseconds timeout);

    // Both from any thread, without the lock and without waiting.
    // Whether the connection is ready now.
    bool Answering() const { return answering_.load(std::memory_order_relaxed); }
    // Moves on when a source is added or removed, a program starts or ends
    // a stream, and when the connection is lost or made.
    std::uint32_t ChangeCount() const { return changes_.load(std::memory_order_relaxed); }

    pa_threaded_mainloop* Mainloop() const { return mainloop_; }
    // The caller holds the lock. The connection of now: after a loss it is
    // replaced, so it is not to be kept past the lock.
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
    std::optional<std::string> DefaultSourceName() override;
    std::optional<std::string> DefaultMonitorName() override;
    bool OffersCall() override { return Answering(); }
    std::vector<pulsePlayingStream> ListPlayback() override;
    std::vector<pulseProgram> ListClients() override;
    std::unique_ptr<IPulsePeakStream> StartProgramPeakStream(const pulseProgram& program) override;
    // The caller holds the lock. changed(owner) runs on the mainloop's
    // thread whenever a stream starts playing, moves or ends, until the
    // watch ends.
    void WatchPlayback(void* owner, void (*changed)(void* owner));
    void EndPlaybackWatch(void* owner);
    bool SetSourceMute(std::uint32_t index, bool mute) override;
    bool SetSourceVolume(std::uint32_t index, std::uint8_t channels,
                         std::uint32_t volume) override;
    bool SetSourcePort(std::uint32_t index, const std::string& port) override;
    std::unique_ptr<IPulsePeakStream> StartPeakStream(const std::string& name,
                                                      std::uint8_t channels) override;
    std::shared_ptr<pulsePeakHold> RecordedPeaks(const std::string& name) override;
    // The caller holds the lock. A capture offers the peaks of what it
    // records from the source of that name, until it ends the offer.
    void AddRecording(const std::string& sourceName, std::shared_ptr<pulsePeakHold> peaks);
    void EndRecording(const pulsePeakHold* peaks);

private:
    explicit pulseServer(pa_threaded_mainloop* mainloop);
    // The connection's callbacks, in pulseServer.cpp.
    struct callbacks;
    friend struct callbacks;
    bool ContextReady() const;
    void WaitForSignal(std::chrono::steady_clock::time_point until);
    // Waits for a request whose callback reports success.
    bool Confirmed(pa_operation* operation, const int& success);
    // These run with the lock held (or on the mainloop's thread).
    bool ReplaceContext();
    void EndContext(pa_context* context);
    void Dial();
    void StateChanged();
    void ScheduleRetry();
    void Retry();
    void Disconnect();
    void PlaybackChanged();

    pa_threaded_mainloop* mainloop_;
    pa_context* context_ = nullptr;
    pa_time_event* retry_ = nullptr;
    // When the connection was last lost, or first tried (pa_rtclock_now).
    std::uint64_t lostAt_ = 0;
    // The captures running now, by source name; under the lock.
    std::vector<std::pair<std::string, std::shared_ptr<pulsePeakHold>>> recordings_;
    // Those told of streams that play; under the lock.
    std::vector<std::pair<void*, void (*)(void*)>> playbackWatches_;
    std::atomic<bool> answering_{false};
    std::atomic<std::uint32_t> changes_{0};
    // What Signal moves on and a waiter watches; only under wakeMutex_,
    // which is never held while the mainloop's lock is taken.
    std::mutex wakeMutex_;
    std::condition_variable woken_;
    std::uint64_t wakes_ = 0;
};
