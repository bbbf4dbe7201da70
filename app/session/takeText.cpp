/*
 * Builds the words shown for a take: its running figures, the state of its input and disk, and its
 * level warnings. The functions keep no state between calls and work on their arguments alone.
 * Small formatters for size, clock time and duration come first, and the longer texts are put
 * together from them. Where there is nothing to say the result is an empty string, which a caller
 * can test for.
 */
#include "app/session/takeText.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "app/session/printableName.h"

// Integer division does the cutting: 999,999 bytes give "999 kB", and 11,650,000 bytes give 116
// tenths, shown as "11.6 MB".
QString SizeText(std::uint64_t bytes) {
    if (bytes < 1000000)
        return QStringLiteral("%1 kB").arg(bytes / 1000);
    const std::uint64_t tenths = bytes / 100000;
    return QStringLiteral("%1.%2 MB").arg(tenths / 10).arg(tenths % 10);
}

QString ClockText(std::chrono::steady_clock::duration time) {
    // A negative time counts as zero, so no minus sign gets into the fields.
    const auto seconds = std::max<long long>(std::chrono::duration_cast<std::chrono::seconds>(time).count(), 0);
    // The width of 2 is a minimum: 725 s gives "00:12:05", while 360,000 s gives "100:00:00".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

QString DurationText(std::chrono::milliseconds time) {
    // Working in whole tenths does the cutting once for all the branches: 12,340 ms become 123
    // tenths and 12 seconds. A negative time counts as zero.
    const long long tenths = std::max<long long>(time.count() / 100, 0);
    const long long seconds = tenths / 10;
    if (seconds >= 3600)
        return QCoreApplication::translate("takeText", "%1 h %2 min").arg(seconds / 3600).arg(seconds / 60 % 60);
    if (seconds >= 60)
        return QCoreApplication::translate("takeText", "%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
    // 4,050 ms are 40 tenths and read "4 s"; 340 ms go on to the last line and read "0.3 s".
    if (seconds >= 10 || tenths % 10 == 0)
        return QCoreApplication::translate("takeText", "%1 s").arg(seconds);
    return QCoreApplication::translate("takeText", "%1.%2 s").arg(seconds).arg(tenths % 10);
}

namespace {
constexpr std::chrono::minutes diskFigureFrom{60};
constexpr std::chrono::minutes diskWarningFrom{10};

// Hours need no case here, as both callers pass less than 60 minutes. Minutes are cut: 119 s read
// "1 min".
QString RoomText(std::chrono::seconds left) {
    if (left < std::chrono::minutes(1))
        return QCoreApplication::translate("takeText", "%1 s").arg(left.count());
    return QCoreApplication::translate("takeText", "%1 min").arg(std::chrono::duration_cast<std::chrono::minutes>(left).count());
}

// Anything there is shows, however short: a tenth of a second at least.
QString AtLeastATenth(std::chrono::milliseconds time) {
    // Without the floor a gap of 40 ms would read "0 s", as if there were none.
    return DurationText(std::max(time, std::chrono::milliseconds(100)));
}

QString MarksText(int marks) {
    if (marks == 1)
        return QCoreApplication::translate("takeText", "1 mark");
    return QCoreApplication::translate("takeText", "%1 marks").arg(marks);
}

// Each part brings its own leading separator, so the result can be appended to the figures as it
// is, and a take with nothing to report adds nothing.
QString HealthText(const recordingControl::takeProgress& progress) {
    QString text;
    // The last arg fills the lowest marker still open. For one gap that is %1; for several, the
    // count has already taken %1, so the time goes to %2: 3 gaps of 4,000 ms in all read "3 gaps
    // (4 s)".
    if (progress.gaps > 0)
        text += QStringLiteral(" \u00b7 ") +
                (progress.gaps == 1 ? QCoreApplication::translate("takeText", "1 gap (%1)")
                                    : QCoreApplication::translate("takeText", "%1 gaps (%2)").arg(progress.gaps))
                    .arg(AtLeastATenth(progress.gapTime));
    if (progress.clipped > std::chrono::milliseconds::zero())
        text += QStringLiteral(" \u00b7 ") + QCoreApplication::translate("takeText", "clipped %1").arg(AtLeastATenth(progress.clipped));
    if (progress.echoCancelled)
        text += QStringLiteral(" \u00b7 ") + QCoreApplication::translate("takeText", "echo cancelled");
    if (progress.noiseReduced)
        text += QStringLiteral(" \u00b7 ") + QCoreApplication::translate("takeText", "noise reduced");
    return text;
}
}  // namespace

QString TakeFiguresText(const recordingControl::takeProgress& progress,
                        std::optional<std::int32_t> recordedKbps) {
    QString text = ClockText(progress.elapsed) + QStringLiteral(" \u00b7 ") + SizeText(progress.bytes);
    // This tests whether a rate was passed, not its value, so a rate of 0 would still be shown.
    if (recordedKbps)
        text += QStringLiteral(" \u00b7 ") + QCoreApplication::translate("takeText", "%1 kbps").arg(*recordedKbps);
    if (progress.paused)
        text += QStringLiteral(" \u00b7 ") + QCoreApplication::translate("takeText", "paused");
    if (!progress.ended && progress.diskLeft && *progress.diskLeft < diskFigureFrom)
        text += QStringLiteral(" \u00b7 ") + QCoreApplication::translate("takeText", "%1 left on disk").arg(RoomText(*progress.diskLeft));
    if (progress.ended)
        text += HealthText(progress);
    // While recording too, so a mark is seen to land.
    if (progress.marks > 0)
        text += QStringLiteral(" \u00b7 ") + MarksText(progress.marks);
    return text;
}

// The order of the tests decides: an ended take says nothing, and a source that is away now
// outranks an earlier return, should both be set.
QString InputText(const recordingControl::takeProgress& progress, const QString& deviceName) {
    if (progress.ended)
        return QString();
    // Both texts go in through one arg call, which replaces the markers in a single pass, so a
    // device name holding "%1" is not taken for a marker.
    if (progress.inputLostAt)
        return QCoreApplication::translate("takeText", "Input lost at %1: waiting for %2 to come back")
            .arg(ClockText(*progress.inputLostAt), PrintableName(deviceName));
    if (!progress.inputBackAfter)
        return QString();
    const QString away = DurationText(*progress.inputBackAfter);
    // A pause's stretch is no part of the file, silence or not.
    if (progress.absencePaused && !progress.absenceRecorded)
        return QCoreApplication::translate("takeText", "Input back after %1; the gap lies in the pause, which the file leaves out")
            .arg(away);
    if (progress.absencePaused)
        return QCoreApplication::translate("takeText", "Input back after %1; the gap is kept as silence where the take was not paused")
            .arg(away);
    return QCoreApplication::translate("takeText", "Input back after %1; the gap is kept as silence").arg(away);
}

QString DiskWarningText(const recordingControl::takeProgress& progress) {
    if (progress.ended || !progress.diskLeft || *progress.diskLeft >= diskWarningFrom)
        return QString();
    return QCoreApplication::translate("takeText", "The disk is nearly full: %1 left").arg(RoomText(*progress.diskLeft));
}

QString BitRateNote(std::int32_t listed, std::int32_t sampleRate) {
    const std::int32_t recorded = RecordedBitRate(listed, sampleRate);
    return recorded == listed ? QString() : QCoreApplication::translate("takeText", "records at %1 kbps").arg(recorded);
}

std::optional<std::int32_t> WholeVolume(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    // toULongLong alone would also take a sign, as in "+5"; this loop keeps to the ten ASCII
    // digits.
    for (const QChar character : digits)
        if (character < u'0' || character > u'9')
            return std::nullopt;
    bool ok = false;
    // A number too large for 64 bits clears ok, so it is refused and does not wrap into the range.
    // Leading zeros pass: "007" gives 7.
    const qulonglong value = digits.toULongLong(&ok);
    if (!ok || value > 100)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

QString LostSoundText(std::chrono::milliseconds lost) {
    if (lost <= std::chrono::milliseconds::zero())
        return {};
    // A loss under a tenth still reads "0.1 s", while 2,470 ms give 24 tenths, "2.4 s". Unlike in
    // DurationText, a whole number keeps its nought: 2,000 ms read "2.0 s".
    const std::int64_t tenths = std::max<std::int64_t>(1, lost.count() / 100);
    return QCoreApplication::translate("takeText", "%1.%2 s of sound were lost: the file could not be written fast enough")
        .arg(tenths / 10)
        .arg(tenths % 10);
}

QString FileAgainText(const recordingControl::takeProgress& progress) {
    if (progress.fileWrittenAgain == 0)
        return {};
    return QCoreApplication::translate("takeText",
                                       "The file was removed during the take: it was written again with everything recorded");
}

QString WarningText(levelWatch::warning warning, const QString& lineName) {
    // With no default label, a compiler that checks switches over enumerations can point out an
    // enumerator added later and not handled here.
    switch (warning) {
    case levelWatch::warning::silence:
        return QCoreApplication::translate("takeText", "No sound from %1: check the input and the volume").arg(lineName);
    case levelWatch::warning::clipping:
        return QCoreApplication::translate("takeText", "The input is clipping: lower the volume");
    case levelWatch::warning::none:
        break;
    }
    return QString();
}

QString ProgramWarningText(levelWatch::warning warning, const QString& program) {
    switch (warning) {
    case levelWatch::warning::silence:
        return QCoreApplication::translate("takeText", "No sound from %1").arg(program);
    case levelWatch::warning::clipping:
        return QCoreApplication::translate("takeText", "%1 is clipping: lower what it plays").arg(program);
    case levelWatch::warning::none:
        break;
    }
    return QString();
}

QString CallWarningText(const callLevelWatch::finding& finding, const QString& program) {
    const bool microphone = finding.which == callLevelWatch::side::microphone;
    // The program's name takes the place of the speakers only; a finding about the microphone
    // keeps its own wording even when a program is given.
    if (!microphone && !program.isEmpty())
        return ProgramWarningText(finding.warning, program);
    switch (finding.warning) {
    case levelWatch::warning::silence:
        return microphone ? QCoreApplication::translate("takeText", "No sound from the microphone: check the input and the volume")
                          : QCoreApplication::translate("takeText", "No sound from the speakers");
    case levelWatch::warning::clipping:
        return microphone ? QCoreApplication::translate("takeText", "The microphone is clipping: lower the volume")
                          : QCoreApplication::translate("takeText", "The speakers are clipping: lower what they play");
    case levelWatch::warning::none:
        break;
    }
    return QString();
}
