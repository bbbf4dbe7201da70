#pragma once

// Every heap allocation in the process, counted while counting is on:
// malloc and its relatives are replaced in a program that links this, so
// the allocations of libraries (the encoder, the resampler) count as well as
// operator new's. Under a sanitizer, which owns malloc, nothing is replaced
// and Available is false.
class heapCount {
public:
    static bool Available();
    static void Start();
    // The allocations since Start.
    static long Stop();
};
