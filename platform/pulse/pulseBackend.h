#pragma once
#include <chrono>
#include <memory>

#include "platform/pulse/pulseDeviceList.h"
#include "platform/pulse/pulseMixer.h"
#include "platform/pulse/pulseServer.h"
#include "platform/pulse/pulseWaveIn.h"

// The sound-server backend whole: one connection (kept up or tried again
// once a second, see pulseServer), the devices it lists, and the wave-in and
// mixer services over them.
//
// Locks, in the one order they may be taken:
//   1. the mainloop lock (pulseLock over pulseServer::Mainloop()). It guards
//      everything the server's callbacks touch: the context (which the
//      mainloop's thread replaces after a loss), every record stream and the
//      buffers queued on it (pulseWaveIn, pulseCapture), and the making and
//      ending of peak streams (pulsePeakStream). It is taken once, never
//      nested, by whoever waits for the server, since a wait releases it
//      only once.
//   2. the leaf mutexes of pulseDeviceList (the listed sources) and
//      pulseMixer (the table of open mixers). Each guards a copy of data
//      only, is held for the copy alone, and is never held while the server
//      is asked, while a mixer (and with it its peak stream) ends, or while
//      another lock is taken.
// Lock-free, read from any thread: the peaks a peak stream heard and whether
// it ended (atomics written by its callbacks), and the server's answering
// state and change count (atomics written by the context's callbacks).
// The server is asked by pulseServer alone, which takes lock 1 for each
// request; so no request of seconds ever holds a lock of 2.
class pulseBackend {
public:
    // A backend on the server the environment names, connected if that
    // server is ready within timeout, else without devices until one answers
    // (a missing server is not an error). Null only when not even the
    // connection's mainloop can be made.
    static std::unique_ptr<pulseBackend> Start(std::chrono::milliseconds timeout);
    // As Start, for a caller that needs the server now: null when none is
    // ready within timeout.
    static std::unique_ptr<pulseBackend> Connect(std::chrono::milliseconds timeout);

    // Uninstalls itself if it is still installed, then ends every capture and
    // the connection.
    ~pulseBackend();
    pulseBackend(const pulseBackend&) = delete;
    pulseBackend& operator=(const pulseBackend&) = delete;

    // Makes this backend the process's wave-in and mixer services.
    void Install();
    bool Answering() const { return server_->Answering(); }

private:
    explicit pulseBackend(std::unique_ptr<pulseServer> server);

    std::unique_ptr<pulseServer> server_;
    pulseDeviceList devices_;
    pulseWaveIn waveIn_;
    pulseMixer mixer_;
};
