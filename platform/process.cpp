/*
 * Gives callers free functions over two shared places: threads, pages and libraries go to
 * whichever process service is installed at the time of the call, while messages go straight to
 * the shared queues. Replacing the process service therefore leaves posting and waiting unchanged.
 */
#include "platform/process.h"

#include <chrono>
#include <thread>

#include "platform/platformServices.h"
#include "platform/threadMessageQueues.h"

bool CreateThread(THREAD_START_ROUTINE routine, void* parameter, DWORD* threadId) {
    return platformServices::Process().CreateThread(routine, parameter, threadId);
}

bool PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    return threadMessageQueues::Shared().Post(threadId, MSG{message, wParam, lParam});
}

int GetMessageW(MSG* message) {
    if (!message || !threadMessageQueues::Shared().Wait(threadMessageQueues::CurrentThread(), message))
        return -1;
    // WM_QUIT is still stored in *message. Loops should test for > 0, since -1 also counts as
    // true.
    return message->message == WM_QUIT ? 0 : 1;
}

void Sleep(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void* VirtualAlloc(std::size_t byteCount) {
    return platformServices::Process().AllocatePages(byteCount);
}

void VirtualFree(void* address) { platformServices::Process().FreePages(address); }

void* LoadLibrary(const char* fileName) {
    return platformServices::Process().LoadLibrary(fileName);
}

std::string LoadLibraryError() { return platformServices::Process().LoadLibraryError(); }

void* GetProcAddress(void* library, const char* name) {
    return platformServices::Process().GetProcAddress(library, name);
}

void FreeLibrary(void* library) { platformServices::Process().FreeLibrary(library); }

int lstrcmpW(const WCHAR* a, const WCHAR* b) {
    // With one null the result is -1 or 1, with two it is 0.
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    // Testing *a alone is enough: if b ends first, the units differ and the loop stops.
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<int>(*a) - static_cast<int>(*b);
}
