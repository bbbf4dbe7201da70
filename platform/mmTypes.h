#pragma once
// The operating-system vocabulary the engine is written in: scalar types,
// handles, result codes and notification numbers of the wave-in, mixer and
// process services. Written from what the engine relies on; sizes and values
// are the ones its callers pass and test.

#include <cstdint>

using WCHAR = char16_t;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using MMRESULT = std::uint32_t;

// Opaque handles. Each backend maps them onto its own objects; the engine only
// stores, compares with null and passes them back.
struct HWAVEIN__;
using HWAVEIN = HWAVEIN__*;
struct HMIXER__;
using HMIXER = HMIXER__*;

// Result codes.
inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_ERROR = 1;
inline constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
inline constexpr MMRESULT MMSYSERR_NOTENABLED = 3;
inline constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
inline constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
inline constexpr MMRESULT MMSYSERR_NODRIVER = 6;
inline constexpr MMRESULT MMSYSERR_NOMEM = 7;
inline constexpr MMRESULT MMSYSERR_NOTSUPPORTED = 8;
inline constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
inline constexpr MMRESULT WAVERR_BADFORMAT = 32;  // the device cannot record that format
inline constexpr MMRESULT WAVERR_STILLPLAYING = 33;
inline constexpr MMRESULT WAVERR_UNPREPARED = 34;
inline constexpr MMRESULT MIXERR_INVALLINE = 1024;
inline constexpr MMRESULT MIXERR_INVALCONTROL = 1025;
inline constexpr MMRESULT MIXERR_INVALVALUE = 1026;

// Thread messages.
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT MM_WIM_OPEN = 0x3BE;   // 958
inline constexpr UINT MM_WIM_CLOSE = 0x3BF;  // 959
inline constexpr UINT MM_WIM_DATA = 0x3C0;   // 960

struct MSG {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
