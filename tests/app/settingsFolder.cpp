#include "settingsFolder.h"

#include <QDir>
#include <QFile>
#include <QSettings>

settingsFolder::settingsFolder()
    : oldHome(qgetenv("HOME")), oldConfigHome(qgetenv("XDG_CONFIG_HOME")), oldDataHome(qgetenv("XDG_DATA_HOME")) {
    QDir(folder.path()).mkpath("home");
    QDir(folder.path()).mkpath("config");
    qputenv("HOME", Home().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", ConfigHome().toLocal8Bit());
    // The list of takes a take adds to goes there too.
    qunsetenv("XDG_DATA_HOME");
}

settingsFolder::~settingsFolder() {
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfigHome);
    if (oldDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldDataHome);
}

QString settingsFolder::Home() const { return folder.path() + "/home"; }
QString settingsFolder::ConfigHome() const { return folder.path() + "/config"; }
QString settingsFolder::File() const { return ConfigHome() + "/Halvick/Sonavel.conf"; }

void settingsFolder::Store(const std::vector<std::pair<QString, QString>>& values) {
    QSettings settings(File(), QSettings::IniFormat);
    const std::vector<std::pair<QString, QString>> defaults = {
        {"DEVICE", "0"}, {"LINE", "0"}, {"VOLUME", "100"},
        {"SAMPLE_RATE", "2"}, {"BITRATE", "3"}, {"FILE", DefaultOutput()}};
    for (const auto& [name, text] : defaults)
        settings.setValue(name, text);
    // These come after the defaults, so they win: {"VOLUME", "50"} replaces 100.
    for (const auto& [name, text] : values) {
        // Only a null text removes the key; an empty but non-null one is stored as an empty value.
        if (text.isNull())
            settings.remove(name);
        else
            settings.setValue(name, text);
    }
    settings.sync();
}

namespace {
// QSettings keeps what this process wrote, even what it failed to write, for
// every later reader of the same path; a copy under a fresh name shows the
// file as it is on disk.
QString OnDisk(const QString& path, const QString& name, bool* has = nullptr) {
    QTemporaryDir copyFolder;
    const QString copy = copyFolder.path() + "/copy.conf";
    // With no file at path nothing is copied, so the settings start empty: has becomes false and
    // the returned text is null.
    QFile::copy(path, copy);
    const QSettings settings(copy, QSettings::IniFormat);
    if (has)
        *has = settings.contains(name);
    return settings.value(name).toString();
}
}  // namespace

bool settingsFolder::Has(const QString& name) const {
    bool has = false;
    OnDisk(File(), name, &has);
    return has;
}

QString settingsFolder::Stored(const QString& name) const { return OnDisk(File(), name); }
