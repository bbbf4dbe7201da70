/*
 * Builds the table that ties each of the dialog's stored settings to its name, the value a first
 * run gets, the way stored text is applied and the way the current value is read back. No setting
 * is read or written while the table is built; its functions act later on the widgets and
 * variables they refer to. Device, line and rates go through their lists, while the volume and the
 * path are applied to variables but read back from their boxes. The default recording path is
 * worked out here too.
 */
#include "app/dialog/dialogSettings.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLineEdit>
#include <optional>

#include "app/choiceTables.h"
#include "app/dialog/deviceLineLists.h"
#include "app/dialog/dialogControls.h"
#include "app/settingsFile.h"

namespace {

// Gives the text stored for a table entry: position 3 becomes "3", and an entry the table lacks,
// reported as a negative position, becomes empty text rather than a negative number.
template <std::size_t size>
QString PositionText(const std::int32_t (&table)[size], std::int32_t entry) {
    const int position = choiceTables::Position(table, entry);
    return position < 0 ? QString() : QString::number(position);
}

// A choice kept as "1" or "0", added to the settings after the first
// release: a file without it keeps the action as it starts.
settingsTable::value Flag(const QString& name, QAction& action) {
    return {name, [&action] { return QString(action.isChecked() ? u'1' : u'0'); },
            [&action](const QString& text) {
                // Any other text, an empty one included, leaves the action as it is rather than
                // unchecking it.
                if (text == u"0" || text == u"1")
                    action.setChecked(text == u"1");
            },
            [&action] { return std::optional(QString(action.isChecked() ? u'1' : u'0')); }, true};
}

}  // namespace

// The desktop's music folder where the user has one; a folder it names but
// that is not there would refuse the first take.
QString DefaultOutputPath() {
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    // With HOME unset Qt takes the root directory for the home folder, so its music folder counts
    // only when HOME is set.
    const bool musicThere = !qEnvironmentVariableIsEmpty("HOME") && !music.isEmpty() && QFileInfo(music).isDir();
    return (musicThere ? music : settingsFile::HomeFolder()) + QStringLiteral("/stream.mp3");
}

// The rows hold references to the widgets, lists, volume and outputPath, so these must outlive the
// table. The controls must already exist, since their pointers are followed here.
settingsTable DialogSettings(dialogControls& controls, deviceLineLists& lists, std::int32_t& volume,
                             QString& outputPath) {
    QComboBox& sampleRateList = *controls.sampleRateList;
    QComboBox& bitRateList = *controls.bitRateList;
    // The returned function refers to the list itself, not to this lambda's parameter, so it stays
    // valid for as long as the list exists.
    const auto applyPosition = [](QComboBox& list) {
        return [&list](const QString& text) {
            dialogControls::SelectPosition(list, settingsFile::ToNumber(text));
        };
    };
    // A list with no selection gives nothing here, which stays distinct from position 0, its first
    // entry.
    const auto position = [](const QComboBox& list) {
        return [&list] { return dialogControls::ListPosition(list); };
    };
    QLineEdit& volumeBox = *controls.volumeBox;
    QLineEdit& pathBox = *controls.pathBox;
    // What stands beside the device's and the line's positions is applied
    // before them, which choose by it; the line after the device it belongs
    // to. A first run stores only the positions.
    const auto none = [] { return QString(); };
    return settingsTable({
        {QStringLiteral("DEVICE_KEY"), none,
         [&lists](const QString& text) { lists.ApplyDeviceKey(text); },
         [&lists] { return lists.DeviceKey(); }, true},
        {QStringLiteral("DEVICE_NAME"), none,
         [&lists](const QString& text) { lists.ApplyDeviceName(text); },
         [&lists] { return lists.DeviceName(); }, true},
        {QStringLiteral("DEVICE_WHOLE_NAME"), none,
         [&lists](const QString& text) { lists.ApplyDeviceWholeName(text); },
         [&lists] { return lists.DeviceWholeName(); }, true},
        {QStringLiteral("LINE_NAME"), none,
         [&lists](const QString& text) { lists.ApplyLineName(text); },
         [&lists] { return lists.LineName(); }, true},
        {QStringLiteral("DEVICE"), [&lists] { return lists.FirstRunDevicePosition(); },
         [&lists](const QString& text) { lists.ApplyDevicePosition(text); },
         [&lists] { return lists.DevicePosition(); }},
        {QStringLiteral("LINE"), [&lists] { return lists.FirstRunLinePosition(); },
         [&lists](const QString& text) { lists.ApplyLinePosition(text); },
         [&lists] { return lists.LinePosition(); }},
        {QStringLiteral("VOLUME"), [] { return QString::number(choiceTables::firstRunVolume); },
         [&volume](const QString& text) { volume = settingsFile::ToNumber(text); },
         [&volumeBox] { return std::optional(volumeBox.text()); }},
        {QStringLiteral("SAMPLE_RATE"),
         [] { return PositionText(choiceTables::sampleRates, choiceTables::firstRunSampleRate); },
         applyPosition(sampleRateList), position(sampleRateList)},
        {QStringLiteral("BITRATE"),
         [] { return PositionText(choiceTables::bitRates, choiceTables::firstRunBitRate); },
         applyPosition(bitRateList), position(bitRateList)},
        {QStringLiteral("FILE"), &DefaultOutputPath,
         [&outputPath](const QString& text) { outputPath = text; },
         [&pathBox] { return std::optional(pathBox.text()); }},
        Flag(QStringLiteral("ECHO_CANCEL"), *controls.echoCancelAction),
        Flag(QStringLiteral("NOISE_REDUCTION"), *controls.noiseReductionAction),
    });
}
