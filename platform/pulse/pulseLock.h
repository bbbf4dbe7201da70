#pragma once

struct pa_threaded_mainloop;

// Holds the lock of a threaded mainloop for its lifetime: while it is held
// the mainloop's thread runs no callback. The lock is recursive; it must never
// be taken on the mainloop's own thread (inside a callback).
class pulseLock {
public:
    explicit pulseLock(pa_threaded_mainloop* mainloop);
    ~pulseLock();
    pulseLock(const pulseLock&) = delete;
    pulseLock& operator=(const pulseLock&) = delete;

private:
    pa_threaded_mainloop* mainloop_;
};
