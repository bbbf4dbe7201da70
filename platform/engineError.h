#pragma once
#include <algorithm>
#include <cstddef>
#include <exception>
#include <string_view>

#include "platform/engineFault.h"

// The one error type of the engine: it carries the kind of the fault, and
// its message is the kind's fixed text, which lives for the whole run, so
// catching and printing it never allocates. Where the system said more
// (the loader's reason a library did not load), Detail holds it, cut to its
// room, empty otherwise.
class engineError : public std::exception {
public:
    explicit engineError(engineFault kind) noexcept : kind(kind) {}
    engineError(engineFault kind, std::string_view detail) noexcept : kind(kind) {
        const std::size_t length = std::min(detail.size(), sizeof detailText - 1);
        std::copy_n(detail.data(), length, detailText);
        detailText[length] = '\0';
    }
    engineFault Kind() const noexcept { return kind; }
    const char* what() const noexcept override { return FaultText(kind); }
    const char* Detail() const noexcept { return detailText; }

private:
    engineFault kind;
    char detailText[512] = {};
};
