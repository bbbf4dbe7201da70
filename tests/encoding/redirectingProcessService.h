#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/IProcessService.h"

// The real process services, except that requests for the encoder library
// (liblame_enc.so, beside the executable or by bare name) open target
// instead (an empty target passes them unchanged), and every library call is
// logged. Installed for the life of the object.
class redirectingProcessService : public IProcessService {
public:
    explicit redirectingProcessService(std::string target);
    ~redirectingProcessService() override;

    // The lookup beside the executable finds nothing, as if the file were not
    // there; the bare name goes to the system's search unchanged.
    void UseSystemSearchOnly();
    void RedirectTo(std::string path);

    std::vector<std::string> RequestedNames();
    int LibraryCalls();            // LoadLibrary, GetProcAddress and FreeLibrary together
    std::vector<void*> Freed();
    std::vector<void*> Loaded();   // what LoadLibrary returned, nulls included

    bool CreateThread(THREAD_START_ROUTINE routine, void* parameter, DWORD* threadId) override;
    void* AllocatePages(std::size_t byteCount) override;
    void FreePages(void* address) override;
    void* LoadLibrary(const char* fileName) override;
    void* GetProcAddress(void* library, const char* name) override;
    void FreeLibrary(void* library) override;

private:
    std::mutex lock;
    std::string target;
    bool systemSearchOnly = false;
    std::vector<std::string> requested;
    std::vector<void*> loaded;
    std::vector<void*> freed;
    int libraryCalls = 0;
};
