#pragma once
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/call/callDevice.h"
#include "platform/call/callMix.h"
#include "platform/mmTypes.h"
#include "platform/pulse/IPulseSources.h"
#include "platform/pulse/pulseProgram.h"

// The sources as the last enumeration found them. A device identifier (and
// the mixer identifier, which is the same number) is a position in this
// list, so it keeps naming the same source until the next enumeration even
// when sources come and go on the server meanwhile.
//
// While a server answers, the list ends with one more device after every
// source: the call device, which records the server's default source (the
// microphone) with the monitor of its default sink (the speakers). Being
// last, it leaves every source's position as it was.
//
// After it comes a device for each program that plays (pulsePrograms), named
// after the program. A program stays listed while its client is connected
// though it plays nothing, and while a capture of it runs (Hold) whatever
// it does; the programs keep their order from one enumeration to the next,
// new ones after them.
class pulseDeviceList {
public:
    static constexpr const char* callName = callDevice::name;
    static constexpr const char* callKey = callDevice::key;

    explicit pulseDeviceList(IPulseSources& sources);

    // Asks the server afresh; returns the number of devices.
    UINT Refresh();
    // The source behind deviceId; an enumeration is made first if none was.
    // Nothing for the call device, which has no one source.
    std::optional<pulseSource> At(UINT deviceId);
    bool IsCall(UINT deviceId);
    // The program behind deviceId; nothing for any other device.
    std::optional<pulseProgram> ProgramAt(UINT deviceId);
    // The listed or recorded program of that key (pulsePrograms::Key).
    std::optional<pulseProgram> ProgramOf(const std::string& key);
    // A capture of the program runs from Hold to Release: it stays listed.
    void Hold(const pulseProgram& program);
    void Release(const pulseProgram& program);
    // The call device's line, as its mixer's list selects it; a capture
    // of the call takes it when it starts. Any thread.
    void ChooseCallLine(callLine line) { callLine_.store(line); }
    callLine CallLine() const { return callLine_.load(); }
    // The program the call records in place of the speakers; none: the
    // speakers. Chosen with the line, taken by a capture when it opens.
    void ChooseCallProgram(std::optional<pulseProgram> program);
    std::optional<pulseProgram> CallProgram();
    // The listed programs, each with its whole name as the list tells it.
    std::vector<std::pair<pulseProgram, std::string>> NamedPrograms();
    // The whole name of the program deviceId records, as its own device is
    // named: that device's, or the call device's chosen program's (its own
    // name once it is no longer listed); empty for every other device;
    // nothing for no device.
    std::optional<std::string> RecordedProgramAt(UINT deviceId);
    // The device's name: its description, made to fit a device record and
    // to differ from every other device's name in the enumeration.
    std::optional<std::u16string> NameAt(UINT deviceId);
    // The whole description, made to differ from every other device's.
    std::optional<std::u16string> DescriptionAt(UINT deviceId);

private:
    void EnsureEnumerated();
    std::vector<pulseProgram> ListPrograms();
    UINT FirstProgramId() const;

    IPulseSources& sources_;
    std::mutex mutex_;
    std::vector<pulseSource> listed_;
    std::vector<pulseProgram> programs_;
    std::vector<pulseProgram> held_;  // once per running capture
    std::vector<std::u16string> names_;
    std::vector<std::u16string> wholeNames_;
    bool callListed_ = false;
    bool enumerated_ = false;
    std::atomic<callLine> callLine_{callLine::mixed};
    std::optional<pulseProgram> callProgram_;
};
