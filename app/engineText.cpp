/*
 * Lends a QString's own UTF-16 buffer and prints report lines, flushed.
 */
#include "app/engineText.h"

#include <cstdio>

const WCHAR* EngineName(const QString& name) {
    return reinterpret_cast<const WCHAR*>(name.utf16());
}

void PrintReport(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}
