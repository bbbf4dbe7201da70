#include "app/session/takeName.h"

#include <QStringBuilder>
#include <sys/stat.h>

#include "app/session/engineText.h"

namespace {

QString FieldText(QChar field, const QDateTime& at) {
    switch (field.unicode()) {
    case u'Y':
        return QString::number(at.date().year()).rightJustified(4, u'0');
    case u'm':
        return QString::number(at.date().month()).rightJustified(2, u'0');
    case u'd':
        return QString::number(at.date().day()).rightJustified(2, u'0');
    case u'H':
        return QString::number(at.time().hour()).rightJustified(2, u'0');
    case u'M':
        return QString::number(at.time().minute()).rightJustified(2, u'0');
    case u'S':
        return QString::number(at.time().second()).rightJustified(2, u'0');
    case u'%':
        return QStringLiteral("%");
    default:
        return QString();
    }
}

// Names are taken byte for byte, as the take's writer opens them; a
// dangling link takes its name too, since the writer would follow it.
bool NameTaken(const QString& path) {
    struct stat status {};
    return ::lstat(FileNameBytes(path).constData(), &status) == 0;
}

struct splitName {
    QString folder;  // with its trailing slash
    QString stem;
    QString extension;  // with its dot
    int counter = 1;    // the number the stem already ends in, else 1
};

// A leading dot names a hidden file, not an extension; the counter is a
// space and a number from 2 on, as this class makes them, of three digits at
// most, so a year that ends a name stays part of it.
splitName Split(const QString& path) {
    splitName name;
    const qsizetype slash = path.lastIndexOf(u'/');
    name.folder = path.left(slash + 1);
    name.stem = path.mid(slash + 1);
    const qsizetype dot = name.stem.lastIndexOf(u'.');
    if (dot > 0) {
        name.extension = name.stem.mid(dot);
        name.stem.truncate(dot);
    }
    const qsizetype space = name.stem.lastIndexOf(u' ');
    if (space > 0) {
        const QString digits = name.stem.mid(space + 1);
        bool whole = false;
        const int number = digits.toInt(&whole);
        if (whole && number >= 2 && !digits.startsWith(u'0') && digits.size() <= 3 &&
            digits == QString::number(number)) {
            name.counter = number;
            name.stem.truncate(space);
        }
    }
    return name;
}

}  // namespace

QString takeName::Filled(const QString& pattern, const QDateTime& at) {
    QString filled;
    filled.reserve(pattern.size() + 8);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString field = pattern[i] == u'%' && i + 1 < pattern.size() ? FieldText(pattern[i + 1], at) : QString();
        if (field.isEmpty()) {
            filled += pattern[i];
            continue;
        }
        filled += field;
        ++i;
    }
    return filled;
}

bool takeName::HasFields(const QString& pattern) {
    return Filled(pattern, QDateTime(QDate(2000, 1, 1), QTime(0, 0))) != pattern;
}

bool takeName::HoldsTake(const QString& path) {
    struct stat status {};
    return ::stat(FileNameBytes(path).constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
}

QString takeName::NextFree(const QString& path) {
    const splitName name = Split(path);
    for (int counter = name.counter + 1;; ++counter) {
        const QString candidate =
            name.folder % name.stem % QStringLiteral(" ") % QString::number(counter) % name.extension;
        if (!NameTaken(candidate))
            return candidate;
    }
}
