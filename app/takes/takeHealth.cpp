#include "app/takes/takeHealth.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("sonavelCommand", text); }

}  // namespace

QString takeHealth::Text(const takeIndex::entry& take) {
    QStringList health;
    if (take.Recording())
        health << Tr("recording");
    if (take.Missing())
        health << Tr("missing");
    if (take.gaps > 0)
        health << (take.gaps == 1 ? Tr("1 gap") : Tr("%1 gaps").arg(take.gaps));
    if (take.clippedMs > 0)
        health << Tr("clipped %1 s").arg(double(take.clippedMs) / 1000, 0, 'f', 1);
    if (!take.marks.isEmpty())
        health << (take.marks.size() == 1 ? Tr("1 mark") : Tr("%1 marks").arg(take.marks.size()));
    return health.isEmpty() ? QStringLiteral("-") : health.join(QStringLiteral(", "));
}
