/*
 * Turns a front's choices into the engine's request in two steps. Check looks for blanks and then
 * the volume's range, and returns the first problem found; Build copies the choices over without
 * checking them again, so it relies on Check having passed. The one value Build looks up is the
 * device's name, found from the lasting key.
 */
#include "app/session/takeRequestBuilder.h"
#include <QCoreApplication>

#include "app/session/engineText.h"
#include "capture/waveInDevice.h"
#include "capture/waveInDeviceList.h"
#include "platform/waveIn.h"

namespace {

takeProblem::blankChoice FirstBlank(const takeChoices& choices) {
    using blank = takeProblem::blankChoice;
    // A key alone is enough, since NameNow can find the name from it.
    if (choices.device.isEmpty() && choices.deviceKey.empty())
        return blank::device;
    if (choices.line.isEmpty())
        return blank::line;
    if (choices.bitRate == 0)
        return blank::bitRate;
    if (choices.sampleRate == 0)
        return blank::sampleRate;
    return blank::none;
}

// The shown name of the device with the key now; the name chosen where no
// device bears the key, which the start then finds missing.
QString NameNow(const takeChoices& choices, waveInDeviceList& devices) {
    if (choices.deviceKey.empty())
        return choices.device;
    for (const waveInDevice* device : devices.GetDevices()) {
        std::string key;
        // The name returned is the record's, cut to its array, because the engine finds devices by
        // that one, not by WholeName.
        if (waveInGetDeviceKey(device->deviceId, &key) == MMSYSERR_NOERROR && key == choices.deviceKey)
            return FixedName(device->caps.szPname);
    }
    return choices.device;
}

}  // namespace

std::optional<takeProblem> takeRequestBuilder::Check(const takeChoices& choices) {
    if (const takeProblem::blankChoice blank = FirstBlank(choices); blank != takeProblem::blankChoice::none)
        return takeProblem{takeProblem::kind::optionsBlank, QCoreApplication::translate("takeRequestBuilder", "Options still blank!"), QString(), blank};
    // An empty volume is text that was no whole number; 0 and 100 themselves pass.
    if (!choices.volume || *choices.volume < 0 || *choices.volume > 100)
        return takeProblem{takeProblem::kind::volumeInvalid,
                           QCoreApplication::translate("takeRequestBuilder", "Volume must be a whole number from 0 to 100.")};
    return std::nullopt;
}

recordingRequest takeRequestBuilder::Build(const takeChoices& choices, waveInDeviceList& devices) {
    recordingRequest request;
    request.device = NameNow(choices, devices).toStdU16String();
    request.line = choices.line.toStdU16String();
    // Check rules out an empty or negative volume beforehand; unchecked, empty would become 0 and
    // -1 would wrap to 4294967295.
    request.volume = std::uint32_t(choices.volume.value_or(0));
    request.bitRate = std::uint32_t(choices.bitRate);
    request.sampleRate = std::uint32_t(choices.sampleRate);
    request.path = choices.path.toStdU16String();
    request.cleaning = {.echoCancel = choices.echoCancel, .noiseReduction = choices.noiseReduction};
    return request;
}
