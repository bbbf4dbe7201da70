/*
 * Implements IProcessService without fields of its own; thread ids come from the shared
 * threadMessageQueues.
 */
#pragma once
#include "platform/IProcessService.h"

// The real process services: std::thread, aligned pages, dlopen.
class posixProcessService : public IProcessService {
public:
    bool CreateThread(THREAD_START_ROUTINE routine, void* parameter, DWORD* threadId) override;
    void* AllocatePages(std::size_t byteCount) override;
    // Accepts null or an address from AllocatePages, which must not be used afterwards.
    void FreePages(void* address) override;
    void* LoadLibrary(const char* fileName) override;
    void* GetProcAddress(void* library, const char* name) override;
    void FreeLibrary(void* library) override;
    std::string LoadLibraryError() override;
};
