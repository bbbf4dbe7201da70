#pragma once
#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

#include "monitor/callLevelWatch.h"
#include "monitor/levelWatch.h"
#include "recording/recordingControl.h"

// The texts the dialog makes of a take and of what the user typed for it.

// Decimal units: "11.6 MB" from a megabyte on, "480 kB" below it, where a
// take at a low bit rate spends its first minutes. Cut rather than rounded,
// so the figure never runs ahead of the file.
QString SizeText(std::uint64_t bytes);

// "00:12:05 · 11.6 MB": whole seconds, cut like the size; the hours go on
// past 99. With a bit rate: "00:12:05 · 11.6 MB · 192 kbps"; a paused take
// adds " · paused".
QString TakeFiguresText(const recordingControl::takeProgress& progress,
                        std::optional<std::int32_t> recordedKbps = std::nullopt);

// The bit rate (kbps) an MP3 stream really carries when asked for listed
// kbps at sampleRate Hz: the nearest that MPEG allows at that rate (the
// lower of two as near), as the encoder chooses it.
std::int32_t RecordedBitRate(std::int32_t listed, std::int32_t sampleRate);
// "records at 192 kbps" when the rate recorded differs from the listed
// one; empty when they agree.
QString BitRateNote(std::int32_t listed, std::int32_t sampleRate);

// "2.4 s of sound were lost: the file could not be written fast enough",
// to a tenth of a second, cut; empty when nothing was lost.
QString LostSoundText(std::chrono::milliseconds lost);

// The volume as typed: a whole number from 0 to 100, ASCII digits only,
// white space around them allowed; nothing for any other text.
std::optional<std::int32_t> WholeVolume(const QString& text);

// The warning of a take recording lineName, as the dialog's status strip and
// the command line's take say it; empty for none.
QString WarningText(levelWatch::warning warning, const QString& lineName);
// The warning of a call's take, naming the side it is about: "No sound from
// the microphone: check the input and the volume", "No sound from the
// speakers" (whose level is what they play, not the Volume box's), and
// likewise for clipping; empty for none.
QString CallWarningText(const callLevelWatch::finding& finding);
