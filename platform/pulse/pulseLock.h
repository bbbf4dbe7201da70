#pragma once

struct pa_threaded_mainloop;

// Holds the lock of a threaded mainloop for its lifetime: while it is held
// the mainloop's thread runs no callback. Never taken on the mainloop's own
// thread (inside a callback), and never twice by one thread: a wait for the
// server releases it once only. Where it stands among the backend's locks is
// set out in pulseBackend.h.
class pulseLock {
public:
    explicit pulseLock(pa_threaded_mainloop* mainloop);
    ~pulseLock();
    pulseLock(const pulseLock&) = delete;
    pulseLock& operator=(const pulseLock&) = delete;

private:
    pa_threaded_mainloop* mainloop_;
};
