/*
 * Turns the device list into names that can be printed and matched against what a person types.
 * The name, whole name and key lists are tied together by index alone, so the functions that build
 * them walk GetDevices() in the same order and drop no entry. Nothing is cached: a call reads the
 * list again. A choice tries for an exact name before it tries beginnings, and leaves the name
 * unset when neither settles on one.
 */
#include "app/cli/inputCatalog.h"

#include "app/session/engineText.h"
#include "app/session/printableName.h"
#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "mixer/mixerDevice.h"
#include "mixer/mixerLine.h"
#include "mixer/openMixer.h"
#include "platform/engineError.h"
#include "platform/waveIn.h"

QStringList inputCatalog::DeviceNames() const {
    QStringList names;
    for (const waveInDevice* device : devices.GetDevices())
        names << FixedName(device->caps.szPname);
    return names;
}

QStringList inputCatalog::WholeNames() const {
    QStringList names;
    for (const waveInDevice* device : devices.GetDevices())
        names << WholeName(*device);
    return names;
}

// The position found among the record names is used as an index into the whole names; where
// several devices share a record name, the first decides.
QString inputCatalog::WholeNameOf(const QString& device) const {
    const qsizetype position = DeviceNames().indexOf(device);
    return position < 0 ? device : WholeNames().value(position, device);
}

std::vector<std::string> inputCatalog::DeviceKeys() const {
    std::vector<std::string> keys;
    for (const waveInDevice* device : devices.GetDevices()) {
        std::string key;
        // A failed query still adds an entry, since leaving it out would shift the later keys away
        // from their devices.
        if (waveInGetDeviceKey(device->deviceId, &key) != MMSYSERR_NOERROR)
            key.clear();
        keys.push_back(std::move(key));
    }
    return keys;
}

QStringList inputCatalog::LineNames(const QString& device) const {
    waveInDevice* found = devices.FindDevice(EngineName(device));
    // A named local lives until the function returns, so past the loop over the mixer's lines; an
    // unnamed temporary would be gone before the loop began.
    const openMixer open(found->mixer);
    QStringList names;
    for (const auto& line : found->mixer.lines)
        names << FixedName(line->info.szName);
    return names;
}

QString inputCatalog::Listing(QString& problems) const {
    QString listing;
    const QStringList names = DeviceNames();
    const QStringList whole = WholeNames();
    for (qsizetype device = 0; device < names.size(); ++device) {
        listing += PrintableName(whole.value(device, names[device])) + u'\n';
        try {
            // LineNames returns its whole list before the first line is added, so an exception
            // leaves the device's name without a partial set of lines. Catching inside the outer
            // loop lets the next device still be listed.
            for (const QString& line : LineNames(names[device]))
                listing += QStringLiteral("  ") + PrintableName(line) + u'\n';
        } catch (const engineError& error) {
            problems += ShownEngineText(error.Kind(), QString::fromUtf8(error.what())) + u'\n';
        }
    }
    return listing;
}

inputCatalog::choice inputCatalog::Choose(const QStringList& names, const QString& typed) {
    // Lets a name be chosen that also begins another: with Mic and Mic Boost, typing Mic ends
    // here, while mic fails this case-sensitive test and yields two candidates and no name.
    if (names.contains(typed))
        return {typed, {}};
    choice result;
    for (const QString& name : names)
        if (name.startsWith(typed, Qt::CaseInsensitive))
            result.candidates << name;
    if (result.candidates.size() == 1)
        result.name = result.candidates.front();
    return result;
}

// Whole names first, so a record name that happens to begin another
// device's whole name does not make a typed whole name ambiguous.
inputCatalog::choice inputCatalog::ChooseDevice(const QString& typed) const {
    const QStringList names = DeviceNames();
    const QStringList whole = WholeNames();
    qsizetype exact = whole.indexOf(typed);
    if (exact < 0)
        exact = names.indexOf(typed);
    if (exact >= 0)
        return {names[exact], {}};
    choice result;
    QStringList beginning;
    // One test covers both names, so a device that matches by each still counts once and can be
    // the single match.
    for (qsizetype device = 0; device < names.size(); ++device)
        if (whole.value(device).startsWith(typed, Qt::CaseInsensitive) ||
            names[device].startsWith(typed, Qt::CaseInsensitive)) {
            result.candidates << whole.value(device, names[device]);
            beginning << names[device];
        }
    if (beginning.size() == 1)
        result.name = beginning.front();
    return result;
}
