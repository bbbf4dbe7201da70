#pragma once
#include <exception>

#include "platform/engineFault.h"

// The one error type of the engine: it carries the kind of the fault, and
// its message is the kind's fixed text, which lives for the whole run, so
// catching and printing it never allocates.
class engineError : public std::exception {
public:
    explicit engineError(engineFault kind) noexcept : kind(kind) {}
    engineFault Kind() const noexcept { return kind; }
    const char* what() const noexcept override { return FaultText(kind); }

private:
    engineFault kind;
};
