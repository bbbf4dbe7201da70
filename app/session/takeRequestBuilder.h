#pragma once
#include <optional>

#include "app/session/takeChoices.h"
#include "app/session/takeProblem.h"
#include "recording/recordingRequest.h"

class waveInDeviceList;

// The one check of a take's choices and the one way they become the
// engine's request, for every front.
class takeRequestBuilder {
public:
    // The first thing that keeps the choices from making a take: a blank,
    // then a volume outside 0 to 100. Nothing when they make one.
    static std::optional<takeProblem> Check(const takeChoices& choices);
    // The request, its device named as the engine lists the device with the
    // chosen key now.
    static recordingRequest Build(const takeChoices& choices, waveInDeviceList& devices);
};
