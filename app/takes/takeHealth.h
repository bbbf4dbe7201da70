#pragma once
#include <QString>

#include "app/takes/takeIndex.h"

// What a listed take's state and figures say beyond its time and size:
// "recording", "missing", "2 gaps", "clipped 1.2 s", "3 marks", joined by
// commas; the listing and the Takes window say it alike.
class takeHealth {
public:
    // "-" for a take with nothing to tell.
    static QString Text(const takeIndex::entry& take);
};
