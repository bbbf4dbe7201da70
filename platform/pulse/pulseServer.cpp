#include "platform/pulse/pulseServer.h"

#include <map>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop-api.h>
#include <pulse/operation.h>
#include <pulse/rtclock.h>
#include <pulse/subscribe.h>
#include <pulse/timeval.h>
#include <pulse/thread-mainloop.h>
#include <pulse/volume.h>

#include "platform/pulse/pulseLock.h"
#include "platform/pulse/pulseOperation.h"
#include "platform/pulse/pulsePeakStream.h"
#include "platform/pulse/pulseProgramPeakStream.h"
#include "platform/pulse/pulsePrograms.h"

namespace {

// What a request for source information fills in.
struct sourceRequest {
    pulseServer* server;
    std::vector<pulseSource> sources;
    // An error still completes the operation, so WaitFor alone would report such a request as
    // finished well.
    bool failed = false;
};

// The library's record and its strings are valid only during the callback, so everything kept is
// copied here.
pulseSource Copy(const pa_source_info& info) {
    pulseSource source;
    source.index = info.index;
    source.name = info.name ? info.name : "";
    // Falls back to the name, which must therefore be set first.
    source.description = info.description ? info.description : source.name;
    source.channels = info.sample_spec.channels;
    source.monitor = info.monitor_of_sink != PA_INVALID_INDEX;
    source.mute = info.mute != 0;
    // One number stands for all channels: levels of 40000 and 65536 give 65536.
    source.volume = pa_cvolume_max(&info.volume);
    for (std::uint32_t i = 0; i < info.n_ports && info.ports; ++i) {
        const pa_source_port_info* port = info.ports[i];
        // A port is selected by its name, so one without a name could not be chosen and is left
        // out.
        if (!port || !port->name) continue;
        // Only a definite "no" makes a port unavailable; one whose state the server cannot tell
        // counts as available.
        source.ports.push_back({port->name, port->description ? port->description : port->name,
                                port->available != PA_PORT_AVAILABLE_NO});
    }
    if (info.active_port && info.active_port->name) source.activePort = info.active_port->name;
    return source;
}

// Runs once for each source with endOfList 0, then once more without a source: positive at the end
// of the list, negative on an error.
void OnSourceInfo(pa_context*, const pa_source_info* info, int endOfList, void* userdata) {
    auto* request = static_cast<sourceRequest*>(userdata);
    if (endOfList < 0) request->failed = true;
    if (endOfList == 0 && info) request->sources.push_back(Copy(*info));
    request->server->Signal();
}

struct serverInfoRequest {
    pulseServer* server;
    std::optional<std::string> defaultSource;
    std::optional<std::string> defaultSink;
};

void OnServerInfo(pa_context*, const pa_server_info* info, void* userdata) {
    auto* request = static_cast<serverInfoRequest*>(userdata);
    // A failed request arrives with a null info, and a server without a default may send an empty
    // name; both leave the optional unset.
    if (info && info->default_source_name && *info->default_source_name)
        request->defaultSource = info->default_source_name;
    if (info && info->default_sink_name && *info->default_sink_name)
        request->defaultSink = info->default_sink_name;
    request->server->Signal();
}

struct monitorRequest {
    pulseServer* server;
    std::optional<std::string> monitor;
};

void OnSinkInfo(pa_context*, const pa_sink_info* info, int endOfList, void* userdata) {
    auto* request = static_cast<monitorRequest*>(userdata);
    if (endOfList == 0 && info && info->monitor_source_name && *info->monitor_source_name)
        request->monitor = info->monitor_source_name;
    request->server->Signal();
}

struct playbackRequest {
    pulseServer* server;
    std::vector<pulsePlayingStream> streams;
};

void OnSinkInputInfo(pa_context*, const pa_sink_input_info* info, int endOfList, void* userdata) {
    auto* request = static_cast<playbackRequest*>(userdata);
    if (endOfList == 0 && info)
        if (const auto program = pulsePrograms::Of(info->proplist))
            request->streams.push_back({info->index, info->sink, *program, {}});
    request->server->Signal();
}

struct sinksRequest {
    pulseServer* server;
    std::map<std::uint32_t, std::string> monitors;
};

void OnSinksInfo(pa_context*, const pa_sink_info* info, int endOfList, void* userdata) {
    auto* request = static_cast<sinksRequest*>(userdata);
    if (endOfList == 0 && info && info->monitor_source_name)
        request->monitors[info->index] = info->monitor_source_name;
    request->server->Signal();
}

struct clientRequest {
    pulseServer* server;
    std::vector<pulseProgram> programs;
};

void OnClientInfo(pa_context*, const pa_client_info* info, int endOfList, void* userdata) {
    auto* request = static_cast<clientRequest*>(userdata);
    if (endOfList == 0 && info)
        if (const auto program = pulsePrograms::Of(info->proplist))
            request->programs.push_back(*program);
    request->server->Signal();
}

struct successRequest {
    pulseServer* server;
    // Starts as failure, so a request whose callback never runs is not taken for a success.
    int success = 0;
};

void OnSuccess(pa_context*, int success, void* userdata) {
    auto* request = static_cast<successRequest*>(userdata);
    request->success = success;
    request->server->Signal();
}

}  // namespace

struct pulseServer::callbacks {
    static void OnContextState(pa_context*, void* userdata) {
        static_cast<pulseServer*>(userdata)->StateChanged();
    }

    // Only sources and playing streams coming and going change what an
    // enumeration lists; a source's own changes (among them our volume and
    // mute writes) do not. Clients come and go with every tool that asks
    // the server something: a quiet program that quits leaves the list at
    // the next enumeration. A playing stream that moves is news to the
    // captures that follow its program.
    static void OnSourceEvent(pa_context*, pa_subscription_event_type_t event, std::uint32_t,
                              void* userdata) {
        auto* server = static_cast<pulseServer*>(userdata);
        const auto facility = event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const auto type = event & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        const bool comesOrGoes =
            type == PA_SUBSCRIPTION_EVENT_NEW || type == PA_SUBSCRIPTION_EVENT_REMOVE;
        const bool listed = facility == PA_SUBSCRIPTION_EVENT_SOURCE ||
                            facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT;
        if (listed && comesOrGoes) server->changes_.fetch_add(1, std::memory_order_relaxed);
        if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT) server->PlaybackChanged();
    }

    // A source added between the connection and the subscription is in no
    // event: a caller that enumerated in between must enumerate again.
    static void OnSubscribed(pa_context*, int, void* userdata) {
        static_cast<pulseServer*>(userdata)->changes_.fetch_add(1, std::memory_order_relaxed);
    }

    static void OnRetry(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata) {
        static_cast<pulseServer*>(userdata)->Retry();
    }
};

std::unique_ptr<pulseServer> pulseServer::Create() {
    pa_threaded_mainloop* mainloop = pa_threaded_mainloop_new();
    if (!mainloop) return nullptr;
    pa_threaded_mainloop_set_name(mainloop, "sound server");
    // Owned from here on: the destructor ends both, running or not.
    std::unique_ptr<pulseServer> server(new pulseServer(mainloop));
    // The context is made before the mainloop's thread starts, so nothing can run against it yet
    // and no lock is needed.
    if (!server->ReplaceContext() || pa_threaded_mainloop_start(mainloop) < 0) return nullptr;
    return server;
}

pulseServer::pulseServer(pa_threaded_mainloop* mainloop) : mainloop_(mainloop) {}

pulseServer::~pulseServer() {
    // Disconnect takes and releases the lock itself. Stopping waits for the mainloop's thread to
    // finish, so it must be done without the lock, and freeing must come last.
    Disconnect();
    pa_threaded_mainloop_stop(mainloop_);
    pa_threaded_mainloop_free(mainloop_);
}

// Nothing here asks the server anything, so ending never waits for one.
void pulseServer::Disconnect() {
    pulseLock lock(mainloop_);
    // A timer left armed would call Retry on an object being destroyed.
    if (retry_) pa_threaded_mainloop_get_api(mainloop_)->time_free(retry_);
    retry_ = nullptr;
    EndContext(context_);
    context_ = nullptr;
    answering_.store(false, std::memory_order_relaxed);
}

// A fresh context in place of the one in use; the old one is kept when no
// new one can be made, so there is always one.
bool pulseServer::ReplaceContext() {
    pa_context* fresh = pa_context_new(pa_threaded_mainloop_get_api(mainloop_), "Sonavel");
    if (!fresh) return false;
    pa_context_set_state_callback(fresh, callbacks::OnContextState, this);
    pa_context_set_subscribe_callback(fresh, callbacks::OnSourceEvent, this);
    // The old context goes only after the fresh one exists, so a failed allocation leaves context_
    // usable.
    EndContext(context_);
    context_ = fresh;
    return true;
}

// Streams made on it keep it alive until they end; none of its callbacks
// reaches this object afterwards.
void pulseServer::EndContext(pa_context* context) {
    if (!context) return;
    // Disconnecting changes the state and would call StateChanged, which would schedule a retry
    // for a connection ended on purpose; the callbacks therefore go first.
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_set_subscribe_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
}

// Never start a server of our own: no server means no devices.
void pulseServer::Dial() {
    // A refusal on the spot may bring no state change, so the retry is armed here as well;
    // ScheduleRetry ignores the second request if both happen.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        ScheduleRetry();
}

bool pulseServer::Connect(std::chrono::milliseconds timeout) {
    pulseLock lock(mainloop_);
    if (pa_context_get_state(context_) == PA_CONTEXT_UNCONNECTED) {
        lostAt_ = pa_rtclock_now();
        Dial();
    }
    return WaitUntil([this] { return ContextReady(); }, timeout);
}

void pulseServer::StateChanged() {
    switch (pa_context_get_state(context_)) {
    case PA_CONTEXT_READY:
        answering_.store(true, std::memory_order_relaxed);
        changes_.fetch_add(1, std::memory_order_relaxed);
        pulseOperation(pa_context_subscribe(
            context_,
            static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SOURCE |
                                                PA_SUBSCRIPTION_MASK_SINK_INPUT),
            callbacks::OnSubscribed, this));
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        if (answering_.exchange(false, std::memory_order_relaxed)) {
            changes_.fetch_add(1, std::memory_order_relaxed);
            lostAt_ = pa_rtclock_now();
        }
        ScheduleRetry();
        break;
    default:
        break;
    }
    Signal();
}

void pulseServer::ScheduleRetry() {
    if (retry_) return;
    const pa_usec_t now = pa_rtclock_now();
    const auto promptSpan = static_cast<pa_usec_t>(promptRetrySpan.count()) * PA_USEC_PER_SEC;
    const auto interval = now - lostAt_ < promptSpan ? promptRetryInterval : retryInterval;
    const auto microseconds = static_cast<pa_usec_t>(interval.count()) * PA_USEC_PER_MSEC;
    retry_ = pa_context_rttime_new(context_, now + microseconds,
                                   callbacks::OnRetry, this);
}

// On the mainloop's thread, which holds the lock while it runs this.
void pulseServer::Retry() {
    // The timer fires once but must still be freed, and retry_ must be null before anything below
    // can arm the next one.
    pa_threaded_mainloop_get_api(mainloop_)->time_free(retry_);
    retry_ = nullptr;
    if (!ReplaceContext()) {
        ScheduleRetry();
        return;
    }
    Dial();
}

bool pulseServer::ContextReady() const {
    return pa_context_get_state(context_) == PA_CONTEXT_READY;
}

void pulseServer::Signal() {
    {
        const std::lock_guard<std::mutex> wake(wakeMutex_);
        ++wakes_;
    }
    woken_.notify_all();
}

// The wait is for the connection of now: when that fails (connecting or
// ready are the states that may still turn out well), the wait ends, even
// though a fresh connection may already be under way. Its end is kept by
// the waiting thread's own clock: a loop that cannot run (its thread never
// made, a process short of memory) could never fire a timer of its own.
bool pulseServer::WaitUntil(const std::function<bool()>& done,
                            std::chrono::milliseconds timeout) {
    if (done()) return true;
    const auto until = std::chrono::steady_clock::now() + timeout;
    pa_context* context = pa_context_ref(context_);
    const auto usable = [context] { return PA_CONTEXT_IS_GOOD(pa_context_get_state(context)); };
    while (usable() && !done() && std::chrono::steady_clock::now() < until) WaitForSignal(until);
    pa_context_unref(context);
    return done();
}

// The caller holds the mainloop's lock, which is let go while waiting so the
// loop can run the callbacks. The count is read under that lock, so a
// Signal from a callback after it is never missed. The wake lock is taken
// after the mainloop's, as in a callback, and let go before it is taken
// again.
void pulseServer::WaitForSignal(std::chrono::steady_clock::time_point until) {
    {
        std::unique_lock<std::mutex> wake(wakeMutex_);
        const std::uint64_t seen = wakes_;
        pa_threaded_mainloop_unlock(mainloop_);
        woken_.wait_until(wake, until, [&] { return wakes_ != seen; });
    }
    pa_threaded_mainloop_lock(mainloop_);
}

bool pulseServer::WaitFor(pa_operation* raw, std::chrono::milliseconds timeout) {
    pulseOperation operation(raw);
    if (!operation) return false;
    const bool finished = WaitUntil(
        [&] { return pa_operation_get_state(operation.get()) != PA_OPERATION_RUNNING; }, timeout);
    // The callback writes to a record on the caller's stack, which is gone soon after this
    // returns.
    if (!finished) pa_operation_cancel(operation.get());
    // An operation also stops running when its context fails, but is then cancelled rather than
    // done.
    return finished && pa_operation_get_state(operation.get()) == PA_OPERATION_DONE;
}

std::vector<pulseSource> pulseServer::ListSources() {
    pulseLock lock(mainloop_);
    if (!ContextReady()) return {};
    sourceRequest request{this, {}};
    if (!WaitFor(pa_context_get_source_info_list(context_, OnSourceInfo, &request)) ||
        request.failed)
        return {};
    // A member of a local is not moved by itself on return, hence the explicit move.
    return std::move(request.sources);
}

std::optional<pulseSource> pulseServer::FindSource(const std::string& name) {
    pulseLock lock(mainloop_);
    if (!ContextReady()) return std::nullopt;
    sourceRequest request{this, {}};
    // A name the server does not know ends in an error, which sets failed.
    if (!WaitFor(pa_context_get_source_info_by_name(context_, name.c_str(), OnSourceInfo,
                                                    &request)) ||
        request.failed || request.sources.empty())
        return std::nullopt;
    return std::move(request.sources.front());
}

std::optional<std::string> pulseServer::DefaultSourceName() {
    pulseLock lock(mainloop_);
    if (!ContextReady()) return std::nullopt;
    serverInfoRequest request{this, {}, {}};
    if (!WaitFor(pa_context_get_server_info(context_, OnServerInfo, &request))) return std::nullopt;
    return request.defaultSource;
}

std::optional<std::string> pulseServer::DefaultMonitorName() {
    pulseLock lock(mainloop_);
    if (!ContextReady()) return std::nullopt;
    serverInfoRequest server{this, {}, {}};
    // Two requests in a row, the second needing the sink's name from the first; each has its own
    // timeout, so with 3000 ms the call may take about six seconds.
    if (!WaitFor(pa_context_get_server_info(context_, OnServerInfo, &server)) || !server.defaultSink)
        return std::nullopt;
    monitorRequest sink{this, {}};
    if (!WaitFor(pa_context_get_sink_info_by_name(context_, server.defaultSink->c_str(), OnSinkInfo,
                                                  &sink)))
        return std::nullopt;
    return sink.monitor;
}

// success is a reference because the callback writes it during the wait; passed by value it would
// still hold the 0 from before.
bool pulseServer::Confirmed(pa_operation* operation, const int& success) {
    return WaitFor(operation) && success != 0;
}

bool pulseServer::SetSourceMute(std::uint32_t index, bool mute) {
    pulseLock lock(mainloop_);
    if (!ContextReady()) return false;
    successRequest request{this};
    return Confirmed(
        pa_context_set_source_mute_by_index(context_, index, mute ? 1 : 0, OnSuccess, &request),
        request.success);
}

bool pulseServer::SetSourceVolume(std::uint32_t index, std::uint8_t channels,
                                  std::uint32_t volume) {
    // Checked before the lock is taken, since pa_cvolume_set needs a channel count from 1 to
    // PA_CHANNELS_MAX.
    if (channels == 0 || channels > PA_CHANNELS_MAX || !PA_VOLUME_IS_VALID(volume))
        return false;
    pulseLock lock(mainloop_);
    if (!ContextReady()) return false;
    pa_cvolume levels;
    // Gives all channels the same level, so differences between them are evened out.
    pa_cvolume_set(&levels, channels, volume);
    successRequest request{this};
    return Confirmed(
        pa_context_set_source_volume_by_index(context_, index, &levels, OnSuccess, &request),
        request.success);
}

bool pulseServer::SetSourcePort(std::uint32_t index, const std::string& port) {
    pulseLock lock(mainloop_);
    if (!ContextReady()) return false;
    successRequest request{this};
    return Confirmed(pa_context_set_source_port_by_index(context_, index, port.c_str(),
                                                         OnSuccess, &request),
                     request.success);
}

std::unique_ptr<IPulsePeakStream> pulseServer::StartPeakStream(const std::string& name,
                                                               std::uint8_t channels) {
    pulseLock lock(mainloop_);
    if (!ContextReady()) return nullptr;
    return pulsePeakStream::Start(mainloop_, context_, name, channels);
}

std::shared_ptr<pulsePeakHold> pulseServer::RecordedPeaks(const std::string& name) {
    pulseLock lock(mainloop_);
    // The earliest offer still standing wins when several captures record one source. The shared
    // pointer keeps the peaks alive for the reader after the recording ends.
    for (const auto& [sourceName, peaks] : recordings_)
        if (sourceName == name) return peaks;
    return nullptr;
}

void pulseServer::AddRecording(const std::string& sourceName,
                               std::shared_ptr<pulsePeakHold> peaks) {
    // Adding the same peaks again replaces their entry instead of doubling it; the pointer is read
    // here, before the move below empties it.
    EndRecording(peaks.get());
    recordings_.emplace_back(sourceName, std::move(peaks));
}

void pulseServer::EndRecording(const pulsePeakHold* peaks) {
    // Matched by address and not by source name, as two captures may record the same source. Peaks
    // that are not listed change nothing.
    std::erase_if(recordings_, [peaks](const auto& recording) {
        return recording.second.get() == peaks;
    });
}

std::vector<pulsePlayingStream> pulseServer::ListPlayback() {
    pulseLock lock(mainloop_);
    if (!ContextReady()) return {};
    playbackRequest request{this, {}};
    if (!WaitFor(pa_context_get_sink_input_info_list(context_, OnSinkInputInfo, &request)))
        return {};
    sinksRequest sinks{this, {}};
    if (!WaitFor(pa_context_get_sink_info_list(context_, OnSinksInfo, &sinks))) return {};
    for (pulsePlayingStream& stream : request.streams) stream.monitor = sinks.monitors[stream.sink];
    return std::move(request.streams);
}

std::vector<pulseProgram> pulseServer::ListClients() {
    pulseLock lock(mainloop_);
    if (!ContextReady()) return {};
    clientRequest request{this, {}};
    if (!WaitFor(pa_context_get_client_info_list(context_, OnClientInfo, &request))) return {};
    return std::move(request.programs);
}

// The streams are asked for before the lock is taken: the question takes it.
std::unique_ptr<IPulsePeakStream> pulseServer::StartProgramPeakStream(const pulseProgram& program) {
    const std::vector<pulsePlayingStream> playback = ListPlayback();
    pulseLock lock(mainloop_);
    if (!ContextReady()) return nullptr;
    std::vector<std::unique_ptr<IPulsePeakStream>> heard;
    for (const pulsePlayingStream& stream : playback) {
        if (!pulsePrograms::Plays(program, stream) || stream.monitor.empty()) continue;
        if (auto one = pulsePeakStream::Start(mainloop_, context_, stream.monitor, 2, stream.index))
            heard.push_back(std::move(one));
    }
    return std::make_unique<pulseProgramPeakStream>(std::move(heard), changes_);
}

void pulseServer::WatchPlayback(void* owner, void (*changed)(void*)) {
    EndPlaybackWatch(owner);
    playbackWatches_.emplace_back(owner, changed);
}

void pulseServer::EndPlaybackWatch(void* owner) {
    std::erase_if(playbackWatches_, [owner](const auto& watch) { return watch.first == owner; });
}

// A copy: a watcher may end its watch while it is told.
void pulseServer::PlaybackChanged() {
    const auto watches = playbackWatches_;
    for (const auto& [owner, changed] : watches) changed(owner);
}
