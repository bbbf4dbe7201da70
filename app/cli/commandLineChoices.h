#pragma once
#include <QString>
#include <optional>

#include "app/cli/commandLine.h"
#include "app/cli/inputCatalog.h"
#include "app/session/takeChoices.h"
#include "recording/recordingRequest.h"

class storedInput;
class waveInDeviceList;

// The take the command line's options ask for, with the dialog's stored
// settings for what they leave out: a device and a line named by their
// beginnings, the file's date and time fields filled at the start, the file
// never replaced unasked.
class commandLineChoices {
public:
    commandLineChoices(const commandLine& options, waveInDeviceList& devices);

    // Nothing, and why in why (one or more lines), when there is no such
    // take to make.
    std::optional<takeChoices> Choices(QString& why) const;
    // The engine's request for those choices.
    std::optional<recordingRequest> Request(QString& why) const;

private:
    std::optional<QString> ChooseDevice(const storedInput& stored, QString& why) const;
    std::optional<QString> ChooseLine(const QString& device, const storedInput& stored, QString& why) const;
    bool MayWriteFile(QString& path, QString& why) const;

    const commandLine& options;
    waveInDeviceList& devices;
    inputCatalog catalog;
};
