#pragma once
#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

#include "encoding/mpegBitRate.h"
#include "monitor/callLevelWatch.h"
#include "monitor/levelWatch.h"
#include "recording/recordingControl.h"

// The texts the dialog makes of a take and of what the user typed for it.

// Decimal units: "11.6 MB" from a megabyte on, "480 kB" below it, where a
// take at a low bit rate spends its first minutes. Cut rather than rounded,
// so the figure never runs ahead of the file.
QString SizeText(std::uint64_t bytes);

// "00:12:05": whole seconds, cut; the hours go on past 99.
QString ClockText(std::chrono::steady_clock::duration time);

// "4 s", "0.3 s", "12 s", "3 min 20 s", "1 h 5 min": tenths below ten
// seconds where they are not nought, cut like every figure here.
QString DurationText(std::chrono::milliseconds time);

// "00:12:05 · 11.6 MB": the time as ClockText, the size cut. With a bit
// rate: "00:12:05 · 11.6 MB · 192 kbps"; a paused take adds " · paused".
// While recording, with less than an hour of room on the disk: " · 41 min
// left on disk". Once the take has ended, its health where it was not
// clean: " · 1 gap (4 s) · clipped 0.3 s". A take with marks ends with
// them, while recording too: " · 3 marks" (" · 1 mark").
QString TakeFiguresText(const recordingControl::takeProgress& progress,
                        std::optional<std::int32_t> recordedKbps = std::nullopt);

// "records at 192 kbps" when the rate recorded differs from the listed
// one; empty when they agree.
QString BitRateNote(std::int32_t listed, std::int32_t sampleRate);

// While the take's source is away: "Input lost at 00:12:05: waiting for
// UsbMic to come back", deviceName for UsbMic; once it is back: "Input back
// after 4 s; the gap is kept as silence"; empty otherwise.
QString InputText(const recordingControl::takeProgress& progress, const QString& deviceName);

// With less than ten minutes of room on the disk while recording: "The disk
// is nearly full: 8 min left"; empty otherwise.
QString DiskWarningText(const recordingControl::takeProgress& progress);

// "2.4 s of sound were lost: the file could not be written fast enough",
// to a tenth of a second, cut; empty when nothing was lost.
QString LostSoundText(std::chrono::milliseconds lost);

// Once the take's file was removed under it and written again at its path:
// "The file was removed during the take: it was written again with
// everything recorded"; empty otherwise.
QString FileAgainText(const recordingControl::takeProgress& progress);

// The volume as typed: a whole number from 0 to 100, ASCII digits only,
// white space around them allowed; nothing for any other text.
std::optional<std::int32_t> WholeVolume(const QString& text);

// The warning of a take recording lineName, as the dialog's status strip and
// the command line's take say it; empty for none.
QString WarningText(levelWatch::warning warning, const QString& lineName);
// The warning of a take recording one program, program by name: "No sound
// from Firefox", "Firefox is clipping: lower what it plays" (its level is
// what it plays, which no box here sets); empty for none.
QString ProgramWarningText(levelWatch::warning warning, const QString& program);
// The warning of a call's take, naming the side it is about: "No sound from
// the microphone: check the input and the volume", "No sound from the
// speakers" (whose level is what they play, not the Volume box's), and
// likewise for clipping; with a program in place of the speakers, that
// program's warning; empty for none.
QString CallWarningText(const callLevelWatch::finding& finding, const QString& program);
