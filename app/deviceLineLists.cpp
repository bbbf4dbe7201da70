/*
 * Keeps two combo boxes in step with vectors of names, where a row in the box is the index into
 * its vector. A user's choice and a stored position both end in ListLinesOfSelectedDevice, which
 * fills the Line list through the device's mixer. A timer compares the server's change count with
 * the last one seen and refills the lists when it differs. The selected names outlive the
 * selection in the boxes, and this is what lets a device that returns be selected again.
 */
#include "app/deviceLineLists.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "app/dialogControls.h"
#include "app/engineText.h"
#include "app/settingsFile.h"
#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "mixer/mixerDevice.h"
#include "mixer/mixerLine.h"
#include "platform/engineError.h"
#include "platform/waveIn.h"

namespace {

// Selects the entry at a stored position and names it in selected; a
// position with no entry selects nothing and leaves selected as it was.
void SelectStored(QComboBox& list, const std::vector<QString>& names, const QString& text,
                  QString& selected) {
    // Positions count from 0: with three names, 2 selects the last and 3 selects nothing.
    const int position = settingsFile::ToNumber(text);
    if (position < 0 || position >= int(names.size())) {
        list.setCurrentIndex(-1);
        return;
    }
    list.setCurrentIndex(position);
    selected = names[position];
}

}  // namespace

deviceLineLists::deviceLineLists(waveInDeviceList& devices, QComboBox& deviceList,
                                 QComboBox& lineList, QObject* parent)
    : QObject(parent), devices(devices), deviceList(deviceList), lineList(lineList) {
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the selections
    // made by code below do not run these slots. Typed text arrives separately, through the line
    // edits.
    connect(&deviceList, &QComboBox::activated, this, &deviceLineLists::OnDeviceSelected);
    connect(&lineList, &QComboBox::activated, this, &deviceLineLists::OnLineSelected);
    connect(deviceList.lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (dialogControls::FollowTypedText(this->deviceList, text))
            OnDeviceSelected();
    });
    connect(lineList.lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (dialogControls::FollowTypedText(this->lineList, text))
            OnLineSelected();
    });
    poll.setInterval(pollIntervalMs);
    connect(&poll, &QTimer::timeout, this, &deviceLineLists::CheckDeviceSet);
}

void deviceLineLists::Fill() {
    // Taken before the devices are read, so a change that comes during the filling still differs
    // from this count at the next poll.
    knownDeviceChanges = waveInGetDeviceChangeCount();
    serverAnswering = waveInServerAnswering();
    for (const waveInDevice* device : devices.GetDevices()) {
        const QString name = FixedName(device->caps.szPname);
        deviceList.addItem(name);
        deviceNames.push_back(name);
    }
    // A list starts without a selection; only the settings choose one.
    deviceList.setCurrentIndex(-1);
    poll.start();
}

void deviceLineLists::ApplyDevicePosition(const QString& text) {
    SelectStored(deviceList, deviceNames, text, selectedDevice);
}

void deviceLineLists::ApplyLinePosition(const QString& text) {
    // Selecting the device by its position did not list its lines, so it is done here, before the
    // line's position is looked up among them.
    ListLinesOfSelectedDevice();
    SelectStored(lineList, lineNames, text, selectedLine);
}

std::optional<QString> deviceLineLists::DevicePosition() const {
    return dialogControls::ListPosition(deviceList);
}

std::optional<QString> deviceLineLists::LinePosition() const {
    return dialogControls::ListPosition(lineList);
}

// Goes by the box as it stands now, unlike SelectedDevice(), which still gives the last name after
// the box has gone blank.
std::optional<QString> deviceLineLists::ChosenDevice() const {
    if (deviceList.currentIndex() < 0)
        return std::nullopt;
    return deviceNames[deviceList.currentIndex()];
}

bool deviceLineLists::AnyBlank() const {
    return deviceList.currentIndex() < 0 || lineList.currentIndex() < 0;
}

void deviceLineLists::OnDeviceSelected() {
    ListLinesOfSelectedDevice();
    emit deviceChanged();
}

void deviceLineLists::ListLinesOfSelectedDevice() {
    const int position = deviceList.currentIndex();
    if (position < 0)
        return;
    // Set before the device is opened, while linesListedFor is set after its lines are in. If an
    // engineError comes between, the two differ, and the next refill with changed names tries the
    // listing again.
    selectedDevice = deviceNames[position];
    try {
        waveInDevice* device = devices.FindDevice(EngineName(selectedDevice));
        device->mixer.Open();
        lineList.clear();
        lineNames.clear();
        for (const auto& line : device->mixer.lines) {
            const QString name = FixedName(line->info.szName);
            lineList.addItem(name);
            lineNames.push_back(name);
        }
        // QComboBox may select the first item added to an empty list by itself; this undoes it, so
        // no line appears chosen that nobody chose.
        lineList.setCurrentIndex(-1);
        linesListedFor = selectedDevice;
        device->mixer.Close();
    } catch (const engineError& error) {
        PrintReport(error.what());
    }
}

void deviceLineLists::OnLineSelected() {
    const int position = lineList.currentIndex();
    if (position < 0)
        return;
    selectedLine = lineNames[position];
}

void deviceLineLists::CheckDeviceSet() {
    if (pollHeld)
        return;
    const bool answering = waveInServerAnswering();
    if (answering != serverAnswering) {
        // Stored before the signal, so a slot that calls ServerAnswering() gets the new state.
        serverAnswering = answering;
        emit serverAnsweringChanged();
    }
    const DWORD changes = waveInGetDeviceChangeCount();
    // A held poll returns before this comparison and leaves the known count alone, which is how a
    // change made during the hold is still noticed afterwards.
    if (changes == knownDeviceChanges)
        return;
    knownDeviceChanges = changes;
    devices.Refresh();
    RefillDeviceList();
}

void deviceLineLists::RefillDeviceList() {
    std::vector<QString> names;
    for (const waveInDevice* device : devices.GetDevices())
        names.push_back(FixedName(device->caps.szPname));
    if (names != deviceNames) {
        // Read before clear(), which drops the current index.
        const bool wasSelected = deviceList.currentIndex() >= 0;
        deviceList.clear();
        deviceNames = names;
        for (const QString& name : deviceNames)
            deviceList.addItem(name);
        const auto kept = std::find(deviceNames.begin(), deviceNames.end(), selectedDevice);
        const int position = int(kept - deviceNames.begin());
        // The device has gone. selectedDevice and selectedLine keep their names for its return,
        // and clearing linesListedFor sends that return to the last branch, where the lines are
        // listed anew.
        if (kept == deviceNames.end()) {
            deviceList.setCurrentIndex(-1);
            lineList.clear();
            lineNames.clear();
            linesListedFor.clear();
        } else if (linesListedFor == selectedDevice) {
            deviceList.setCurrentIndex(wasSelected ? position : -1);
        } else {
            deviceList.setCurrentIndex(position);
            // The order matters: listing works from the row just selected and ends with no line
            // chosen, and only then can the remembered line be looked up.
            ListLinesOfSelectedDevice();
            RestoreLineSelection();
        }
    }
    // Stands outside the comparison, so it is sent for equal names too.
    emit deviceChanged();
}

void deviceLineLists::RestoreLineSelection() {
    const auto line = std::find(lineNames.begin(), lineNames.end(), selectedLine);
    // A line that is not found leaves the box blank but selectedLine unchanged, so a later listing
    // can still restore it.
    if (line != lineNames.end())
        lineList.setCurrentIndex(int(line - lineNames.begin()));
}
