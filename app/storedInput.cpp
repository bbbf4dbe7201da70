/*
 * Matches the stored device and line against the lists of the moment and returns a position, or a
 * value that stands for no choice.
 */
#include "app/storedInput.h"

#include <algorithm>

#include "platform/call/callDevice.h"

storedInput::deviceChoice storedInput::ChooseDevice(const std::vector<std::string>& keys) const {
    if (!deviceKey.empty()) {
        const auto found = std::find(keys.begin(), keys.end(), deviceKey);
        if (found != keys.end())
            return {int(found - keys.begin()), QString()};
        return {std::nullopt, tr("%1 is not connected").arg(ShownName())};
    }
    // Reached only without a stored key; with 2 devices, position 2 chooses nothing and gives no
    // reason, and the call device's position does the same.
    if (devicePosition < 0 || devicePosition >= int(keys.size()) ||
        keys[std::size_t(devicePosition)] == callDevice::key)
        return {};
    return {devicePosition, QString()};
}

QString storedInput::ShownName() const {
    if (!deviceWholeName.isEmpty())
        return deviceWholeName;
    return deviceName.isEmpty() ? QString::fromStdString(deviceKey) : deviceName;
}

int storedInput::ChooseLine(const QStringList& lines) const {
    // Unlike a device key, a line name that is gone falls back to the position.
    if (lineName) {
        const qsizetype named = lines.indexOf(*lineName);
        if (named >= 0)
            return int(named);
    }
    return linePosition >= 0 && linePosition < lines.size() ? linePosition : -1;
}
