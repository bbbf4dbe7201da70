/*
 * Builds a picture of the server's devices from four lists and works out, as text, the clock a
 * source runs on. Ask sends the requests, the list callbacks copy what they need into plain
 * records, and Arrived counts the lists in and tells the owner after the last. Later questions
 * read those records alone: the walk starts at a source and climbs through monitors, masters and
 * link groups until a card, the server's timer or the device's own name ends it. Clocks are
 * compared as strings, so the wording of each is part of the logic. Until Answered() is true the
 * records may be empty or partial.
 */
#include "platform/pulse/pulseClockDomain.h"

#include <pulse/context.h>
#include <pulse/def.h>
#include <pulse/introspect.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>

namespace {
// Filters over filters end here: a chain this long is a loop.
constexpr int mostDepth = 8;

// A null list and a missing key both give an empty string, which callers read as "not told". The
// value is copied because the pointer belongs to the property list.
std::string Property(const pa_proplist* properties, const char* key) {
    const char* value = properties ? pa_proplist_gets(properties, key) : nullptr;
    return value ? value : "";
}

// A card's clock, by whichever name the server gives it: its sources and
// sinks share it (one crystal drives the card's converters both ways).
std::string Card(const pa_proplist* properties) {
    // Both keys lead to the same wording: a source with "api.alsa.card" of 2 and a sink with only
    // "alsa.card" of 2 both become "card 2" and so compare equal.
    for (const char* key : {"api.alsa.card", "alsa.card"})
        if (std::string card = Property(properties, key); !card.empty()) return "card " + card;
    if (std::string address = Property(properties, "api.bluez5.address"); !address.empty())
        return "bluetooth " + address;
    // Here the address stands in the general "device.string", which is read as one only for this
    // API. The prefix matches the one above, so one address gives one clock under either naming.
    if (Property(properties, "device.api") == "bluez")
        if (std::string address = Property(properties, "device.string"); !address.empty())
            return "bluetooth " + address;
    return "";
}

// A null sink or source: PulseAudio's are "abstract", PipeWire's made by
// its null-sink factory. Both render on the server's own timer.
bool Null(const pa_proplist* properties) {
    return Property(properties, "device.class") == "abstract" ||
           Property(properties, "factory.name") == "support.null-audio-sink";
}
}  // namespace

void pulseClockDomain::Ask(pa_context* context, void* owner, answeredCallback answered) {
    // An earlier round must end first: its callbacks would add to the lists cleared below and
    // count against the new total.
    Cancel();
    owner_ = owner;
    answered_ = answered;
    sources_.clear();
    sinks_.clear();
    sourceOutputs_.clear();
    sinkInputs_.clear();
    asked_ = true;
    // One for each list asked for. The caller's lock keeps the callbacks from running before the
    // refused requests are taken off again; with one refused, three arrivals complete the round
    // and that list stays empty.
    pending_ = 4;
    requests_.emplace_back(pa_context_get_source_info_list(context, OnSource, this));
    requests_.emplace_back(pa_context_get_sink_info_list(context, OnSink, this));
    requests_.emplace_back(pa_context_get_source_output_info_list(context, OnSourceOutput, this));
    requests_.emplace_back(pa_context_get_sink_input_info_list(context, OnSinkInput, this));
    // A request the connection refused has no answer to wait for.
    for (const pulseOperation& request : requests_)
        if (!request) --pending_;
    // With every request refused no callback will come, so the owner is not called and Answered()
    // stays false, rather than passing empty lists off as an answer.
    if (pending_ == 0) asked_ = false;
}

void pulseClockDomain::Cancel() {
    // A cancelled operation no longer calls back. That matters because each callback holds a bare
    // pointer to this object, and the destructor relies on this call. Records already gathered
    // stay until the next Ask.
    for (const pulseOperation& request : requests_)
        if (request && pa_operation_get_state(request.get()) == PA_OPERATION_RUNNING)
            pa_operation_cancel(request.get());
    requests_.clear();
    asked_ = false;
    pending_ = 0;
}

pulseClockDomain::device pulseClockDomain::Described(const char* name, std::uint32_t index,
                                                     const pa_proplist* properties) {
    device described;
    described.name = name ? name : "";
    described.index = index;
    // Has to be set: the field's default of 0 is a valid index and would make an ordinary source
    // look like the monitor of sink 0. OnSource puts the server's value in afterwards.
    described.monitorOf = PA_INVALID_INDEX;
    described.card = Card(properties);
    described.master = Property(properties, "device.master_device");
    described.linkGroup = Property(properties, "node.link-group");
    described.null = Null(properties);
    return described;
}

pulseClockDomain::link pulseClockDomain::Linked(std::uint32_t device,
                                                const pa_proplist* properties) {
    return {Property(properties, "node.link-group"), device};
}

void pulseClockDomain::OnSource(pa_context*, const pa_source_info* info, int endOfList,
                                void* userdata) {
    auto* domain = static_cast<pulseClockDomain*>(userdata);
    // Nonzero means the end of the list (positive) or a failure (negative). Both count as arrived,
    // so a failed list cannot keep the round waiting; whatever came before it is kept.
    if (endOfList != 0) return domain->Arrived();
    if (!info) return;
    device source = Described(info->name, info->index, info->proplist);
    source.monitorOf = info->monitor_of_sink;
    domain->sources_.push_back(std::move(source));
}

void pulseClockDomain::OnSink(pa_context*, const pa_sink_info* info, int endOfList,
                              void* userdata) {
    auto* domain = static_cast<pulseClockDomain*>(userdata);
    if (endOfList != 0) return domain->Arrived();
    if (info) domain->sinks_.push_back(Described(info->name, info->index, info->proplist));
}

void pulseClockDomain::OnSourceOutput(pa_context*, const pa_source_output_info* info,
                                      int endOfList, void* userdata) {
    auto* domain = static_cast<pulseClockDomain*>(userdata);
    if (endOfList != 0) return domain->Arrived();
    if (info) domain->sourceOutputs_.push_back(Linked(info->source, info->proplist));
}

void pulseClockDomain::OnSinkInput(pa_context*, const pa_sink_input_info* info, int endOfList,
                                   void* userdata) {
    auto* domain = static_cast<pulseClockDomain*>(userdata);
    if (endOfList != 0) return domain->Arrived();
    if (info) domain->sinkInputs_.push_back(Linked(info->sink, info->proplist));
}

void pulseClockDomain::Arrived() {
    // Runs once for each list, in whatever order they end; only the last goes on. By then
    // Answered() is true, and nothing here touches the object after the owner's callback, so the
    // owner may ask again from within it.
    if (--pending_ > 0) return;
    requests_.clear();
    if (answered_) answered_(owner_);
}

bool pulseClockDomain::OneClock(const std::string& a, const std::string& b) const {
    // Both names must be listed: ClockOf gives equal "unknown source" texts for one missing name
    // passed twice, which would otherwise count as a shared clock.
    return Find(sources_, a) && Find(sources_, b) && ClockOf(a) == ClockOf(b);
}

bool pulseClockDomain::OnServersTimer(const std::string& sourceName) const {
    return Find(sources_, sourceName) && ClockOf(sourceName) == serversTimer;
}

std::string pulseClockDomain::ClockOf(const std::string& sourceName) const {
    if (const device* source = Find(sources_, sourceName)) return SourceClock(*source, 0);
    return "unknown source " + sourceName;
}

// A filter's sound comes from its master (PulseAudio names it), or from the
// stream of its link group that records (PipeWire's filters are a pair of
// nodes, one recording, one offering the sound).
std::string pulseClockDomain::SourceClock(const device& source, int depth) const {
    // Depths 0 to 8 are followed, 9 ends the walk. If A and B name each other as master, a walk
    // from A stops at B and one from B stops at A, so the two get different clocks and no sharing
    // is claimed.
    if (depth > mostDepth) return OwnClock(source, "source");
    // The monitor link comes first because the sink decides the pace. If that sink is not listed,
    // the source's own properties are tried instead.
    if (source.monitorOf != PA_INVALID_INDEX)
        if (const device* sink = Find(sinks_, source.monitorOf)) return SinkClock(*sink, depth + 1);
    if (!source.card.empty()) return source.card;
    if (!source.master.empty())
        if (const device* master = Find(sources_, source.master))
            return SourceClock(*master, depth + 1);
    // For example, a source of group "g" finds the recording stream of group "g"; if that stream
    // is on source index 5, the walk goes on from source 5.
    if (!source.linkGroup.empty())
        if (const link* input = Find(sourceOutputs_, source.linkGroup))
            if (const device* master = Find(sources_, input->device))
                return SourceClock(*master, depth + 1);
    // Tried only after every link, so a null device that takes its sound from a listed device
    // follows that device's clock.
    if (source.null) return serversTimer;
    return OwnClock(source, "source");
}

// A filter sink plays into its master (a sink), through a stream of its
// link group on PipeWire.
std::string pulseClockDomain::SinkClock(const device& sink, int depth) const {
    // The depth carries on from the source's walk. A monitor at depth 0 of a filter sink at 1
    // whose master at 2 has card 1 ends as "card 1".
    if (depth > mostDepth) return OwnClock(sink, "sink");
    if (!sink.card.empty()) return sink.card;
    if (!sink.master.empty())
        if (const device* master = Find(sinks_, sink.master)) return SinkClock(*master, depth + 1);
    if (!sink.linkGroup.empty())
        if (const link* output = Find(sinkInputs_, sink.linkGroup))
            if (const device* master = Find(sinks_, output->device))
                return SinkClock(*master, depth + 1);
    if (sink.null) return serversTimer;
    return OwnClock(sink, "sink");
}

// The kind keeps a source and a sink of the same name apart, since both walks can end here and
// their results are compared as text.
std::string pulseClockDomain::OwnClock(const device& which, const char* kind) const {
    return std::string("its own, ") + kind + " " + which.name;
}

const pulseClockDomain::device* pulseClockDomain::Find(const std::vector<device>& devices,
                                                       const std::string& name) const {
    for (const device& each : devices)
        if (each.name == name) return &each;
    return nullptr;
}

// The index is the server's number, not a position in the vector: with devices 3 and 7 listed, 7
// is the second element.
const pulseClockDomain::device* pulseClockDomain::Find(const std::vector<device>& devices,
                                                       std::uint32_t index) const {
    for (const device& each : devices)
        if (each.index == index) return &each;
    return nullptr;
}

// The first stream of the group wins. Callers check that the group is not empty, or a device
// without one would match the first stream without one.
const pulseClockDomain::link* pulseClockDomain::Find(const std::vector<link>& links,
                                                     const std::string& group) const {
    for (const link& each : links)
        if (each.group == group) return &each;
    return nullptr;
}
