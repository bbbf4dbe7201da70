/*
 * Reads the stored settings into one object. Read fills in the first run's choices, describes each
 * key in a settingsTable whose apply callbacks write into that object, and loads the table once.
 * What the file lacks therefore keeps its starting value. Nothing is saved on this path.
 */
#include "app/storedChoices.h"

#include <iterator>
#include <utility>

#include "app/choiceTables.h"
#include "app/settingsFile.h"
#include "app/settingsTable.h"

namespace {

template <std::size_t size>
std::int32_t EntryAt(const std::int32_t (&table)[size], const QString& text) {
    const int position = settingsFile::ToNumber(text);
    // A table of 3 takes positions 0 to 2; 3 or -1 gives 0. Text without digits becomes position 0
    // and so picks the first entry.
    return position >= 0 && position < int(size) ? table[position] : 0;
}

}  // namespace

storedChoices storedChoices::Read(std::optional<QString> path) {
    storedChoices stored;
    stored.volume = choiceTables::firstRunVolume;
    stored.bitRate = choiceTables::firstRunBitRate;
    stored.sampleRate = choiceTables::firstRunSampleRate;
    // The callbacks hold references to the fields of stored, so stored has to outlive the table;
    // both live in this function and stored is declared first.
    const auto number = [](int& field) {
        return [&field](const QString& text) { field = settingsFile::ToNumber(text); };
    };
    // Anything but 0 or 1 leaves the first run's choice.
    const auto flag = [](bool& field) {
        return [&field](const QString& text) {
            if (text == u"0" || text == u"1") field = text == u"1";
        };
    };
    // Only Load is called on the table, so the first-run and save callbacks are never used here;
    // these two just fill their places.
    const auto none = [] { return QString(); };
    const auto keep = [] { return std::optional<QString>(); };
    storedInput& input = stored.input;
    const settingsTable table(
        {
            {QStringLiteral("DEVICE_KEY"), none,
             [&input](const QString& text) { input.deviceKey = text.toStdString(); }, keep, true},
            {QStringLiteral("DEVICE_NAME"), none, [&input](const QString& text) { input.deviceName = text; },
             keep, true},
            {QStringLiteral("DEVICE_WHOLE_NAME"), none,
             [&input](const QString& text) { input.deviceWholeName = text; }, keep, true},
            {QStringLiteral("LINE_NAME"), none, [&input](const QString& text) { input.lineName = text; },
             keep, true},
            {QStringLiteral("DEVICE"), none, number(input.devicePosition), keep},
            {QStringLiteral("LINE"), none, number(input.linePosition), keep},
            {QStringLiteral("VOLUME"), none, number(stored.volume), keep},
            {QStringLiteral("SAMPLE_RATE"), none,
             [&stored](const QString& text) { stored.sampleRate = EntryAt(choiceTables::sampleRates, text); },
             keep},
            {QStringLiteral("BITRATE"), none,
             [&stored](const QString& text) { stored.bitRate = EntryAt(choiceTables::bitRates, text); }, keep},
            {QStringLiteral("ECHO_CANCEL"), none, flag(stored.echoCancel), keep, true},
            {QStringLiteral("NOISE_REDUCTION"), none, flag(stored.noiseReduction), keep, true},
        },
        std::move(path));
    // A missing file or value leaves the first run's choice standing.
    table.Load();
    return stored;
}
