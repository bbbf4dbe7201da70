#pragma once
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

// A home folder and a configuration folder of their own for one test
// (HOME and XDG_CONFIG_HOME point into a temporary folder until the object
// goes), with the settings file read and written the way a person editing
// it would.
class settingsFolder {
public:
    settingsFolder();
    ~settingsFolder();
    settingsFolder(const settingsFolder&) = delete;
    settingsFolder& operator=(const settingsFolder&) = delete;

    QString Home() const;
    QString ConfigHome() const;
    QString File() const;  // <config>/Halvick/Sonavel.conf
    QString DefaultOutput() const { return Home() + "/stream.mp3"; }

    // The six first-run values, then the given ones over them; a null text
    // removes that value.
    void Store(const std::vector<std::pair<QString, QString>>& values = {});
    bool Has(const QString& name) const;
    QString Stored(const QString& name) const;

private:
    QTemporaryDir folder;
    QByteArray oldHome;
    QByteArray oldConfigHome;
    QByteArray oldDataHome;
};
