#pragma once
// Process services: threads with message queues, Sleep, page allocation,
// run-time library loading and name comparison.
//
// Thread creation, page allocation and library loading forward to the
// process-wide IProcessService (tests install one that fails on demand or
// counts calls); message queues, Sleep and lstrcmpW are plain code here.

#include <cstddef>
#include <string>

#include "platform/mmTypes.h"

using THREAD_START_ROUTINE = DWORD (*)(void* parameter);

// Starts routine(parameter) on a new detached thread. The thread's message
// queue exists before CreateThread returns, so messages posted to *threadId
// from then on are kept until the thread reads them. false: no thread.
bool CreateThread(THREAD_START_ROUTINE routine, void* parameter, DWORD* threadId);

// Appends a message to the queue of threadId. false when no such thread
// (never created, or its routine has returned).
bool PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);

// Waits for the next message on the calling thread's queue. 1 with a
// message, 0 for WM_QUIT, -1 when the calling thread has no queue (it was not
// started by CreateThread).
int GetMessageW(MSG* message);

void Sleep(DWORD milliseconds);

// Page-aligned, zeroed memory; null on failure. Released whole by VirtualFree.
void* VirtualAlloc(std::size_t byteCount);
void VirtualFree(void* address);

// Run-time library loading. LoadLibrary takes a file name or path as dlopen
// does; null on failure.
void* LoadLibrary(const char* fileName);
void* GetProcAddress(void* library, const char* name);
void FreeLibrary(void* library);
// The loader's reason the last LoadLibrary on this thread failed, as dlerror
// says it ("<path>: cannot open shared object file: ..."); empty when it
// does not say.
std::string LoadLibraryError();

// Compares two terminated UTF-16 names exactly, case included: <0, 0, >0.
// A null name sorts before every other.
int lstrcmpW(const WCHAR* a, const WCHAR* b);
