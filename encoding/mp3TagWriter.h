#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "encoding/takeTags.h"

// The ID3v2.4 tag at the head of a take's file, rendered by TagLib. Its room
// is fixed when the take begins, before the first frame: the tag written
// then is padded to roomBytes, and the stop writes the whole tag again into
// the same bytes, now with a chapter (CHAP) per mark and their table of
// contents (CTOC). The audio behind it never moves, so a stop costs the same
// for a two-hour take as for a short one.
//
// The room holds some 290 marks; a tag that would outgrow it leaves
// the chapters out, and the rest of the tag stays (the marks are also
// written beside the take, in its label file).
class mp3TagWriter {
public:
    static constexpr std::size_t roomBytes = 16 * 1024;

    explicit mp3TagWriter(takeTags tags) : tags(std::move(tags)) {}

    // The tag as it stands before the stop, padded to the room: what the
    // file begins with.
    std::vector<std::uint8_t> Reserved() const;
    // The marks and the length the stop knows.
    void End(std::vector<std::chrono::milliseconds> marks, std::chrono::milliseconds length);
    // Writes the tag over its room at the head of the open file descriptor;
    // the file's other bytes stay as they are. The errno of a failed write,
    // else 0.
    int WriteInPlace(int descriptor) const;

    const takeTags& Tags() const { return tags; }

private:
    std::vector<std::uint8_t> Rendered(bool withChapters) const;

    takeTags tags;
};
