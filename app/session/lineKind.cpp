/*
 * Asks the backend for a device's key and its recorded program, and picks one of four kinds from
 * the two answers.
 */
#include "app/session/lineKind.h"

#include <string>

#include "app/session/printableName.h"
#include "capture/waveInDevice.h"
#include "platform/call/callDevice.h"
#include "platform/waveIn.h"

lineKind lineKind::Of(const waveInDevice& device) {
    std::string key;
    std::string recorded;
    const bool call = waveInGetDeviceKey(device.deviceId, &key) == MMSYSERR_NOERROR && key == callDevice::key;
    // A failed query counts as no program: the call device then gives callSpeakers, another device
    // input.
    if (waveInGetRecordedProgram(device.deviceId, &recorded) != MMSYSERR_NOERROR)
        recorded.clear();
    const QString program = PrintableName(QString::fromStdString(recorded));
    if (call)
        return {program.isEmpty() ? of::callSpeakers : of::callProgram, program};
    return program.isEmpty() ? lineKind{} : lineKind{of::program, program};
}
