#include "app/takeText.h"

#include <algorithm>
#include <chrono>

QString SizeText(std::uint64_t bytes) {
    if (bytes < 1000000)
        return QStringLiteral("%1 kB").arg(bytes / 1000);
    const std::uint64_t tenths = bytes / 100000;
    return QStringLiteral("%1.%2 MB").arg(tenths / 10).arg(tenths % 10);
}

QString TakeFiguresText(const recordingControl::takeProgress& progress) {
    using namespace std::chrono;
    const auto seconds =
        std::max<long long>(duration_cast<std::chrono::seconds>(progress.elapsed).count(), 0);
    return QStringLiteral("%1:%2:%3 \u00b7 %4")
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'))
        .arg(SizeText(progress.bytes)) +
           (progress.paused ? QStringLiteral(" \u00b7 paused") : QString());
}

std::optional<std::int32_t> WholeVolume(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar character : digits)
        if (character < u'0' || character > u'9')
            return std::nullopt;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok);
    if (!ok || value > 100)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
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
