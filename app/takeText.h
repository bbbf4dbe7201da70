#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "monitor/levelWatch.h"
#include "recording/recordingControl.h"

// The texts the dialog makes of a take and of what the user typed for it.

// Decimal units: "11.6 MB" from a megabyte on, "480 kB" below it, where a
// take at a low bit rate spends its first minutes. Cut rather than rounded,
// so the figure never runs ahead of the file.
QString SizeText(std::uint64_t bytes);

// "00:12:05 · 11.6 MB": whole seconds, cut like the size; the hours go on
// past 99. A paused take adds " · paused".
QString TakeFiguresText(const recordingControl::takeProgress& progress);

// The volume as typed: a whole number from 0 to 100, ASCII digits only,
// white space around them allowed; nothing for any other text.
std::optional<std::int32_t> WholeVolume(const QString& text);

// The warning of a take recording lineName, as the dialog's status strip and
// the command line's take say it; empty for none.
QString WarningText(levelWatch::warning warning, const QString& lineName);
