/*
 * Takes the mainloop's lock in the constructor and gives it back in the destructor.
 */
#include "platform/pulse/pulseLock.h"

#include <pulse/thread-mainloop.h>

pulseLock::pulseLock(pa_threaded_mainloop* mainloop) : mainloop_(mainloop) {
    pa_threaded_mainloop_lock(mainloop_);
}

pulseLock::~pulseLock() { pa_threaded_mainloop_unlock(mainloop_); }
