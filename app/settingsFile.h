#pragma once
#include <QString>
#include <utility>
#include <vector>

// The settings key of Sonavel: six text values (DEVICE, LINE, VOLUME,
// SAMPLE_RATE, BITRATE, FILE), and beside the positions the device's key,
// record name and whole name and its line's name (DEVICE_KEY, DEVICE_NAME,
// DEVICE_WHOLE_NAME, LINE_NAME), in an INI file in the user's configuration folder,
// $XDG_CONFIG_HOME/Halvick/Sonavel.conf. The file stands for the key:
// the key exists while the file does. Each operation opens the file afresh,
// so an object is meant to live for one load or one save.
class settingsFile {
public:
    static QString DefaultPath();
    // The user's home: HOME, else the password database's entry for the
    // user (a service or a cron job may run without HOME), never the root.
    static QString HomeFolder();

    explicit settingsFile(QString path = DefaultPath());

    const QString& Path() const { return path; }
    // True when the key exists as a readable file.
    bool Exists() const;
    // True when anything at all stands at the key's path, readable or not.
    bool Present() const;
    // Reads one value into text, whatever its length, exactly as the file
    // holds it (a hand-written value with commas is one text, not a list),
    // up to its first zero. False, and text untouched, when the value is
    // missing or the file cannot be read.
    bool Read(const QString& name, QString& text) const;
    // Writes the values in the order given, replacing the file as a whole, so
    // a failed write leaves the previous file intact. False when the folder or
    // the file cannot be written.
    bool Write(const std::vector<std::pair<QString, QString>>& values) const;

    // A number the way the settings have always read one: leading white
    // space, an optional sign and the decimal digits up to the first other
    // character; no digits gives 0, and an overflow stops at the int limits.
    static int ToNumber(const QString& text);

private:
    // The text after "name=" on the value's line, as written.
    QString RawText(const QString& name) const;

    QString path;
};
