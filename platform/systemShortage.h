#pragma once
#include <optional>

#include "platform/engineFault.h"

// What the process is short of when it cannot reach its sound server for
// want of the system's means (address space, descriptors) rather than for
// want of a server: told as such, so nobody starts a server that is already
// running. Found by asking the system for what a connection needs (a
// thread with its stack, the client's memory pool, a few descriptors) and
// giving it back at once.
struct systemShortage {
    // outOfMemory or outOfDescriptors.
    engineFault kind;
    // The errno the system refused with.
    int error;

    // Nothing when the process could have what a connection needs now.
    static std::optional<systemShortage> Now();
};
