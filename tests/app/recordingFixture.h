#pragma once
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

#include "dialogUnderTest.h"
#include "settingsFolder.h"
#include "simSoundCard.h"

// What a recording test stands on: a settings folder, the sim sound card
// with two devices ("Desk Mic" with three lines, "USB Interface" with two)
// and the dialog, opened with the first-run choices. Members go in reverse:
// the dialog first, so a recording it still runs is stopped while the sim
// serves it.
class recordingFixture {
public:
    recordingFixture();
    ~recordingFixture();

    void Open();
    // Opened, with its dialog's stop going on at once after the device's
    // stop, for tests that move the dialog's clock by hand.
    static std::unique_ptr<recordingFixture> OpenedWithoutStopPause();
    // The microphone hears seconds of sound on the manual clock, one capture
    // buffer (two seconds) at a time, each once the capture thread has queued
    // its buffers again, so nothing is lost; an odd rest stays in the buffer
    // that is filling, for the stop to deliver. False when the capture
    // stalls.
    bool Hear(double seconds);
    // The dialog's clock moved on by time as the microphone hears as much,
    // so sound and time pass together. False when the capture stalls.
    bool Pass(std::chrono::seconds time);
    QString Output() const { return folder.DefaultOutput(); }

    static const QStringList deskLines;
    static const QStringList usbLines;

    settingsFolder folder;
    simSoundCard card;
    std::unique_ptr<dialogUnderTest> dialog;
};

// Seconds of sound an MP3 decodes to with libmpg123; -1 when it does not
// decode.
double DecodedSeconds(const QString& path);
// True when the file is not open in this process.
bool NotOpenHere(const QString& path);
