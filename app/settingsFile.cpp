#include "app/settingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <climits>

QString settingsFile::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Halvick/Sonavel.conf");
}

settingsFile::settingsFile(QString path) : path(std::move(path)) {}

bool settingsFile::Exists() const {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

bool settingsFile::Present() const { return QFileInfo::exists(path); }

bool settingsFile::Read(const QString& name, QString& text) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError || !settings.contains(name))
        return false;
    const QString stored = settings.value(name).toString();
    if ((stored.size() + 1) * 2 > capacityBytes)
        return false;
    // Text ends at its first zero, as a stored C string would.
    const qsizetype zero = stored.indexOf(QChar(u'\0'));
    text = zero < 0 ? stored : stored.left(zero);
    return true;
}

bool settingsFile::Write(const std::vector<std::pair<QString, QString>>& values) const {
    QSettings settings(path, QSettings::IniFormat);
    settings.setAtomicSyncRequired(true);
    for (const auto& [name, text] : values)
        settings.setValue(name, text);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

int settingsFile::ToNumber(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && (text[at] == u' ' || (text[at] >= u'\t' && text[at] <= u'\r')))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';
    long long magnitude = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        magnitude = magnitude * 10 + (text[at].unicode() - u'0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-magnitude);
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}
