#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mixer.h"
#include "platform/pulse/IPulseSources.h"

// The mixer of one source, as the mixer services present it: a wave-in
// destination whose source lines are the source's ports (or one line named
// after the source when it has none). Each line has a mute and a volume
// control, both the source's own (0 to 65536, uniform); the destination has
// one single-select list whose items are the lines, and selecting an item
// makes its port the active one. The lines are those the source had when
// the mixer was opened; values are read from and written to the server at
// the moment they are asked for.
//
// The destination also has the peak meter (platform/mixer.h). It hears the
// source through a peak stream of its own, started by the first read of the
// meter and ended with this mixer, so opening a mixer to set it up starts
// nothing. Reads never wait for the server: the first answers silence, and
// once the source or the server has gone they answer MMSYSERR_NODRIVER; a
// second later the next read starts a fresh stream, which hears the source
// again if it has come back. While a capture records the source the meter
// reads the peaks of what that capture records instead, and its own stream
// is ended until the capture ends: a muted or starved recording shows as it
// sounds in the file, and the server runs one stream, not two.
//
// Requests come as the front of the mixer services passes them (see
// IMixerService.h); what depends on this mixer's lines and controls is
// checked here, and nothing is written past the entries a request declares.
class pulseSourceMixer {
public:
    pulseSourceMixer(UINT mixerId, const pulseSource& source, IPulseSources& sources);

    MMRESULT GetLineInfo(MIXERLINEW& line, DWORD flags) const;
    MMRESULT GetLineControls(MIXERLINECONTROLSW& request, DWORD flags) const;
    // Not const: a meter read starts or ends the peak stream. Requests come
    // from one thread at a time (IMixerService.h).
    MMRESULT GetControlDetails(const MIXERCONTROLDETAILS& details, DWORD flags);
    MMRESULT SetControlDetails(const MIXERCONTROLDETAILS& details);

private:
    struct inputLine {
        std::u16string name;       // unique among the mixer's lines
        std::u16string shortName;  // the same, to the short name's size
        std::string description;   // the server's text for it
        std::string port;  // empty for a source without ports
        DWORD componentType;
        DWORD state;  // MIXERLINE_LINEF_* besides SOURCE
    };
    enum class controlKind { list, meter, mute, volume };
    struct control {
        controlKind kind;
        DWORD lineIndex;  // of the input line; unused for the destination's
    };

    static constexpr DWORD destinationLineId = 0;
    static constexpr DWORD firstSourceLineId = 0x10000;
    static constexpr DWORD listControlId = 1;
    static constexpr DWORD meterControlId = 2;
    // How long reads of a meter whose stream has ended answer so, before one
    // starts the stream again: a missing source is not asked after more
    // often than this.
    static constexpr std::chrono::seconds meterRestartDelay{1};
    static constexpr DWORD firstLineControlId = 0x100;

    void NameLines();
    void FillDestination(MIXERLINEW& line) const;
    void FillSource(DWORD index, MIXERLINEW& line) const;
    void FillLine(DWORD lineId, MIXERLINEW& line) const;
    void FillControl(const control& which, MIXERCONTROLW& record) const;
    // The input line of a line identifier, or nothing (the destination too).
    std::optional<DWORD> SourceIndex(DWORD lineId) const;
    static bool OnDestination(const control& which);
    std::optional<control> FindControl(DWORD controlId) const;
    std::optional<control> FindControlOfType(DWORD lineId, DWORD controlType) const;
    DWORD ControlId(const control& which) const;
    DWORD Items(const control& which) const;
    MMRESULT CheckDetails(const MIXERCONTROLDETAILS& details, control& which) const;
    MMRESULT ReadValues(const control& which, DWORD* values) const;
    MMRESULT ReadMeter(const MIXERCONTROLDETAILS& details);
    static void ShowPeaks(const MIXERCONTROLDETAILS& details,
                          const std::array<std::int32_t, 2>& peaks);
    MMRESULT WriteValue(const control& which, const DWORD* values);

    UINT mixerId_;
    std::string sourceName_;
    std::string description_;
    DWORD channels_;
    std::vector<inputLine> lines_;
    IPulseSources& sources_;
    std::unique_ptr<IPulsePeakStream> meter_;
    std::optional<std::chrono::steady_clock::time_point> meterEndedAt_;
};
