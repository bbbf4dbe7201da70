/*
 * Answers the mixer requests for one sound source out of a table of input lines built once, in the
 * constructor. Line and control identifiers are computed from positions in that table and decoded
 * the same way, so no records are stored for them. Requests about a control's details first pass
 * CheckDetails, which turns the identifier into a kind and a line index. Texts then come from the
 * table, other reads go through ReadValues or ReadMeter, and writes through WriteValue. Mute,
 * volume and the active port are looked up by source name at each request, while line records keep
 * the state found at construction. Only the meter carries state from one request to the next.
 */
#include "platform/pulse/pulseSourceMixer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/program/uniqueNames.h"
#include "platform/utf16Text.h"

namespace {
// The volume control's range: the server's own scale, where 65536 is 100 %.
constexpr DWORD fullVolume = 65536;

// N is deduced from the field itself, so each copy is bounded by the size of the field it fills.
template <std::size_t N>
void SetName(WCHAR (&target)[N], const std::string& text) {
    utf16Text::Copy(text, target, N);
}

// The same for names that uniqueNames has already made, which are UTF-16.
template <std::size_t N>
void SetName(WCHAR (&target)[N], const std::u16string& text) {
    utf16Text::Copy(text, target, N);
}

// The units of a line's names, terminating zeros not counted.
constexpr std::size_t nameCapacity = std::size(MIXERLINEW{}.szName) - 1;
constexpr std::size_t shortNameCapacity = std::size(MIXERLINEW{}.szShortName) - 1;
}  // namespace

// sources is kept by reference and has to outlive the mixer. Of the source, the name is what later
// requests find it by; its index is not kept, being valid only while the source exists. A channel
// count of 0 is raised to 1, so every line has a channel to ask for.
pulseSourceMixer::pulseSourceMixer(UINT mixerId, const pulseSource& source,
                                   IPulseSources& sources)
    : mixerId_(mixerId),
      sourceName_(source.name),
      description_(source.description),
      channels_(std::max<DWORD>(1, source.channels)),
      sources_(sources) {
    // A monitor records what a sink plays, so its lines count as wave output. One type serves all
    // lines of the source.
    const DWORD componentType = source.monitor ? MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT
                                               : MIXERLINE_COMPONENTTYPE_SRC_UNDEFINED;
    for (const pulsePort& port : source.ports) {
        // The two flags are independent: the active port with nothing plugged in carries both.
        DWORD state = port.name == source.activePort ? MIXERLINE_LINEF_ACTIVE : 0;
        if (!port.available) state |= MIXERLINE_LINEF_DISCONNECTED;
        // Both name fields stay empty until NameLines, which needs all the descriptions together
        // to tell equal ones apart.
        lines_.push_back({{}, {}, port.description, port.name, componentType, state});
    }
    // This keeps the table from being empty, which FillControl relies on: with no lines the list's
    // highest item, 0 - 1, would wrap to the largest DWORD. The empty port marks a line with
    // nothing to switch.
    if (lines_.empty())
        lines_.push_back(
            {{}, {}, source.description, "", componentType, MIXERLINE_LINEF_ACTIVE});
    NameLines();
}

// Lines are found by name, so no two of one mixer may read the same.
void pulseSourceMixer::NameLines() {
    std::vector<std::string> descriptions;
    for (const inputLine& line : lines_) descriptions.push_back(line.description);
    // The two lengths are made unique separately: descriptions that differ only beyond the short
    // field's end are distinct as long names but would read the same as short ones.
    const auto names = uniqueNames::Make(descriptions, nameCapacity);
    const auto shortNames = uniqueNames::Make(descriptions, shortNameCapacity);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        lines_[i].name = names[i];
        lines_[i].shortName = shortNames[i];
    }
}

// Line records --------------------------------------------------------------

MMRESULT pulseSourceMixer::GetLineInfo(MIXERLINEW& line, DWORD flags) const {
    // flags is compared as a whole, so a value with any further bit set is refused by the default
    // case.
    switch (flags) {
    case MIXER_GETLINEINFOF_DESTINATION:
        if (line.dwDestination != 0) return MIXERR_INVALLINE;
        FillDestination(line);
        return MMSYSERR_NOERROR;
    case MIXER_GETLINEINFOF_SOURCE:
        // There is one destination, number 0. The test of dwSource guards the table access in
        // FillSource, which makes no check of its own.
        if (line.dwDestination != 0 || line.dwSource >= lines_.size()) return MIXERR_INVALLINE;
        // dwSource goes by value, so the index survives FillLine clearing the record it was read
        // from.
        FillSource(line.dwSource, line);
        return MMSYSERR_NOERROR;
    case MIXER_GETLINEINFOF_LINEID:
        if (line.dwLineID == destinationLineId) {
            FillDestination(line);
        } else if (auto index = SourceIndex(line.dwLineID)) {
            FillSource(*index, line);
        } else {
            return MIXERR_INVALLINE;
        }
        return MMSYSERR_NOERROR;
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
        if (line.dwComponentType == MIXERLINE_COMPONENTTYPE_DST_WAVEIN) {
            FillDestination(line);
            return MMSYSERR_NOERROR;
        }
        for (DWORD index = 0; index < lines_.size(); ++index) {
            if (lines_[index].componentType == line.dwComponentType) {
                FillSource(index, line);
                return MMSYSERR_NOERROR;
            }
        }
        return MIXERR_INVALLINE;
    default:
        return MMSYSERR_INVALFLAG;
    }
}

void pulseSourceMixer::FillDestination(MIXERLINEW& line) const {
    // FillLine has to come first, because it resets the whole record and would wipe any field set
    // before it.
    FillLine(destinationLineId, line);
    line.fdwLine = MIXERLINE_LINEF_ACTIVE;
    line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
    line.cConnections = static_cast<DWORD>(lines_.size());
    SetName(line.szShortName, "Recording");
    SetName(line.szName, "Recording");
}

void pulseSourceMixer::FillSource(DWORD index, MIXERLINEW& line) const {
    const inputLine& input = lines_[index];
    FillLine(firstSourceLineId + index, line);
    line.dwSource = index;
    line.fdwLine = MIXERLINE_LINEF_SOURCE | input.state;
    line.dwComponentType = input.componentType;
    SetName(line.szShortName, input.shortName);
    SetName(line.szName, input.name);
}

// What every line of the source shares: its channels, its two controls and
// the mixer it belongs to.
void pulseSourceMixer::FillLine(DWORD lineId, MIXERLINEW& line) const {
    line = MIXERLINEW{};
    line.cbStruct = MIXERLINEW_SIZE;
    line.dwLineID = lineId;
    line.cChannels = channels_;
    // Either kind of line has two: list and meter on the destination, mute and volume on an input
    // line. The number has to agree with what GetLineControls lists, which refuses an array of any
    // other size.
    line.cControls = 2;
    line.Target.dwDeviceID = mixerId_;
    SetName(line.Target.szPname, description_);
}

std::optional<DWORD> pulseSourceMixer::SourceIndex(DWORD lineId) const {
    // With three lines, 0x10002 gives index 2, while 0x10003 is past the end and gives nothing.
    // The destination's identifier lies below the range.
    if (lineId < firstSourceLineId || lineId - firstSourceLineId >= lines_.size())
        return std::nullopt;
    return lineId - firstSourceLineId;
}

// Control records -----------------------------------------------------------

MMRESULT pulseSourceMixer::GetLineControls(MIXERLINECONTROLSW& request, DWORD flags) const {
    switch (flags) {
    case MIXER_GETLINECONTROLSF_ALL: {
        // The controls are gathered before any is written, so a wrong array size is refused with
        // the caller's array untouched.
        std::vector<control> controls;
        if (request.dwLineID == destinationLineId) {
            controls.push_back({controlKind::list, 0});
            controls.push_back({controlKind::meter, 0});
        } else if (auto index = SourceIndex(request.dwLineID)) {
            controls.push_back({controlKind::mute, *index});
            controls.push_back({controlKind::volume, *index});
        } else {
            return MIXERR_INVALLINE;
        }
        // The caller's array holds exactly cControls records.
        if (request.cControls != controls.size()) return MMSYSERR_INVALPARAM;
        for (std::size_t i = 0; i < controls.size(); ++i)
            FillControl(controls[i], request.pamxctrl[i]);
        return MMSYSERR_NOERROR;
    }
    case MIXER_GETLINECONTROLSF_ONEBYTYPE: {
        // An unknown line has to be refused before the search, since FindControlOfType takes the
        // index of an input line without testing that there is one.
        if (request.dwLineID != destinationLineId && !SourceIndex(request.dwLineID))
            return MIXERR_INVALLINE;
        auto found = FindControlOfType(request.dwLineID, request.dwControlType);
        if (!found) return MIXERR_INVALCONTROL;
        FillControl(*found, *request.pamxctrl);
        return MMSYSERR_NOERROR;
    }
    case MIXER_GETLINECONTROLSF_ONEBYID: {
        auto found = FindControl(request.dwControlID);
        if (!found) return MIXERR_INVALCONTROL;
        FillControl(*found, *request.pamxctrl);
        // A request by control identifier need not know the line, so the line that owns the
        // control is written back.
        request.dwLineID = OnDestination(*found) ? destinationLineId
                                                  : firstSourceLineId + found->lineIndex;
        return MMSYSERR_NOERROR;
    }
    default:
        return MMSYSERR_INVALFLAG;
    }
}

DWORD pulseSourceMixer::ControlId(const control& which) const {
    switch (which.kind) {
    case controlKind::list: return listControlId;
    case controlKind::meter: return meterControlId;
    case controlKind::mute: return firstLineControlId + 2 * which.lineIndex;
    case controlKind::volume: return firstLineControlId + 2 * which.lineIndex + 1;
    }
    // Reached only by a kind outside the enumeration; no control has the identifier 0.
    return 0;
}

bool pulseSourceMixer::OnDestination(const control& which) {
    return which.kind == controlKind::list || which.kind == controlKind::meter;
}

std::optional<pulseSourceMixer::control> pulseSourceMixer::FindControl(DWORD controlId) const {
    if (controlId == listControlId) return control{controlKind::list, 0};
    if (controlId == meterControlId) return control{controlKind::meter, 0};
    // Identifiers between the meter's and the first line control's name nothing.
    if (controlId < firstLineControlId) return std::nullopt;
    // For 0x107 the distance is 7: 7 / 2 = 3 is the line, and the remainder 1 makes it the volume.
    const DWORD lineIndex = (controlId - firstLineControlId) / 2;
    if (lineIndex >= lines_.size()) return std::nullopt;
    const bool volume = (controlId - firstLineControlId) % 2 == 1;
    return control{volume ? controlKind::volume : controlKind::mute, lineIndex};
}

std::optional<pulseSourceMixer::control> pulseSourceMixer::FindControlOfType(
    DWORD lineId, DWORD controlType) const {
    if (lineId == destinationLineId) {
        if (controlType == MIXERCONTROL_CONTROLTYPE_SINGLESELECT)
            return control{controlKind::list, 0};
        if (controlType == MIXERCONTROL_CONTROLTYPE_PEAKMETER)
            return control{controlKind::meter, 0};
        return std::nullopt;
    }
    // GetLineControls has already refused unknown lines, so the index is there.
    const DWORD index = *SourceIndex(lineId);
    if (controlType == MIXERCONTROL_CONTROLTYPE_MUTE) return control{controlKind::mute, index};
    if (controlType == MIXERCONTROL_CONTROLTYPE_VOLUME)
        return control{controlKind::volume, index};
    return std::nullopt;
}

// 0 stands for a control without items, which is also what a request for it must declare. Code
// that sizes a buffer of values raises it to 1.
DWORD pulseSourceMixer::Items(const control& which) const {
    return which.kind == controlKind::list ? static_cast<DWORD>(lines_.size()) : 0;
}

void pulseSourceMixer::FillControl(const control& which, MIXERCONTROLW& record) const {
    // Whatever the cases below leave out stays zero, such as the lower bounds of list, mute and
    // volume.
    record = MIXERCONTROLW{};
    record.cbStruct = MIXERCONTROLW_SIZE;
    record.dwControlID = ControlId(which);
    const char* name = "";
    switch (which.kind) {
    case controlKind::list:
        record.dwControlType = MIXERCONTROL_CONTROLTYPE_SINGLESELECT;
        // Uniform means that one set of values holds for all channels; multiple means that a set
        // has cMultipleItems entries.
        record.fdwControl = MIXERCONTROL_CONTROLF_UNIFORM | MIXERCONTROL_CONTROLF_MULTIPLE;
        record.cMultipleItems = Items(which);
        // Items count from 0, so three lines give a maximum of 2.
        record.Bounds.dwMaximum = Items(which) - 1;
        name = "Input";
        break;
    case controlKind::meter:
        // One value per channel, no items: fdwControl stays 0.
        record.dwControlType = MIXERCONTROL_CONTROLTYPE_PEAKMETER;
        record.Bounds.lMinimum = peakMeterMinimum;
        record.Bounds.lMaximum = peakMeterMaximum;
        name = "Peak Meter";
        break;
    case controlKind::mute:
        record.dwControlType = MIXERCONTROL_CONTROLTYPE_MUTE;
        record.fdwControl = MIXERCONTROL_CONTROLF_UNIFORM;
        record.Bounds.dwMaximum = 1;
        name = "Mute";
        break;
    case controlKind::volume:
        record.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
        record.fdwControl = MIXERCONTROL_CONTROLF_UNIFORM;
        record.Bounds.dwMaximum = fullVolume;
        // One step for each unit of the scale, so no value in range needs rounding.
        record.Metrics.cSteps = fullVolume;
        name = "Volume";
        break;
    }
    // Each name is short enough for the short-name field too.
    SetName(record.szShortName, name);
    SetName(record.szName, name);
}

// Control values ------------------------------------------------------------

// A request may name any channel count up to the line's, and for the list
// exactly its item count; paDetails then holds channels x items entries
// (channels x 1 for a control without items).
MMRESULT pulseSourceMixer::CheckDetails(const MIXERCONTROLDETAILS& details, control& which) const {
    // which is written only when all tests pass. Every later loop and copy takes its size from the
    // two counts tested here, so this has to run before paDetails is touched.
    auto found = FindControl(details.dwControlID);
    if (!found) return MIXERR_INVALCONTROL;
    if (details.cChannels > channels_) return MMSYSERR_INVALPARAM;
    if (details.cMultipleItems != Items(*found)) return MMSYSERR_INVALPARAM;
    which = *found;
    return MMSYSERR_NOERROR;
}

MMRESULT pulseSourceMixer::GetControlDetails(const MIXERCONTROLDETAILS& details,
                                             DWORD flags) {
    // Any flags other than the list text request are treated as a request for values.
    const bool texts = flags == MIXER_GETCONTROLDETAILSF_LISTTEXT;
    control which{};
    // MMSYSERR_NOERROR is 0, so the condition holds only for an error, which is passed on as it
    // is.
    if (MMRESULT checked = CheckDetails(details, which)) return checked;
    const DWORD items = std::max<DWORD>(1, Items(which));

    if (texts) {
        if (which.kind != controlKind::list) return MIXERR_INVALCONTROL;
        auto* entries = static_cast<MIXERCONTROLDETAILS_LISTTEXTW*>(details.paDetails);
        for (DWORD channel = 0; channel < details.cChannels; ++channel) {
            for (DWORD item = 0; item < items; ++item) {
                // Entries run channel by channel, with the same texts in each: with three items,
                // item 2 of channel 1 is entry 1 * 3 + 2 = 5.
                MIXERCONTROLDETAILS_LISTTEXTW& entry = entries[channel * items + item];
                entry = MIXERCONTROLDETAILS_LISTTEXTW{};
                // The first parameter is the identifier of the input line behind the item, so a
                // caller can go from a list entry to its line.
                entry.dwParam1 = firstSourceLineId + item;
                entry.dwParam2 = lines_[item].componentType;
                SetName(entry.szName, lines_[item].name);
            }
        }
        return MMSYSERR_NOERROR;
    }
    // Peaks differ from channel to channel, so they cannot use the copying below, which gives each
    // channel the same values.
    if (which.kind == controlKind::meter) return ReadMeter(details);

    // The values are read once and copied for each channel. With three items, the entries of
    // channel 1 start at byte 1 * 3 * 4 = 12.
    std::vector<DWORD> values(items);
    if (MMRESULT read = ReadValues(which, values.data())) return read;
    auto* entries = static_cast<std::uint8_t*>(details.paDetails);
    for (DWORD channel = 0; channel < details.cChannels; ++channel)
        std::memcpy(entries + channel * items * sizeof(DWORD), values.data(),
                    items * sizeof(DWORD));
    return MMSYSERR_NOERROR;
}

// values: one per item (one for a control without items).
MMRESULT pulseSourceMixer::ReadValues(const control& which, DWORD* values) const {
    const auto source = sources_.FindSource(sourceName_);
    if (!source) return MMSYSERR_NODRIVER;
    switch (which.kind) {
    case controlKind::meter:
        break;  // read by ReadMeter, without asking the server
    case controlKind::mute:
        values[0] = source->mute ? 1 : 0;
        break;
    case controlKind::volume:
        // A source can be set louder than 100 %; it then reads as 65536, the maximum the control
        // declares.
        values[0] = std::min(source->volume, fullVolume);
        break;
    case controlKind::list:
        // Exactly the active port's item reads 1. The only line of a source without ports has an
        // empty port and reads 1 whatever the server says.
        for (std::size_t item = 0; item < lines_.size(); ++item)
            values[item] = lines_[item].port.empty() || lines_[item].port == source->activePort;
        break;
    }
    return MMSYSERR_NOERROR;
}

MMRESULT pulseSourceMixer::SetControlDetails(const MIXERCONTROLDETAILS& details) {
    control which{};
    if (MMRESULT checked = CheckDetails(details, which)) return checked;
    // The meter can only be read.
    if (which.kind == controlKind::meter) return MIXERR_INVALCONTROL;
    // The controls are uniform: the first channel's entries are the values.
    std::vector<DWORD> values(std::max<DWORD>(1, Items(which)));
    // CheckDetails has matched the item count, so a list of three lines reads three entries, 12
    // bytes. Entries for further channels are ignored.
    std::memcpy(values.data(), details.paDetails, values.size() * sizeof(DWORD));
    return WriteValue(which, values.data());
}

MMRESULT pulseSourceMixer::WriteValue(const control& which, const DWORD* values) {
    std::optional<DWORD> selected;
    if (which.kind == controlKind::list) {
        for (DWORD item = 0; item < lines_.size() && !selected; ++item)
            if (values[item] != 0) selected = item;
        if (!selected) return MIXERR_INVALVALUE;
        // A source without ports has nothing to switch.
        if (lines_[*selected].port.empty()) return MMSYSERR_NOERROR;
    }
    // Looked up afresh because the setters take the index, and a source that went away and came
    // back may have another.
    const auto source = sources_.FindSource(sourceName_);
    if (!source) return MMSYSERR_NODRIVER;
    bool done = false;
    switch (which.kind) {
    case controlKind::meter:
        break;
    case controlKind::mute:
        done = sources_.SetSourceMute(source->index, values[0] != 0);
        break;
    case controlKind::volume:
        // The channel count is the source's present one, not the one kept at opening. Values above
        // 65536 are lowered to it, so the mixer does not raise a source past 100 %.
        done = sources_.SetSourceVolume(source->index, source->channels,
                                        std::min(values[0], fullVolume));
        break;
    case controlKind::list:
        done = sources_.SetSourcePort(source->index, lines_[*selected].port);
        break;
    }
    return done ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

// While the source is recorded the meter shows what the recording gets, and
// needs no stream of its own on the server. Otherwise, the peaks its own
// stream heard since the previous read; a stream that has just started has
// heard nothing yet, and answers silence.
MMRESULT pulseSourceMixer::ReadMeter(const MIXERCONTROLDETAILS& details) {
    if (const std::shared_ptr<pulsePeakHold> recorded = sources_.RecordedPeaks(sourceName_)) {
        // Forgetting the end time along with the stream lets the first read after the capture
        // start a new stream at once, with no restart delay.
        meter_.reset();
        meterEndedAt_.reset();
        ShowPeaks(details, recorded->Take());
        return MMSYSERR_NOERROR;
    }
    const auto now = std::chrono::steady_clock::now();
    // For a stream that ended at 10.0 s, a read at 10.5 s starts nothing, and the first read from
    // 11.0 s on drops it and starts another.
    if (meterEndedAt_ && now - *meterEndedAt_ >= meterRestartDelay) {
        meter_.reset();
        meterEndedAt_.reset();
    }
    if (!meter_ && !meterEndedAt_) {
        // Peaks come in pairs at most, so no more than two channels are asked for; a mono source
        // asks for one.
        const auto heard = static_cast<std::uint8_t>(std::min<DWORD>(channels_, 2));
        meter_ = sources_.StartPeakStream(sourceName_, heard);
    }
    std::array<std::int32_t, 2> peaks{};
    // A stream that could not be started is treated like one that has ended, so failed starts are
    // held to the same delay.
    if (!meter_ || !meter_->TakePeaks(peaks)) {
        // Only the first failure sets the time. If each failed read moved it on, a meter read many
        // times a second would never reach the delay and never restart.
        if (!meterEndedAt_) meterEndedAt_ = now;
        return MMSYSERR_NODRIVER;
    }
    ShowPeaks(details, peaks);
    return MMSYSERR_NOERROR;
}

// Channels past the two heard (a source of more than two) read the last.
void pulseSourceMixer::ShowPeaks(const MIXERCONTROLDETAILS& details,
                                 const std::array<std::int32_t, 2>& peaks) {
    auto* values = static_cast<MIXERCONTROLDETAILS_SIGNED*>(details.paDetails);
    // For four channels the values are peaks 0, 1, 1, 1. CheckDetails has limited cChannels to the
    // line's channels.
    for (DWORD channel = 0; channel < details.cChannels; ++channel)
        values[channel].lValue = peaks[std::min<DWORD>(channel, 1)];
}
