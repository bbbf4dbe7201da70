#pragma once
#include <cstddef>
#include <string>

#include "platform/process.h"

// The process services a test may want to fail or count. posixProcessService
// is the real one; a test installs a decorator over it.
class IProcessService {
public:
    virtual ~IProcessService() = default;
    virtual bool CreateThread(THREAD_START_ROUTINE routine, void* parameter, DWORD* threadId) = 0;
    virtual void* AllocatePages(std::size_t byteCount) = 0;
    virtual void FreePages(void* address) = 0;
    virtual void* LoadLibrary(const char* fileName) = 0;
    virtual void* GetProcAddress(void* library, const char* name) = 0;
    virtual void FreeLibrary(void* library) = 0;
    // What the loader said of the last LoadLibrary that failed on this
    // thread; empty where nothing says.
    virtual std::string LoadLibraryError() { return {}; }
};
