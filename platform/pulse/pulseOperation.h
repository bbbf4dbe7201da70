#pragma once
#include <memory>

struct pa_operation;

// An operation the server is working on, released when it goes out of scope.
// Releasing does not cancel it: a request whose callback refers to the
// caller's stack must be cancelled first (pulseServer::WaitFor does).
struct pulseOperationRelease {
    void operator()(pa_operation* operation) const;
};
using pulseOperation = std::unique_ptr<pa_operation, pulseOperationRelease>;
