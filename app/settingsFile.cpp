/*
 * Finds the settings file and reads or writes named text values in it. Lookups and writes go
 * through QSettings in INI format on the stored path, and the object itself keeps none of the
 * values. Read turns to RawText where QSettings would split a value at its commas. ToNumber does
 * not touch the file and parses a text already read.
 */
#include "app/settingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <climits>
#include <pwd.h>
#include <unistd.h>

// The toolkit's own answer stands for the root without HOME and
// XDG_CONFIG_HOME.
QString settingsFile::DefaultPath() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Without HOME only an absolute XDG_CONFIG_HOME counts; an empty or relative one leads to
    // HomeFolder.
    const bool toolkitKnows = !qEnvironmentVariableIsEmpty("HOME") || QDir::isAbsolutePath(configHome);
    const QString folder = toolkitKnows ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                        : HomeFolder() + QStringLiteral("/.config");
    return folder + QStringLiteral("/Halvick/Sonavel.conf");
}

QString settingsFile::HomeFolder() {
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return QDir::homePath();
    const passwd* entry = ::getpwuid(::getuid());
    if (entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return QFile::decodeName(entry->pw_dir);
    return QDir::homePath();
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
    const QVariant value = settings.value(name);
    // The INI format reads unquoted commas as a list; what the user wrote is
    // the line itself.
    const QString stored =
        value.typeId() == QMetaType::QStringList ? RawText(name) : value.toString();
    // Text ends at its first zero, as a stored C string would.
    const qsizetype zero = stored.indexOf(QChar(u'\0'));
    text = zero < 0 ? stored : stored.left(zero);
    return true;
}

// Only the first equals sign splits the line, so LINE_NAME=a=b, c gives "a=b, c". Quotes and
// escapes stay as written, as nothing is decoded here.
QString settingsFile::RawText(const QString& name) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && line.left(equals).trimmed() == name)
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}

bool settingsFile::Write(const std::vector<std::pair<QString, QString>>& values) const {
    QSettings settings(path, QSettings::IniFormat);
    // Where the file cannot be replaced atomically, the write then fails instead of changing it in
    // place.
    settings.setAtomicSyncRequired(true);
    for (const auto& [name, text] : values)
        settings.setValue(name, text);
    // Writes now, so that the status below covers the result; left to the destructor, a failure
    // would come after the answer.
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
        // Held at 2,147,483,648, one past INT_MAX, so the next step cannot overflow however many
        // digits follow, and a minus sign can still reach INT_MIN. A positive number is cut to
        // INT_MAX at the end.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-magnitude);
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}
