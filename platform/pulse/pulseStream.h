#pragma once
#include <memory>

struct pa_stream;

// A stream of ours, ended on the server when it goes out of scope. Its
// callbacks are cleared first, so none reaches its owner afterwards. A stream
// the server has not yet answered cannot be disconnected; it is disconnected
// as soon as the answer comes, since a stream left to itself would go on
// until the connection ends. Released with the mainloop lock held.
struct pulseStreamRelease {
    void operator()(pa_stream* stream) const;
};
using pulseStream = std::unique_ptr<pa_stream, pulseStreamRelease>;
