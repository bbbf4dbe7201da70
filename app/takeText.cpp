/*
 * Words a take's figures, bit rate, losses and warnings for display, and reads a typed volume. The
 * functions keep no state, so they can be called in any order. TakeFiguresText builds on SizeText;
 * BitRateNote builds on RecordedBitRate, which picks a rate table by sample rate and lets Nearest
 * search it.
 */
#include "app/takeText.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

QString SizeText(std::uint64_t bytes) {
    if (bytes < 1000000)
        return QStringLiteral("%1 kB").arg(bytes / 1000);
    // One decimal without floating point: 11,690,000 bytes are 116 tenths, printed as 116 / 10 =
    // 11 and 116 % 10 = 6.
    const std::uint64_t tenths = bytes / 100000;
    return QStringLiteral("%1.%2 MB").arg(tenths / 10).arg(tenths % 10);
}

QString TakeFiguresText(const recordingControl::takeProgress& progress,
                        std::optional<std::int32_t> recordedKbps) {
    using namespace std::chrono;
    // A negative elapsed time counts as 0. The cast spells out std::chrono::seconds because the
    // variable being declared already hides the shorter name.
    const auto seconds =
        std::max<long long>(duration_cast<std::chrono::seconds>(progress.elapsed).count(), 0);
    // 7,325 s give 2 h, 122 % 60 = 2 min and 5 s: "02:02:05". The width of 2 is a minimum, so 100
    // hours print whole.
    QString text = QStringLiteral("%1:%2:%3 \u00b7 %4")
                       .arg(seconds / 3600, 2, 10, QChar(u'0'))
                       .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
                       .arg(seconds % 60, 2, 10, QChar(u'0'))
                       .arg(SizeText(progress.bytes));
    if (recordedKbps)
        text += QStringLiteral(" \u00b7 %1 kbps").arg(*recordedKbps);
    if (progress.paused)
        text += QStringLiteral(" \u00b7 paused");
    return text;
}

namespace {
// The bit rates of an MP3 frame header, by the family of the sample rate.
constexpr std::int32_t mpeg1Rates[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
// Ascending, as the tables must stay: Nearest settles ties by order.
constexpr std::int32_t mpeg2Rates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
constexpr std::int32_t mpeg25Rates[] = {8, 16, 24, 32, 40, 48, 56, 64};

template <std::size_t size>
std::int32_t Nearest(const std::int32_t (&rates)[size], std::int32_t wanted) {
    std::int32_t nearest = rates[0];
    // The strict comparison keeps the earlier rate on a tie: 144 is 16 away from both 128 and 160,
    // and 128 stays.
    for (const std::int32_t rate : rates)
        if (std::abs(rate - wanted) < std::abs(nearest - wanted))
            nearest = rate;
    return nearest;
}
}  // namespace

// A listed rate beyond the table lands on its end: 320 kbps gives 160 at 22050 Hz and 64 at 8000
// Hz.
std::int32_t RecordedBitRate(std::int32_t listed, std::int32_t sampleRate) {
    if (sampleRate >= 32000)
        return Nearest(mpeg1Rates, listed);
    if (sampleRate >= 16000)
        return Nearest(mpeg2Rates, listed);
    return Nearest(mpeg25Rates, listed);
}

QString BitRateNote(std::int32_t listed, std::int32_t sampleRate) {
    const std::int32_t recorded = RecordedBitRate(listed, sampleRate);
    return recorded == listed ? QString() : QStringLiteral("records at %1 kbps").arg(recorded);
}

std::optional<std::int32_t> WholeVolume(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    // Refuses signs and points before the conversion sees them, so "+5" and "5.0" give nothing.
    for (const QChar character : digits)
        if (character < u'0' || character > u'9')
            return std::nullopt;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok);
    // ok is false when the digits overflow 64 bits. Leading zeros pass: "007" is 7.
    if (!ok || value > 100)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

QString LostSoundText(std::chrono::milliseconds lost) {
    if (lost <= std::chrono::milliseconds::zero())
        return {};
    // At least one tenth, so a loss of 40 ms reads "0.1 s" and not "0.0 s"; 2,480 ms read "2.4 s".
    const std::int64_t tenths = std::max<std::int64_t>(1, lost.count() / 100);
    return QStringLiteral("%1.%2 s of sound were lost: the file could not be written fast enough")
        .arg(tenths / 10)
        .arg(tenths % 10);
}

QString WarningText(levelWatch::warning warning, const QString& lineName) {
    switch (warning) {
    case levelWatch::warning::silence:
        return QStringLiteral("No sound from %1: check the input and the volume").arg(lineName);
    case levelWatch::warning::clipping:
        return QStringLiteral("The input is clipping: lower the volume");
    case levelWatch::warning::none:
        break;
    }
    return QString();
}

QString CallWarningText(const callLevelWatch::finding& finding) {
    // Any side other than the microphone is worded as the speakers.
    const bool microphone = finding.which == callLevelWatch::side::microphone;
    switch (finding.warning) {
    case levelWatch::warning::silence:
        return microphone ? QStringLiteral("No sound from the microphone: check the input and the volume")
                          : QStringLiteral("No sound from the speakers");
    case levelWatch::warning::clipping:
        return microphone ? QStringLiteral("The microphone is clipping: lower the volume")
                          : QStringLiteral("The speakers are clipping: lower what they play");
    case levelWatch::warning::none:
        break;
    }
    return QString();
}
