#pragma once
#include <QString>
#include <utility>
#include <vector>

// The settings key of Sonavel: six text values (DEVICE, LINE, VOLUME,
// SAMPLE_RATE, BITRATE, FILE) in an INI file in the user's configuration
// folder, $XDG_CONFIG_HOME/Halvick/Sonavel.conf. The file stands for the key:
// the key exists while the file does. Each operation opens the file afresh,
// so an object is meant to live for one load or one save.
class settingsFile {
public:
    // A value holds at most this many bytes of UTF-16 text, its terminating
    // zero included; a longer one does not read.
    static constexpr int capacityBytes = 255;

    static QString DefaultPath();

    explicit settingsFile(QString path = DefaultPath());

    const QString& Path() const { return path; }
    // True when the key exists as a readable file.
    bool Exists() const;
    // True when anything at all stands at the key's path, readable or not.
    bool Present() const;
    // Reads one value into text. False, and text untouched, when the value is
    // missing, does not fit the capacity, or the file cannot be read.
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
    QString path;
};
