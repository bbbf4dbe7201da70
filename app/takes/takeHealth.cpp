/*
 * Collects a short phrase for each condition that holds, in a fixed order, and joins them at the
 * end.
 */
#include "app/takes/takeHealth.h"

#include <QCoreApplication>
#include <QStringList>

QString takeHealth::Text(const takeIndex::entry& take) {
    QStringList health;
    if (take.Recording())
        health << QCoreApplication::translate("takeHealth", "recording");
    if (take.Missing())
        health << QCoreApplication::translate("takeHealth", "missing");
    // Zero adds no phrase, and one has its own wording.
    if (take.gaps > 0)
        health << (take.gaps == 1 ? QCoreApplication::translate("takeHealth", "1 gap") : QCoreApplication::translate("takeHealth", "%1 gaps").arg(take.gaps));
    // Rounded, not cut: 1,180 ms read "clipped 1.2 s".
    if (take.clippedMs > 0)
        health << QCoreApplication::translate("takeHealth", "clipped %1 s").arg(double(take.clippedMs) / 1000, 0, 'f', 1);
    if (!take.marks.isEmpty())
        health << (take.marks.size() == 1 ? QCoreApplication::translate("takeHealth", "1 mark") : QCoreApplication::translate("takeHealth", "%1 marks").arg(take.marks.size()));
    return health.isEmpty() ? QStringLiteral("-") : health.join(QStringLiteral(", "));
}
