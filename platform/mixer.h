#pragma once
// Mixer services: the lines and controls of the mixer that belongs to a
// wave-in device. Every function checks the caller's arguments (mixer.cpp)
// and then asks the process-wide mixer backend installed in platformServices
// (IMixerService.h says what each backend may assume and must check).
// Callers put the record sizes below in the records' size members; other
// sizes, null records or arrays, no channels and entry sizes other than the
// query's are refused with MMSYSERR_INVALPARAM, unknown queries with
// MMSYSERR_INVALFLAG, a null handle with MMSYSERR_INVALHANDLE.

#include "platform/mmTypes.h"

inline constexpr DWORD MIXER_OBJECTF_WAVEIN = 0x20000000;

inline constexpr DWORD MIXER_GETLINEINFOF_DESTINATION = 0;
inline constexpr DWORD MIXER_GETLINEINFOF_SOURCE = 1;
inline constexpr DWORD MIXER_GETLINEINFOF_LINEID = 2;
inline constexpr DWORD MIXER_GETLINEINFOF_COMPONENTTYPE = 3;

inline constexpr DWORD MIXER_GETLINECONTROLSF_ALL = 0;
inline constexpr DWORD MIXER_GETLINECONTROLSF_ONEBYID = 1;
inline constexpr DWORD MIXER_GETLINECONTROLSF_ONEBYTYPE = 2;

inline constexpr DWORD MIXER_GETCONTROLDETAILSF_VALUE = 0;
inline constexpr DWORD MIXER_GETCONTROLDETAILSF_LISTTEXT = 1;
inline constexpr DWORD MIXER_SETCONTROLDETAILSF_VALUE = 0;

inline constexpr DWORD MIXERLINE_LINEF_ACTIVE = 0x00000001;
inline constexpr DWORD MIXERLINE_LINEF_DISCONNECTED = 0x00008000;
inline constexpr DWORD MIXERLINE_LINEF_SOURCE = 0x80000000;

inline constexpr DWORD MIXERLINE_COMPONENTTYPE_DST_WAVEIN = 7;
inline constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_UNDEFINED = 0x1000;
inline constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_DIGITAL = 0x1001;
inline constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_LINE = 0x1002;
inline constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE = 0x1003;
inline constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER = 0x1004;
inline constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC = 0x1005;
inline constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT = 0x1008;
inline constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_AUXILIARY = 0x1009;
inline constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_ANALOG = 0x100A;

inline constexpr DWORD MIXERCONTROL_CONTROLF_UNIFORM = 0x00000001;
inline constexpr DWORD MIXERCONTROL_CONTROLF_MULTIPLE = 0x00000002;
inline constexpr DWORD MIXERCONTROL_CONTROLF_DISABLED = 0x80000000;

inline constexpr DWORD MIXERCONTROL_CT_CLASS_MASK = 0xF0000000;
inline constexpr DWORD MIXERCONTROL_CT_CLASS_METER = 0x10000000;
inline constexpr DWORD MIXERCONTROL_CT_CLASS_SWITCH = 0x20000000;
inline constexpr DWORD MIXERCONTROL_CT_CLASS_FADER = 0x50000000;
inline constexpr DWORD MIXERCONTROL_CT_CLASS_LIST = 0x70000000;

inline constexpr DWORD MIXERCONTROL_CONTROLTYPE_MUTE = 0x20010002;
inline constexpr DWORD MIXERCONTROL_CONTROLTYPE_VOLUME = 0x50030001;
inline constexpr DWORD MIXERCONTROL_CONTROLTYPE_SINGLESELECT = 0x70010000;
inline constexpr DWORD MIXERCONTROL_CONTROLTYPE_MUX = 0x70010001;
inline constexpr DWORD MIXERCONTROL_CONTROLTYPE_MULTIPLESELECT = 0x71010000;
inline constexpr DWORD MIXERCONTROL_CONTROLTYPE_MIXER = 0x71010001;

// The input level meter: a polled meter of signed values.
//
// What a backend serves, if it has a meter at all: one control of this type
// on the wave-in destination, listed among that line's controls, with one
// value per channel of the destination (not uniform, no items: fdwControl 0,
// cMultipleItems 0) and Bounds.lMinimum -32768, Bounds.lMaximum 32767, the
// range meters of this platform report in. Reading it (mixerGetControlDetailsW
// with MIXER_GETCONTROLDETAILSF_VALUE, cMultipleItems 0, entries of
// MIXERCONTROLDETAILS_SIGNED, at most the destination's channels, fewer
// meaning the first ones) gives for each channel the largest magnitude of
// the sound the device heard since the previous read of this meter on that
// mixer, 0 (silence) to 32767 (full scale, a sample of -32768 included). The
// first read covers at most the last second. Reading never waits for a
// server and never fails for want of sound: a meter that is still starting,
// or hears nothing, reads 0. Hearing does not need a capture running. A meter
// cannot be written (MIXERR_INVALCONTROL). A backend without a meter answers
// MIXERR_INVALCONTROL when asked for this type.
inline constexpr DWORD MIXERCONTROL_CONTROLTYPE_PEAKMETER = 0x10020001;
inline constexpr LONG peakMeterMinimum = -32768;
inline constexpr LONG peakMeterMaximum = 32767;

struct MIXERLINEW {
    DWORD cbStruct;
    DWORD dwDestination;
    DWORD dwSource;
    DWORD dwLineID;
    DWORD fdwLine;
    DWORD dwUser;
    DWORD dwComponentType;
    DWORD cChannels;
    DWORD cConnections;
    DWORD cControls;
    WCHAR szShortName[16];
    WCHAR szName[64];
    struct {
        DWORD dwType;
        DWORD dwDeviceID;
        WORD wMid;
        WORD wPid;
        DWORD vDriverVersion;
        WCHAR szPname[32];
    } Target;
};
static_assert(sizeof(MIXERLINEW) == 280);
inline constexpr DWORD MIXERLINEW_SIZE = 280;

struct MIXERCONTROLW {
    DWORD cbStruct;
    DWORD dwControlID;
    DWORD dwControlType;
    DWORD fdwControl;
    DWORD cMultipleItems;
    WCHAR szShortName[16];
    WCHAR szName[64];
    union {
        struct {
            LONG lMinimum;
            LONG lMaximum;
        };
        struct {
            DWORD dwMinimum;
            DWORD dwMaximum;
        };
        DWORD dwReserved[6];
    } Bounds;
    union {
        DWORD cSteps;
        DWORD cbCustomData;
        DWORD dwReserved[6];
    } Metrics;
};
static_assert(sizeof(MIXERCONTROLW) == 228);
inline constexpr DWORD MIXERCONTROLW_SIZE = 228;

struct MIXERLINECONTROLSW {
    DWORD cbStruct;
    DWORD dwLineID;
    union {
        DWORD dwControlID;
        DWORD dwControlType;
    };
    DWORD cControls;  // with ONEBYTYPE: 1; with ALL: the line's cControls
    DWORD cbmxctrl;   // MIXERCONTROLW_SIZE
    MIXERCONTROLW* pamxctrl;
};
// As with WAVEHDR: the 32-bit size callers pass and backends check.
inline constexpr DWORD MIXERLINECONTROLSW_SIZE = 24;

struct MIXERCONTROLDETAILS {
    DWORD cbStruct;
    DWORD dwControlID;
    DWORD cChannels;
    DWORD cMultipleItems;
    DWORD cbDetails;
    void* paDetails;  // cChannels x max(1, cMultipleItems) entries of cbDetails bytes
};
inline constexpr DWORD MIXERCONTROLDETAILS_SIZE = 24;

struct MIXERCONTROLDETAILS_LISTTEXTW {
    DWORD dwParam1;
    DWORD dwParam2;
    WCHAR szName[64];
};
static_assert(sizeof(MIXERCONTROLDETAILS_LISTTEXTW) == 136);

struct MIXERCONTROLDETAILS_BOOLEAN {
    LONG fValue;
};
static_assert(sizeof(MIXERCONTROLDETAILS_BOOLEAN) == 4);

struct MIXERCONTROLDETAILS_UNSIGNED {
    DWORD dwValue;
};
static_assert(sizeof(MIXERCONTROLDETAILS_UNSIGNED) == 4);

// One value of a meter.
struct MIXERCONTROLDETAILS_SIGNED {
    LONG lValue;
};
static_assert(sizeof(MIXERCONTROLDETAILS_SIGNED) == 4);

MMRESULT mixerOpen(HMIXER* handle, UINT mixerId, DWORD_PTR callback, DWORD_PTR instance,
                   DWORD flags);
MMRESULT mixerGetLineInfoW(HMIXER handle, MIXERLINEW* line, DWORD flags);
MMRESULT mixerGetLineControlsW(HMIXER handle, MIXERLINECONTROLSW* request, DWORD flags);
MMRESULT mixerGetControlDetailsW(HMIXER handle, MIXERCONTROLDETAILS* details, DWORD flags);
MMRESULT mixerSetControlDetails(HMIXER handle, MIXERCONTROLDETAILS* details, DWORD flags);
MMRESULT mixerClose(HMIXER handle);
