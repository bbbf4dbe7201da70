/*
 * Builds a fixed-size ID3v2.4 tag in memory and writes it over the first bytes of an open file.
 * Rendered does the building for both uses: Reserved asks for it without chapters, WriteInPlace
 * with them, once End has supplied the marks and length. Its result is exactly roomBytes long or
 * empty, so the second tag covers the first byte for byte.
 */
#include "encoding/mp3TagWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include <chapterframe.h>
#include <commentsframe.h>
#include <id3v2header.h>
#include <id3v2tag.h>
#include <tableofcontentsframe.h>
#include <textidentificationframe.h>

namespace {

using TagLib::ByteVector;
using TagLib::String;
namespace id3 = TagLib::ID3v2;

String Utf8(const std::string& text) { return String(text, String::UTF8); }

// Returns a bare pointer because the tag or chapter frame it is added to takes ownership and
// deletes it.
id3::Frame* TextFrame(const char* id, const std::string& text) {
    auto* frame = new id3::TextIdentificationFrame(ByteVector(id), String::UTF8);
    frame->setText(Utf8(text));
    return frame;
}

id3::Frame* CommentFrame(const std::string& text) {
    auto* frame = new id3::CommentsFrame(String::UTF8);
    frame->setLanguage("eng");
    frame->setText(Utf8(text));
    return frame;
}

// The same id names a chapter frame and its entry in the table of contents, which ties the two
// together.
ByteVector ChapterId(std::size_t index) { return ByteVector(("chp" + std::to_string(index)).c_str()); }

// Chapter times are unsigned, so a negative time becomes 0 instead of a huge value.
unsigned int Milliseconds(std::chrono::milliseconds time) {
    return static_cast<unsigned int>(std::max<long long>(time.count(), 0));
}

// A chapter runs from its mark to the next one, the last to the end. An
// offset of all ones says the times alone place it.
void AddChapters(id3::Tag& tag, const takeTags& tags) {
    constexpr unsigned int noOffset = 0xFFFFFFFFu;
    TagLib::ByteVectorList children;
    for (std::size_t i = 0; i < tags.marks.size(); ++i) {
        // Marks at 1000 and 5000 ms with a length of 9000 give chapters 1000 to 5000 and 5000 to
        // 9000. A last mark at 9500 would end before it starts, so the max below makes it an empty
        // chapter.
        const auto end = i + 1 < tags.marks.size() ? tags.marks[i + 1] : tags.length;
        id3::FrameList title;
        title.append(TextFrame("TIT2", "Mark " + std::to_string(i + 1)));
        tag.addFrame(new id3::ChapterFrame(ChapterId(i), Milliseconds(tags.marks[i]),
                                           Milliseconds(std::max(end, tags.marks[i])), noOffset,
                                           noOffset, title));
        children.append(ChapterId(i));
    }
    auto* contents = new id3::TableOfContentsFrame(ByteVector("toc"), children);
    contents->setIsTopLevel(true);
    contents->setIsOrdered(true);
    tag.addFrame(contents);
}

}  // namespace

std::vector<std::uint8_t> mp3TagWriter::Reserved() const { return Rendered(false); }

void mp3TagWriter::End(std::vector<std::chrono::milliseconds> marks, std::chrono::milliseconds length) {
    tags.marks = std::move(marks);
    tags.length = length;
}

// TagLib makes every frame and the header; the padding up to the room is
// the zeros the format allows after the last frame. Empty when even the
// tag without chapters does not fit.
std::vector<std::uint8_t> mp3TagWriter::Rendered(bool withChapters) const {
    id3::Tag tag;
    tag.addFrame(TextFrame("TIT2", tags.title));
    tag.addFrame(TextFrame("TDRC", tags.recordedAt));
    tag.addFrame(CommentFrame(tags.comment));
    tag.addFrame(TextFrame("TSSE", tags.encoder));
    if (withChapters && !tags.marks.empty())
        AddChapters(tag, tags);
    ByteVector frames;
    for (const id3::Frame* frame : tag.frameList())
        frames.append(frame->render());
    id3::Header header;
    header.setMajorVersion(4);
    // The size field leaves out the 10-byte header but counts the padding: 16384 - 10 = 16374, so
    // a reader skips straight to the audio.
    header.setTagSize(static_cast<unsigned int>(roomBytes - id3::Header::size()));
    const ByteVector head = header.render();
    if (head.size() + frames.size() > roomBytes)
        return {};
    std::vector<std::uint8_t> bytes(roomBytes, 0);
    std::copy(head.begin(), head.end(), bytes.begin());
    std::copy(frames.begin(), frames.end(), bytes.begin() + head.size());
    return bytes;
}

int mp3TagWriter::WriteInPlace(int descriptor) const {
    std::vector<std::uint8_t> bytes = Rendered(true);
    if (bytes.empty())
        bytes = Rendered(false);
    if (bytes.empty())
        return 0;  // the title alone outgrows the room: the reserved tag stays
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may be partial, so each round resumes at done; pwrite leaves the descriptor's
        // file position alone.
        const ssize_t wrote = ::pwrite(descriptor, bytes.data() + done, bytes.size() - done, off_t(done));
        if (wrote < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno and could repeat forever, so it counts as EIO.
        if (wrote <= 0)
            return wrote < 0 ? errno : EIO;
        done += std::size_t(wrote);
    }
    return 0;
}
