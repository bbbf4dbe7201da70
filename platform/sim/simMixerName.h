#pragma once
#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/mmTypes.h"

// Copies a name into a fixed record field the way a careless driver would:
// a name that fills the field or more is cut to the field's length and left
// without a terminator, so the engine's handling of such names is exercised.
template <std::size_t N>
void CopySimMixerName(WCHAR (&field)[N], const std::u16string& name) {
    const std::size_t count = std::min(N, name.size());
    std::copy_n(name.begin(), count, field);
    std::fill(field + count, field + N, WCHAR{0});
}
