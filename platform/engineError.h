#pragma once
#include <exception>

// The one error type of the engine: its payload is a fixed message text that
// lives for the whole run, so catching and printing it never allocates.
class engineError : public std::exception {
public:
    explicit engineError(const char* text) noexcept : text_(text) {}
    const char* what() const noexcept override { return text_; }

private:
    const char* text_;
};
