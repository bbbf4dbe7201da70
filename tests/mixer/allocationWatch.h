#pragma once
#include <cstddef>

// The largest single heap allocation the program asks for while a watch is
// alive, so a test can show that an operation never sized an array from a
// count it should not have believed. One watch at a time.
class allocationWatch {
public:
    allocationWatch();
    ~allocationWatch();
    allocationWatch(const allocationWatch&) = delete;
    allocationWatch& operator=(const allocationWatch&) = delete;

    std::size_t Largest() const;
};
