/*
 * Keeps a snapshot of sources, call device and programs behind one mutex and answers questions
 * about device numbers from it. Refresh gathers everything with the mutex free, then replaces all
 * parts in one locked step, so that numbers, entries and names keep matching. Lookups enumerate
 * first if nothing was listed yet, then return copies made under the lock. Numbers run through the
 * sources, then the call device if listed, then the programs: with 3 sources and the call device,
 * they are 0 to 2, 3, and 4 onwards. Held programs and the call's chosen program share the mutex
 * but outlive a refresh.
 */
#include "platform/pulse/pulseDeviceList.h"

#include <algorithm>

#include "platform/program/programList.h"
#include "platform/pulse/pulsePrograms.h"
#include "platform/program/uniqueNames.h"
#include "platform/utf16Text.h"
#include "platform/waveIn.h"

namespace {
// The units of a device record's name, its terminating zero not counted.
constexpr std::size_t nameCapacity = std::size(WAVEINCAPSW{}.szPname) - 1;
// A description as people read it is shown whole; this only bounds one a
// server might make absurdly long.
constexpr std::size_t descriptionCapacity = 255;
}  // namespace

pulseDeviceList::pulseDeviceList(IPulseSources& sources) : sources_(sources) {}

UINT pulseDeviceList::Refresh() {
    // The server is asked without holding the list, which a slow answer
    // would otherwise block.
    std::vector<pulseSource> found = sources_.ListSources();
    const bool callListed = sources_.OffersCall();
    std::vector<pulseProgram> programs = ListPrograms();
    // The order here is the numbering itself: a name's position is its device number, so sources,
    // call device and programs must be added as FirstProgramId counts them.
    std::vector<std::string> descriptions;
    for (const pulseSource& source : found) descriptions.push_back(source.description);
    if (callListed) descriptions.push_back(callName);
    for (const pulseProgram& program : programs) descriptions.push_back(program.name);
    std::vector<std::u16string> names = uniqueNames::Make(descriptions, nameCapacity);
    std::vector<std::u16string> wholeNames = uniqueNames::Make(descriptions, descriptionCapacity);
    // Taken only now, since ListPrograms locks the same mutex, which one thread may not lock
    // twice.
    std::lock_guard guard(mutex_);
    listed_ = std::move(found);
    programs_ = std::move(programs);
    names_ = std::move(names);
    wholeNames_ = std::move(wholeNames);
    callListed_ = callListed;
    enumerated_ = true;
    return static_cast<UINT>(names_.size());
}

// The programs listed last time that still run or are recorded, in their
// order, then those that began to play since. The clients are asked only
// when a listed program has stopped playing.
std::vector<pulseProgram> pulseDeviceList::ListPrograms() {
    const std::vector<pulseProgram> playing = pulsePrograms::Playing(sources_.ListPlayback());
    std::vector<pulseProgram> before;
    std::vector<pulseProgram> held;
    {
        // Copies are taken so that the lock is free again before programList::Next, which may ask
        // the server for its clients.
        std::lock_guard guard(mutex_);
        before = programs_;
        held = held_;
    }
    return programList::Next(before, playing, held, [this] { return sources_.ListClients(); });
}

void pulseDeviceList::EnsureEnumerated() {
    bool enumerated = false;
    {
        // The lock ends with this scope because Refresh takes it itself. For the same reason the
        // lookups call this before they lock.
        std::lock_guard guard(mutex_);
        enumerated = enumerated_;
    }
    if (!enumerated) Refresh();
}

std::optional<pulseSource> pulseDeviceList::At(UINT deviceId) {
    EnsureEnumerated();
    std::lock_guard guard(mutex_);
    if (deviceId >= listed_.size()) return std::nullopt;
    return listed_[deviceId];
}

bool pulseDeviceList::IsCall(UINT deviceId) {
    EnsureEnumerated();
    std::lock_guard guard(mutex_);
    // The call device's number is the source count. When it is not listed, that same number
    // belongs to the first program.
    return callListed_ && deviceId == listed_.size();
}

// Reads the lists without locking: the caller must already hold mutex_.
UINT pulseDeviceList::FirstProgramId() const {
    return static_cast<UINT>(listed_.size() + (callListed_ ? 1 : 0));
}

std::optional<pulseProgram> pulseDeviceList::ProgramAt(UINT deviceId) {
    EnsureEnumerated();
    std::lock_guard guard(mutex_);
    const UINT first = FirstProgramId();
    // With 3 sources and the call device, first is 4: number 5 is programs_[1], and number 3 is no
    // program.
    if (deviceId < first || deviceId - first >= programs_.size()) return std::nullopt;
    return programs_[deviceId - first];
}

std::optional<pulseProgram> pulseDeviceList::ProgramOf(const std::string& key) {
    EnsureEnumerated();
    std::lock_guard guard(mutex_);
    // Listed programs come before held ones; the second list still finds a program under capture
    // that the first does not contain.
    for (const auto* programs : {&programs_, &held_})
        for (const pulseProgram& program : *programs)
            if (pulsePrograms::Key(program) == key) return program;
    return std::nullopt;
}

void pulseDeviceList::Hold(const pulseProgram& program) {
    std::lock_guard guard(mutex_);
    // Duplicates are meant: two captures of one program add two entries, and each Release takes
    // away one, so the program stays held until the last capture ends.
    held_.push_back(program);
}

void pulseDeviceList::Release(const pulseProgram& program) {
    std::lock_guard guard(mutex_);
    const auto found = std::find(held_.begin(), held_.end(), program);
    // A release without a matching hold changes nothing.
    if (found != held_.end()) held_.erase(found);
}

void pulseDeviceList::ChooseCallProgram(std::optional<pulseProgram> program) {
    std::lock_guard guard(mutex_);
    callProgram_ = std::move(program);
}

std::optional<pulseProgram> pulseDeviceList::CallProgram() {
    std::lock_guard guard(mutex_);
    return callProgram_;
}

std::vector<std::pair<pulseProgram, std::string>> pulseDeviceList::NamedPrograms() {
    EnsureEnumerated();
    std::lock_guard guard(mutex_);
    std::vector<std::pair<pulseProgram, std::string>> named;
    const UINT first = FirstProgramId();
    // wholeNames_ covers every device while programs_ starts at 0, hence the offset: with first at
    // 4, programs_[1] has its name at position 5.
    for (std::size_t at = 0; at < programs_.size(); ++at)
        named.emplace_back(programs_[at], utf16Text::ToUtf8(wholeNames_[first + at]).value_or(""));
    return named;
}

// Takes no lock of its own, because each helper called here locks mutex_ for itself. A number past
// the list gives nothing, while a plain source, or a call with no program chosen, gives an empty
// string.
std::optional<std::string> pulseDeviceList::RecordedProgramAt(UINT deviceId) {
    const auto whole = DescriptionAt(deviceId);
    if (!whole) return std::nullopt;
    if (ProgramAt(deviceId)) return utf16Text::ToUtf8(*whole).value_or("");
    const auto chosen = IsCall(deviceId) ? CallProgram() : std::nullopt;
    if (!chosen) return std::string();
    for (const auto& [program, name] : NamedPrograms())
        if (program == *chosen) return name;
    return chosen->name;
}

std::optional<std::u16string> pulseDeviceList::NameAt(UINT deviceId) {
    EnsureEnumerated();
    std::lock_guard guard(mutex_);
    if (deviceId >= names_.size()) return std::nullopt;
    return names_[deviceId];
}

std::optional<std::u16string> pulseDeviceList::DescriptionAt(UINT deviceId) {
    EnsureEnumerated();
    std::lock_guard guard(mutex_);
    if (deviceId >= wholeNames_.size()) return std::nullopt;
    return wholeNames_[deviceId];
}
