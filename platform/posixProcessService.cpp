/*
 * Runs routines on detached std::threads tied to a message queue, hands out zeroed whole pages,
 * and wraps the dl functions with null checks. A thread's queue is registered by its creator,
 * bound inside the new thread and unregistered when the routine returns.
 */
#include "platform/posixProcessService.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/threadMessageQueues.h"

bool posixProcessService::CreateThread(THREAD_START_ROUTINE routine, void* parameter,
                                       DWORD* threadId) {
    auto& queues = threadMessageQueues::Shared();
    DWORD id = queues.Register();
    try {
        std::thread([routine, parameter, id, &queues] {
            // Must precede the routine, which may read its queue through CurrentThread at once.
            threadMessageQueues::BindCurrentThread(id);
            routine(parameter);
            queues.Unregister(id);
        }).detach();
    } catch (const std::system_error&) {
        // The lambda never ran, so its own Unregister will not happen.
        queues.Unregister(id);
        return false;
    }
    if (threadId) *threadId = id;
    return true;
}

void* posixProcessService::AllocatePages(std::size_t byteCount) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with 4096-byte pages, 5000 becomes 8192, while 0 stays 0 and
    // yields null below.
    const std::size_t rounded = (byteCount + page - 1) / page * page;
    void* memory = nullptr;
    if (rounded == 0 || posix_memalign(&memory, page, rounded) != 0) return nullptr;
    std::memset(memory, 0, rounded);
    return memory;
}

void posixProcessService::FreePages(void* address) { std::free(address); }

void* posixProcessService::LoadLibrary(const char* fileName) {
    // dlopen would take a null name as the main program, hence the test.
    return fileName ? dlopen(fileName, RTLD_NOW | RTLD_LOCAL) : nullptr;
}

void* posixProcessService::GetProcAddress(void* library, const char* name) {
    return library && name ? dlsym(library, name) : nullptr;
}

std::string posixProcessService::LoadLibraryError() {
    // dlerror clears the reason as it returns it, so a second call gives an empty string.
    const char* said = dlerror();
    return said ? said : std::string();
}

void posixProcessService::FreeLibrary(void* library) {
    if (library) dlclose(library);
}
