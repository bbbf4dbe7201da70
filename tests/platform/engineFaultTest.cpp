// Every kind of engine fault keeps the text users have always been shown,
// and an engineError's message is the text of its kind. The texts here are
// copied from what the engine told before it had kinds, so a changed text,
// a kind given another's text or a kind left out of this table fails.
#include "platform/engineFault.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engineError.h"

namespace {

struct faultCase {
    const char* label;
    engineFault kind;
    const char* text;
};

void PrintTo(const faultCase& c, std::ostream* out) { *out << c.label; }

// In the enumeration's order, so the value after the last is past it.
const faultCase faults[] = {
    {"deviceNotFound", engineFault::deviceNotFound, "Device not found."},
    {"deviceNotOpened", engineFault::deviceNotOpened, "Can't open WaveIN Device."},
    {"threadNotCreated", engineFault::threadNotCreated, "Can't create WAVE recording thread."},
    {"bufferNotAllocated", engineFault::bufferNotAllocated, "Can't allocate memory for WAVE buffer."},
    {"firstHeaderNotPrepared", engineFault::firstHeaderNotPrepared, "Error preparing WAVEHDR 1."},
    {"secondHeaderNotPrepared", engineFault::secondHeaderNotPrepared, "Error preparing WAVEHDR 2."},
    {"firstHeaderNotQueued", engineFault::firstHeaderNotQueued, "Error queueing WAVEHDR 1."},
    {"secondHeaderNotQueued", engineFault::secondHeaderNotQueued, "Error queueing WAVEHDR 2."},
    {"recordNotStarted", engineFault::recordNotStarted, "Error starting record."},
    {"mixerNotOpened", engineFault::mixerNotOpened, "Can't open Mixer Device."},
    {"lineNotFound", engineFault::lineNotFound, "Mixer's line not found."},
    {"encoderNotLoaded", engineFault::encoderNotLoaded, "Error loading lame_enc.DLL"},
    {"encoderEntryMissing", engineFault::encoderEntryMissing, "Unable to get LAME interfaces"},
    {"encoderNotStarted", engineFault::encoderNotStarted, "ERRORR in beInitStream."},
    {"fileNotCreated", engineFault::fileNotCreated, "Can't create MP3 file."},
    {"fileInUse", engineFault::fileInUse, "The file is being recorded by another take."},
    // The system's text for the errno follows it.
    {"writeFailed", engineFault::writeFailed, "Recording stopped: "},
    {"encoderFailed", engineFault::encoderFailed, "Recording stopped: the MP3 encoder failed."},
    {"diskFull", engineFault::diskFull, "Recording stopped: the disk is full"},
    {"deviceStopped", engineFault::deviceStopped, "The device stopped delivering sound."},
    {"fileTooLarge", engineFault::fileTooLarge, "Recording stopped: the file has reached the size limit"},
    {"outOfMemory", engineFault::outOfMemory, "Not enough memory."},
    {"outOfDescriptors", engineFault::outOfDescriptors, "Too many open files."},
};

class engineFaultTest : public ::testing::TestWithParam<faultCase> {};

TEST_P(engineFaultTest, TheKindHasItsText) {
    EXPECT_EQ(std::string(FaultText(GetParam().kind)), GetParam().text);
}

// The message is the kind's own fixed text, not a copy of it.
TEST_P(engineFaultTest, AnErrorCarriesItsKindAndTellsItsText) {
    const engineError error(GetParam().kind);
    EXPECT_EQ(error.Kind(), GetParam().kind);
    EXPECT_EQ(error.what(), FaultText(GetParam().kind));
    EXPECT_EQ(std::string(error.what()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(EachKind, engineFaultTest, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.label); });

// The table above holds every kind: the kinds run from zero without a hole,
// and the value after the last is no kind and has no text.
TEST(engineFaultTable, HoldsEveryKind) {
    for (std::size_t i = 0; i < std::size(faults); ++i)
        EXPECT_EQ(static_cast<std::size_t>(faults[i].kind), i) << faults[i].label;
    EXPECT_STREQ(FaultText(static_cast<engineFault>(std::size(faults))), "");
}

}  // namespace
