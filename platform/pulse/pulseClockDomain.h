#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pulse/pulseOperation.h"

struct pa_context;
struct pa_proplist;
struct pa_sink_info;
struct pa_sink_input_info;
struct pa_source_info;
struct pa_source_output_info;

// Which clock a source of the server runs on, from what the server tells of
// its devices: a sink's monitor runs on its sink's, a filter (a remap, an
// echo canceller, a loopback) on the device it takes its sound from, a card
// on its own crystal, and a null device on the server's timer. Two sources
// on one clock deliver exactly as many frames as each other, however
// unevenly their blocks arrive, so nothing needs to follow one with the
// other.
//
// A source of any other kind (a pipe, a tunnel, a device the server tells
// nothing of) runs on a clock of its own: the judgement may miss a shared
// clock, never claim one that is not.
//
// Asks the server for its sources, sinks and their streams at once; runs on
// the mainloop's thread, the caller holding the lock.
class pulseClockDomain {
public:
    using answeredCallback = void (*)(void* owner);

    pulseClockDomain() = default;
    ~pulseClockDomain() { Cancel(); }
    pulseClockDomain(const pulseClockDomain&) = delete;
    pulseClockDomain& operator=(const pulseClockDomain&) = delete;

    // Asks afresh; answered(owner) runs once everything is in.
    void Ask(pa_context* context, void* owner, answeredCallback answered);
    void Cancel();
    bool Answered() const { return asked_ && pending_ == 0; }
    // The clock the named source runs on: equal names, one clock.
    std::string ClockOf(const std::string& sourceName) const;
    bool OneClock(const std::string& a, const std::string& b) const;
    // Whether the named source runs on the server's own timer: the clock a
    // client reads its time on, so that its frames keep exactly their
    // nominal rate against that time.
    bool OnServersTimer(const std::string& sourceName) const;

private:
    static constexpr const char* serversTimer = "the server's timer";

    struct device {
        std::string name;
        std::uint32_t index = 0;
        std::uint32_t monitorOf = 0;  // a sink's index, or invalid
        std::string card;             // the card's own clock, if any
        std::string master;           // a filter's master device
        std::string linkGroup;        // a filter's group with its input stream
        bool null = false;            // driven by the server's timer
    };
    struct link {
        std::string group;
        std::uint32_t device = 0;  // the source or sink the stream is on
    };

    static void OnSource(pa_context*, const pa_source_info* info, int endOfList, void* userdata);
    static void OnSink(pa_context*, const pa_sink_info* info, int endOfList, void* userdata);
    static void OnSourceOutput(pa_context*, const pa_source_output_info* info, int endOfList,
                               void* userdata);
    static void OnSinkInput(pa_context*, const pa_sink_input_info* info, int endOfList,
                            void* userdata);
    static device Described(const char* name, std::uint32_t index, const pa_proplist* properties);
    static link Linked(std::uint32_t device, const pa_proplist* properties);
    void Arrived();

    std::string SourceClock(const device& source, int depth) const;
    std::string SinkClock(const device& sink, int depth) const;
    std::string OwnClock(const device& which, const char* kind) const;
    const device* Find(const std::vector<device>& devices, const std::string& name) const;
    const device* Find(const std::vector<device>& devices, std::uint32_t index) const;
    const link* Find(const std::vector<link>& links, const std::string& group) const;

    bool asked_ = false;
    int pending_ = 0;
    void* owner_ = nullptr;
    answeredCallback answered_ = nullptr;
    std::vector<pulseOperation> requests_;
    std::vector<device> sources_;
    std::vector<device> sinks_;
    std::vector<link> sourceOutputs_;
    std::vector<link> sinkInputs_;
};
