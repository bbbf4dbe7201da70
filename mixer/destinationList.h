#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/mixer.h"

// The first list control of a mixer's wave-in destination as it stands: its
// item texts and which items record. Selecting a line marks it here and
// writes the whole list back in one call; asking which line records reads
// the marks. Nothing is written before Write, so a list dropped unwritten
// leaves the mixer as it was.
class destinationList {
public:
    // Reads the list through handle: nothing when the destination, its
    // controls or the list's texts or values cannot be read, it has no list
    // control, or the list has no entries. Raises std::bad_alloc.
    static std::optional<destinationList> Read(HMIXER handle);

    // Sets item k on every channel when its text is name; on a
    // single-select list every other item is cleared, on a multiple-select
    // list it keeps its state.
    void Mark(const WCHAR* name);
    // Writes the values back; a refused write is not reported.
    void Write();
    // The text of the first item that records on the first channel.
    std::optional<std::u16string> FirstSelected() const;

private:
    destinationList() = default;

    HMIXER handle = nullptr;
    MIXERCONTROLDETAILS details{};
    bool single = false;
    DWORD channels = 0;
    DWORD items = 0;
    // Entry c x items + k is item k of channel c.
    std::vector<MIXERCONTROLDETAILS_LISTTEXTW> texts;
    std::vector<MIXERCONTROLDETAILS_BOOLEAN> values;
};
