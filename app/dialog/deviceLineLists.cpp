/*
 * Keeps two combo boxes, the capture devices and the lines of the chosen one, in step with what is
 * connected. Fill lists the devices and starts a poll; then the stored choice is applied, the
 * device before the line. From there the user's picks and the poll change the lists, and signals
 * tell the owner. A choice is followed by its device key, because positions and names can shift
 * when devices come and go. Three parallel vectors hold each device's name, key and shown name
 * under its row in the box.
 */
#include "app/dialog/deviceLineLists.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <new>

#include "app/dialog/dialogControls.h"
#include "app/session/engineText.h"
#include "app/session/printableName.h"
#include "app/settingsFile.h"
#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "mixer/destinationList.h"
#include "mixer/mixerDevice.h"
#include "mixer/mixerLine.h"
#include "mixer/openMixer.h"
#include "platform/engineError.h"
#include "platform/waveIn.h"

namespace {

// Empty when the backend cannot say; an empty key follows nothing.
std::string KeyOf(const waveInDevice& device) {
    std::string key;
    if (waveInGetDeviceKey(device.deviceId, &key) != MMSYSERR_NOERROR)
        key.clear();
    return key;
}

template <typename entry>
int PositionOf(const std::vector<entry>& entries, const entry& wanted) {
    const auto found = std::find(entries.begin(), entries.end(), wanted);
    return found == entries.end() ? -1 : int(found - entries.begin());
}

// With keys {"", "a"}, an empty key gives -1 and not 0, so two devices without a key are never
// taken for each other.
int PositionOfKey(const std::vector<std::string>& keys, const std::string& key) {
    return key.empty() ? -1 : PositionOf(keys, key);
}

}  // namespace

deviceLineLists::deviceLineLists(waveInDeviceList& devices, QComboBox& deviceList,
                                 QComboBox& lineList, QObject* parent)
    : QObject(parent), devices(devices), deviceList(deviceList), lineList(lineList) {
    // The activated and textEdited signals come from the user only, so the setCurrentIndex calls
    // in this class do not run these handlers.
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
    // The count is read before the devices: a change that comes in between still differs from it
    // at the next check and is not lost.
    knownDeviceChanges = waveInGetDeviceChangeCount();
    serverAnswering = waveInServerAnswering();
    ListDevices(ReadDeviceSet());
    // A list starts without a selection; only the settings choose one.
    deviceList.setCurrentIndex(-1);
    poll.start();
}

QString deviceLineLists::FirstRunDevicePosition() {
    std::string key;
    if (waveInGetDefaultDeviceKey(&key) != MMSYSERR_NOERROR)
        return QStringLiteral("0");
    // A default device that is not listed, or has no key, gives -1, which becomes the first
    // position, 0.
    const int position = PositionOfKey(ReadDeviceSet().keys, key);
    return QString::number(std::max(position, 0));
}

QString deviceLineLists::FirstRunLinePosition() {
    const std::vector<waveInDevice*> listed = devices.GetDevices();
    const int position = settingsFile::ToNumber(FirstRunDevicePosition());
    // With no devices, position 0 is not below size 0, so the index below is not reached.
    if (position >= int(listed.size()))
        return QStringLiteral("0");
    return QString::number(std::max(RecordingLinePosition(*listed[position]), 0));
}

// Among the lines of the device's mixer; -1 when none records or the mixer
// cannot be opened.
int deviceLineLists::RecordingLinePosition(waveInDevice& device) {
    int position = -1;
    try {
        // Stays open to the end of the block, because RecordingLine reads through the mixer's
        // handle.
        const openMixer open(device.mixer);
        const std::optional<QString> recording = RecordingLine(device);
        for (std::size_t i = 0; recording && i < device.mixer.lines.size() && position < 0; ++i)
            if (FixedName(device.mixer.lines[i]->info.szName) == *recording)
                position = int(i);
    } catch (const engineError&) {
        // A first run on a device whose mixer will not open takes its first line.
    }
    return position;
}

// Must run before ApplyLinePosition, which needs either the selection made here or the
// storedAwaited flag.
void deviceLineLists::ApplyDevicePosition(const QString& text) {
    stored.devicePosition = settingsFile::ToNumber(text);
    const storedInput::deviceChoice chosen = stored.ChooseDevice(deviceKeys);
    deviceList.setCurrentIndex(chosen.position.value_or(-1));
    SetNotice(chosen.reason);
    if (chosen.position) {
        selectedDevice = deviceNames[std::size_t(*chosen.position)];
        selectedWholeName = deviceShown[std::size_t(*chosen.position)];
        selectedKey = deviceKeys[std::size_t(*chosen.position)];
        return;
    }
    // A stored device that is not connected is followed by its key, as one
    // that went during the run is, and comes with its line.
    if (!stored.deviceKey.empty()) {
        selectedDevice = stored.deviceName;
        selectedWholeName = stored.ShownName();
        selectedKey = stored.deviceKey;
        // An empty linesListedFor has two effects in FollowSelectedKey: no removal is announced
        // for a device that was not there, and its lines are listed when it appears.
        linesListedFor.clear();
        storedAwaited = true;
    }
}

void deviceLineLists::ApplyLinePosition(const QString& text) {
    stored.linePosition = settingsFile::ToNumber(text);
    // There are no lines to choose from yet. The position kept above is used by
    // RestoreLineSelection when the device arrives.
    if (storedAwaited)
        return;
    ListLinesOfSelectedDevice();
    SelectLine(stored.ChooseLine(QStringList(lineNames.begin(), lineNames.end())));
}

std::optional<QString> deviceLineLists::DevicePosition() const {
    return dialogControls::ListPosition(deviceList);
}

std::optional<QString> deviceLineLists::LinePosition() const {
    return dialogControls::ListPosition(lineList);
}

// No selection gives no value, while a selected device whose key could not be read gives an empty
// string.
std::optional<QString> deviceLineLists::DeviceKey() const {
    const int position = deviceList.currentIndex();
    if (position < 0)
        return std::nullopt;
    return QString::fromStdString(deviceKeys[std::size_t(position)]);
}

std::optional<QString> deviceLineLists::DeviceName() const { return ChosenDevice(); }

std::optional<QString> deviceLineLists::DeviceWholeName() const {
    const int position = deviceList.currentIndex();
    if (position < 0)
        return std::nullopt;
    return deviceShown[std::size_t(position)];
}

std::optional<QString> deviceLineLists::LineName() const {
    const int position = lineList.currentIndex();
    if (position < 0)
        return std::nullopt;
    return lineNames[std::size_t(position)];
}

// The name is taken from the vector, since the box shows the whole name made printable, which may
// differ.
std::optional<QString> deviceLineLists::ChosenDevice() const {
    if (deviceList.currentIndex() < 0)
        return std::nullopt;
    return deviceNames[deviceList.currentIndex()];
}

bool deviceLineLists::AnyBlank() const {
    return deviceList.currentIndex() < 0 || lineList.currentIndex() < 0;
}

// Does the poll's work on demand, but reports only a set that differs. Storing the new count keeps
// the next poll from handling the same change again.
void deviceLineLists::CatchUp() {
    const DWORD changes = waveInGetDeviceChangeCount();
    if (changes != knownDeviceChanges) {
        knownDeviceChanges = changes;
        devices.Refresh();
    }
    if (RefillDeviceList())
        emit deviceChanged();
}

// A device chosen is ready to record at once: its Line list selects the line
// it records from now, else its first; the user may still pick another.
void deviceLineLists::OnDeviceSelected() {
    // The user's own pick ends the wait for the stored device, so its stored line is not applied
    // later.
    storedAwaited = false;
    ListLinesOfSelectedDevice();
    // linesListedFor takes a key only when a listing succeeds, so a mismatch means the box does
    // not hold this device's lines and none is chosen.
    if (deviceList.currentIndex() >= 0 && linesListedFor == selectedKey && !lineNames.empty()) {
        const int recording = recordingLine ? PositionOf(lineNames, *recordingLine) : -1;
        // With lines {"Mic", "Line In"} and "Line In" recording, position 1 is selected; with no
        // recording line known, -1 becomes 0.
        SelectLine(std::max(recording, 0));
    }
    SetNotice(QString());
    emit deviceChanged();
}

void deviceLineLists::ListLinesOfSelectedDevice() {
    const int position = deviceList.currentIndex();
    if (position < 0)
        return;
    selectedDevice = deviceNames[position];
    selectedWholeName = deviceShown[position];
    selectedKey = deviceKeys[position];
    try {
        waveInDevice* device = devices.FindDevice(EngineName(selectedDevice));
        // Opened before the lists are cleared: if this throws, the lines and linesListedFor stay
        // as they were and the error is only printed.
        const openMixer open(device->mixer);
        lineList.clear();
        lineNames.clear();
        for (const auto& line : device->mixer.lines) {
            const QString name = FixedName(line->info.szName);
            lineList.addItem(PrintableName(name));
            lineNames.push_back(name);
        }
        dialogControls::FitDropDown(lineList);
        // Adding the first item to an empty box selects it, so the selection is taken back and
        // left to the caller.
        lineList.setCurrentIndex(-1);
        linesListedFor = selectedKey;
        recordingLine = RecordingLine(*device);
    } catch (const engineError& error) {
        PrintReport(error.what());
    }
}

// The caller holds the device's mixer open.
std::optional<QString> deviceLineLists::RecordingLine(waveInDevice& device) {
    try {
        const std::optional<destinationList> list = destinationList::Read(device.mixer.handle);
        if (const auto selected = list ? list->FirstSelected() : std::nullopt)
            return QString::fromStdU16String(*selected);
    } catch (const std::bad_alloc&) {
        // Without room to read the list, the first line is chosen.
    }
    return std::nullopt;
}

// A position of -1 blanks the box but leaves selectedLine, the line to return to, unchanged.
void deviceLineLists::SelectLine(int position) {
    lineList.setCurrentIndex(position);
    if (position >= 0)
        selectedLine = lineNames[position];
}

void deviceLineLists::OnLineSelected() {
    const int position = lineList.currentIndex();
    if (position < 0)
        return;
    selectedLine = lineNames[position];
    emit lineChanged();
}

void deviceLineLists::CheckDeviceSet() {
    const bool answering = waveInServerAnswering();
    if (answering != serverAnswering) {
        serverAnswering = answering;
        emit serverAnsweringChanged();
    }
    const DWORD changes = waveInGetDeviceChangeCount();
    // Only a difference matters, not its size: going from 4 to 7 between two polls causes one
    // refresh.
    if (changes == knownDeviceChanges)
        return;
    knownDeviceChanges = changes;
    devices.Refresh();
    RefillDeviceList();
    // Identifiers may have moved even where the names did not.
    emit deviceChanged();
}

// The three vectors grow together, so one index means the same device in each.
deviceLineLists::deviceSet deviceLineLists::ReadDeviceSet() {
    deviceSet set;
    for (const waveInDevice* device : devices.GetDevices()) {
        set.names.push_back(FixedName(device->caps.szPname));
        set.keys.push_back(KeyOf(*device));
        set.shown.push_back(WholeName(*device));
    }
    return set;
}

// Adds to what the box holds, so a refill must clear the box first.
void deviceLineLists::ListDevices(deviceSet set) {
    deviceNames = std::move(set.names);
    deviceKeys = std::move(set.keys);
    deviceShown = std::move(set.shown);
    for (const QString& name : deviceShown)
        deviceList.addItem(PrintableName(name));
    dialogControls::FitDropDown(deviceList);
}

// True when the set differs from the one listed.
bool deviceLineLists::RefillDeviceList() {
    deviceSet set = ReadDeviceSet();
    if (set == deviceSet{deviceNames, deviceKeys, deviceShown})
        return false;
    // Read before the clear, which drops the selection.
    const bool wasSelected = deviceList.currentIndex() >= 0;
    deviceList.clear();
    ListDevices(std::move(set));
    FollowSelectedKey(wasSelected);
    return true;
}

// The chosen device keeps its selection under whatever name it is shown by
// now; gone, it blanks both lists and is told, so no other device (a twin
// that took over its name) is recorded in its place.
void deviceLineLists::FollowSelectedKey(bool wasSelected) {
    // If the chosen key was in row 1 and a new device is listed before it, the key is found in row
    // 2 and the selection moves there.
    const int position = PositionOfKey(deviceKeys, selectedKey);
    if (position < 0) {
        deviceList.setCurrentIndex(-1);
        // Clearing linesListedFor below means the removal is told once, not at each later refill.
        // selectedKey is kept, so the device is recognised when it returns.
        if (!linesListedFor.empty())
            SetNotice(QCoreApplication::translate("deviceLineLists", "%1 was removed").arg(selectedWholeName));
        lineList.clear();
        lineNames.clear();
        linesListedFor.clear();
        return;
    }
    selectedDevice = deviceNames[position];
    selectedWholeName = deviceShown[position];
    // The lines listed are already this device's, so they and the chosen line stay untouched; a
    // device box that was blank stays blank.
    if (linesListedFor == selectedKey) {
        deviceList.setCurrentIndex(wasSelected ? position : -1);
        return;
    }
    deviceList.setCurrentIndex(position);
    ListLinesOfSelectedDevice();
    RestoreLineSelection();
    SetNotice(QString());
}

// The stored device that comes after the load gets its line by the stored
// choice; one that went and came back, the line it had.
void deviceLineLists::RestoreLineSelection() {
    if (storedAwaited) {
        storedAwaited = false;
        SelectLine(stored.ChooseLine(QStringList(lineNames.begin(), lineNames.end())));
        return;
    }
    // If the earlier line no longer exists, the box stays blank and no other line is put in its
    // place.
    const int position = PositionOf(lineNames, selectedLine);
    if (position >= 0)
        lineList.setCurrentIndex(position);
}

void deviceLineLists::SetNotice(const QString& text) {
    // The same text again sends no signal, so callers may set the notice without checking it
    // first.
    if (text == notice)
        return;
    notice = text;
    emit noticeChanged();
}
