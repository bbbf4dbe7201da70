/*
 * Escapes a name one UTF-16 unit at a time; surrogate halves lie outside both tested ranges and
 * pass unchanged.
 */
#include "app/session/printableName.h"

QString PrintableName(const QString& name) {
    QString shown;
    for (const QChar character : name) {
        const char16_t unit = character.unicode();
        // A tab, 0x09, comes out as the four characters \x09.
        if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F))
            shown += QStringLiteral("\\x%1").arg(unsigned(unit), 2, 16, QChar(u'0'));
        else
            shown += character;
    }
    return shown;
}
