#pragma once
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engineError.h"
#include "platform/sim/simCallLog.h"

// The text an engine operation raised, or a note that it raised nothing.
template <class Operation>
std::string RaisedText(Operation&& operation) {
    try {
        operation();
    } catch (const engineError& error) {
        return error.what();
    }
    return "(nothing raised)";
}

// How many logged calls begin with the given function name.
inline long CallsTo(const simCallLog& log, const std::string& function) {
    const std::vector<std::string> entries = log.Entries();
    return std::count_if(entries.begin(), entries.end(), [&](const std::string& entry) {
        return entry.rfind(function + " ", 0) == 0;
    });
}

namespace mixerTests {
// Table rows print as their names in test output; a test file brings this in
// with `using mixerTests::PrintTo;` beside its row types.
template <class Row>
    requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}
}  // namespace mixerTests
