/*
 * Calls pass through to the real process services unless a scripted fault is due, in which case
 * the real service is not called and the caller gets false or null. Each operation logs its
 * outcome and updates atomic counters, while the mutex guards the fault script alone. A thread's
 * start record carries a share of the running count, which RunThread lowers when the routine
 * returns.
 */
#include "platform/sim/simProcess.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <string>

#include "platform/platformServices.h"

namespace {
std::string Address(const void* address) {
    // What %p prints for null differs between C libraries, so the log uses a fixed word.
    if (!address) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%p", address);
    return text;
}

std::string Name(const char* text) { return text ? text : "(null)"; }
}  // namespace

// What the real thread runs: the caller's routine, then the count goes down.
struct simProcess::threadStart {
    THREAD_START_ROUTINE routine;
    void* parameter;
    std::shared_ptr<std::atomic<unsigned>> running;
};

// Only binds log_ to the object's own log, which is not yet constructed here; the target
// constructor must not write to it.
simProcess::simProcess() : simProcess(ownLog_) {}

simProcess::simProcess(simCallLog& sharedLog) : log_(sharedLog) {}

void simProcess::FailCall(simProcessCall call, unsigned nth, unsigned times) {
    std::lock_guard guard(mutex_);
    faults_.FailCall(call, nth, times, MMSYSERR_ERROR);
}

void simProcess::ClearFaults() {
    std::lock_guard guard(mutex_);
    faults_.ClearFaults();
}

simCallLog& simProcess::Log() { return log_; }
unsigned simProcess::ThreadsStarted() const { return started_; }
unsigned simProcess::ThreadsRunning() const { return *running_; }
bool simProcess::ThreadsEnd() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (*running_ != 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}
unsigned simProcess::Allocations() const { return allocations_; }
// Three allocations and one free give 2.
unsigned simProcess::LiveAllocations() const { return allocations_ - frees_; }

bool simProcess::TakeFault(simProcessCall call) {
    std::lock_guard guard(mutex_);
    return faults_.TakeFault(call, nullptr);
}

DWORD simProcess::RunThread(void* start) {
    // Takes the record over from CreateThread and frees it when this function returns.
    std::unique_ptr<threadStart> own(static_cast<threadStart*>(start));
    const DWORD result = own->routine(own->parameter);
    --*own->running;
    return result;
}

bool simProcess::CreateThread(THREAD_START_ROUTINE routine, void* parameter, DWORD* threadId) {
    if (TakeFault(simProcessCall::CreateThread)) {
        log_.Add("CreateThread -> failed");
        return false;
    }
    auto start = std::make_unique<threadStart>(threadStart{routine, parameter, running_});
    // Counted before the thread exists: a short routine may finish before the real call returns,
    // and its decrement would otherwise wrap the unsigned count below zero. A failed start takes
    // the count back.
    ++*running_;
    // A local id lets the log show it even when the caller passes no threadId.
    DWORD id = 0;
    if (!platformServices::RealProcess().CreateThread(&RunThread, start.get(), &id)) {
        --*running_;
        log_.Add("CreateThread -> failed");
        return false;
    }
    // Until this point a failed start frees the record through the unique_ptr. The thread may
    // already have deleted it, so start must not be read after the real call succeeds.
    start.release();  // the thread owns it now
    ++started_;
    if (threadId) *threadId = id;
    log_.Add("CreateThread -> id=" + std::to_string(id));
    return true;
}

void* simProcess::AllocatePages(std::size_t byteCount) {
    void* memory =
        TakeFault(simProcessCall::AllocatePages) ? nullptr : platformServices::RealProcess().AllocatePages(byteCount);
    if (memory) ++allocations_;
    log_.Add("VirtualAlloc bytes=" + std::to_string(byteCount) + " -> " + Address(memory));
    return memory;
}

void simProcess::FreePages(void* address) {
    // A null address is logged and passed on but not counted, which keeps LiveAllocations in step
    // with successful allocations.
    if (address) ++frees_;
    log_.Add("VirtualFree " + Address(address));
    platformServices::RealProcess().FreePages(address);
}

void* simProcess::LoadLibrary(const char* fileName) {
    // Set anew by every load, so a later real load brings the real loader's error text back.
    lastLoadFailed_ = TakeFault(simProcessCall::LoadLibrary);
    void* library = lastLoadFailed_ ? nullptr : platformServices::RealProcess().LoadLibrary(fileName);
    log_.Add("LoadLibrary " + Name(fileName) + " -> " + Address(library));
    return library;
}

std::string simProcess::LoadLibraryError() {
    // A scripted failure never reached the real loader, whose text would belong to some other
    // load; the caller gets an empty string.
    return lastLoadFailed_ ? std::string() : platformServices::RealProcess().LoadLibraryError();
}

void* simProcess::GetProcAddress(void* library, const char* name) {
    void* entry = TakeFault(simProcessCall::GetProcAddress)
                      ? nullptr
                      : platformServices::RealProcess().GetProcAddress(library, name);
    log_.Add("GetProcAddress " + Name(name) + " -> " + Address(entry));
    return entry;
}

void simProcess::FreeLibrary(void* library) {
    log_.Add("FreeLibrary " + Address(library));
    platformServices::RealProcess().FreeLibrary(library);
}
