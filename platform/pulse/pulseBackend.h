#pragma once
#include <chrono>
#include <memory>

#include "platform/pulse/pulseDeviceList.h"
#include "platform/pulse/pulseMixer.h"
#include "platform/pulse/pulseServer.h"
#include "platform/pulse/pulseWaveIn.h"

// The sound-server backend whole: one connection, the devices it lists, and
// the wave-in and mixer services over them.
//
// Locks, in the one order they may be taken:
//   1. the mainloop lock (pulseLock over pulseServer::Mainloop()). It guards
//      everything the server's callbacks touch: the context, every record
//      stream and the buffers queued on it (pulseWaveIn, pulseCapture). It is
//      taken once, never nested, by whoever waits for the server, since a
//      wait releases it only once.
//   2. the leaf mutexes of pulseDeviceList (the listed sources) and
//      pulseMixer (the table of open mixers). Each guards a copy of data
//      only, is held for the copy alone, and is never held while the server
//      is asked or while another lock is taken.
// The server is asked by pulseServer alone, which takes lock 1 for each
// request; so no request of seconds ever holds a lock of 2.
class pulseBackend {
public:
    // A backend connected to the server the environment names; null when no
    // server is ready within timeout (a missing server is not an error).
    static std::unique_ptr<pulseBackend> Connect(std::chrono::milliseconds timeout);

    // Uninstalls itself if it is still installed, then ends every capture and
    // the connection.
    ~pulseBackend();
    pulseBackend(const pulseBackend&) = delete;
    pulseBackend& operator=(const pulseBackend&) = delete;

    // Makes this backend the process's wave-in and mixer services.
    void Install();

private:
    explicit pulseBackend(std::unique_ptr<pulseServer> server);

    std::unique_ptr<pulseServer> server_;
    pulseDeviceList devices_;
    pulseWaveIn waveIn_;
    pulseMixer mixer_;
};
