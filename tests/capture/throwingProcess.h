#pragma once
#include <new>
#include <string>

#include "armedThrows.h"
#include "platform/IProcessService.h"
#include "platform/sim/simCallLog.h"
#include "platform/sim/simProcess.h"

// The sim's process services, with thread creation and page allocation that
// throw std::bad_alloc on demand. A call that throws reaches the sim not at
// all and is logged as "CreateThread -> threw" or "VirtualAlloc -> threw".
class throwingProcess : public IProcessService {
public:
    throwingProcess(simProcess& sim, simCallLog& log) : sim_(sim), log_(log) {}

    void ThrowOn(simProcessCall call, unsigned nth = 1, unsigned times = 1) { armed_.Arm(call, nth, times); }
    void Clear() { armed_.Clear(); }

    bool CreateThread(THREAD_START_ROUTINE routine, void* parameter, DWORD* threadId) override {
        ThrowIfArmed(simProcessCall::CreateThread, "CreateThread");
        return sim_.CreateThread(routine, parameter, threadId);
    }
    void* AllocatePages(std::size_t byteCount) override {
        ThrowIfArmed(simProcessCall::AllocatePages, "VirtualAlloc");
        return sim_.AllocatePages(byteCount);
    }
    void FreePages(void* address) override { sim_.FreePages(address); }
    void* LoadLibrary(const char* fileName) override { return sim_.LoadLibrary(fileName); }
    void* GetProcAddress(void* library, const char* name) override { return sim_.GetProcAddress(library, name); }
    void FreeLibrary(void* library) override { sim_.FreeLibrary(library); }

private:
    void ThrowIfArmed(simProcessCall call, const std::string& function) {
        if (!armed_.Strikes(call)) return;
        log_.Add(function + " -> threw");
        throw std::bad_alloc();
    }

    simProcess& sim_;
    simCallLog& log_;
    armedThrows<simProcessCall> armed_;
};
