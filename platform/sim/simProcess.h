#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/IProcessService.h"
#include "platform/sim/simCallLog.h"
#include "platform/sim/simFaults.h"

// The process operations a test can make fail.
enum class simProcessCall { CreateThread, AllocatePages, LoadLibrary, GetProcAddress, count };

// The real process services (platformServices::RealProcess()) with faults on
// demand, a log and counters:
//
//   simProcess process(sharedLog);
//   process.FailCall(simProcessCall::AllocatePages);  // the next VirtualAlloc fails
//   platformServices::InstallProcess(&process);
//   ...
//   platformServices::InstallProcess(nullptr);
//
// Log lines: "CreateThread -> id=4" or "CreateThread -> failed",
// "VirtualAlloc bytes=705600 -> 0x7f..." or "-> null", "VirtualFree 0x7f...",
// "LoadLibrary name -> 0x..." or "-> null", "GetProcAddress name -> ...",
// "FreeLibrary 0x...".
//
// A thread started through this service counts as running until its routine
// returns; the count outlives the simProcess, so a thread that ends late
// never touches a destroyed object.
class simProcess : public IProcessService {
public:
    simProcess();
    explicit simProcess(simCallLog& sharedLog);
    simProcess(const simProcess&) = delete;
    simProcess& operator=(const simProcess&) = delete;

    // The nth call of that operation from now on fails, and so do the
    // (times - 1) after it. A new FailCall replaces the old one.
    void FailCall(simProcessCall call, unsigned nth = 1, unsigned times = 1);
    void ClearFaults();

    simCallLog& Log();
    unsigned ThreadsStarted() const;
    unsigned ThreadsRunning() const;
    // True once no thread runs, waiting up to a second: a thread that has
    // let go of everything it touched may still be returning from its
    // routine when the one that waited for it goes on.
    bool ThreadsEnd() const;
    unsigned Allocations() const;      // successful VirtualAlloc calls
    unsigned LiveAllocations() const;  // not yet freed

    bool CreateThread(THREAD_START_ROUTINE routine, void* parameter, DWORD* threadId) override;
    void* AllocatePages(std::size_t byteCount) override;
    void FreePages(void* address) override;
    void* LoadLibrary(const char* fileName) override;
    void* GetProcAddress(void* library, const char* name) override;
    void FreeLibrary(void* library) override;
    // The real loader's, unless the last load was failed here.
    std::string LoadLibraryError() override;

private:
    struct threadStart;
    static DWORD RunThread(void* start);
    bool TakeFault(simProcessCall call);

    simCallLog ownLog_;
    simCallLog& log_;
    mutable std::mutex mutex_;
    simFaults<simProcessCall> faults_;
    std::shared_ptr<std::atomic<unsigned>> running_ = std::make_shared<std::atomic<unsigned>>(0);
    std::atomic<unsigned> started_{0};
    std::atomic<unsigned> allocations_{0};
    std::atomic<unsigned> frees_{0};
    std::atomic<bool> lastLoadFailed_{false};
};
