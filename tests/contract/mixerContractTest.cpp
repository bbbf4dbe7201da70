// What every mixer backend answers, through the platform's functions: each
// refusal is written here once and runs over every backend. A refused
// request writes nothing: neither into the caller's arrays nor into the
// mixer, whose values read the same afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "backendUnderTest.h"
#include "platform/mixer.h"

namespace {

constexpr std::size_t memorySize = 8192;
// A filler other than zero, so that a backend which clears the caller's array is noticed as well
// as one that stores real values.
constexpr std::uint8_t untouched = 0xA5;
// Serves both as a line id and as a control id; a backend under test must not use it for either.
constexpr DWORD unknownId = 0x7777;

// The backend installed and its mixer open, with what a caller learns of it
// through the mixer services alone.
class mixerContract : public ::testing::Test {
public:
    // The order matters: the backend is installed before any mixer call, the destination is read
    // before its list is searched for, and the source before its mute and volume are looked up by
    // its line id.
    void SetUp() override {
        backend->Install();
        mixerId = backend->MixerWithLines();
        ASSERT_EQ(mixerOpen(&handle, mixerId, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_NOERROR);
        destination = LineInfo(MIXER_GETLINEINFOF_COMPONENTTYPE, 0);
        source = LineInfo(MIXER_GETLINEINFOF_SOURCE, 0);
        list = FirstListControl();
        mute = ControlOfType(source.dwLineID, MIXERCONTROL_CONTROLTYPE_MUTE);
        volume = ControlOfType(source.dwLineID, MIXERCONTROL_CONTROLTYPE_VOLUME);
        // The tests rely on at least one item. Subtracting one from a count of zero would wrap
        // round to the largest DWORD instead of asking for fewer items.
        ASSERT_GT(list.cMultipleItems, 0u);
    }
    // The handle is null if the open failed or if a case closed it itself, and a second close
    // would be refused. The close comes before Uninstall so that it still reaches the backend that
    // opened the mixer.
    void TearDown() override {
        if (handle) {
            EXPECT_EQ(mixerClose(handle), MMSYSERR_NOERROR);
        }
        backend->Uninstall();
    }

    // Fills in the key of both queries used here; the flags decide which one is read. The
    // destination index stays 0 from the initialiser, so a source query looks under destination 0.
    MIXERLINEW LineInfo(DWORD flags, DWORD sourceIndex) {
        MIXERLINEW line{};
        line.cbStruct = MIXERLINEW_SIZE;
        line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
        line.dwSource = sourceIndex;
        EXPECT_EQ(mixerGetLineInfoW(handle, &line, flags), MMSYSERR_NOERROR);
        return line;
    }

    // Builds a well-formed request which the cases then spoil. The array is passed as void* so
    // that it can be a real record, the raw guard memory or null.
    MIXERLINECONTROLSW ControlsRequest(DWORD lineId, DWORD count, void* records) {
        MIXERLINECONTROLSW request{};
        request.cbStruct = MIXERLINECONTROLSW_SIZE;
        request.dwLineID = lineId;
        request.cControls = count;
        request.cbmxctrl = MIXERCONTROLW_SIZE;
        request.pamxctrl = static_cast<MIXERCONTROLW*>(records);
        return request;
    }

    // Asks for exactly one record, since a query by type with any other count is itself a refused
    // case below.
    MIXERCONTROLW ControlOfType(DWORD lineId, DWORD type) {
        MIXERCONTROLW control{};
        MIXERLINECONTROLSW request = ControlsRequest(lineId, 1, &control);
        request.dwControlType = type;
        EXPECT_EQ(mixerGetLineControlsW(handle, &request, MIXER_GETLINECONTROLSF_ONEBYTYPE),
                  MMSYSERR_NOERROR);
        return control;
    }

    // Fetches all the destination's controls at once. The array takes its size from cControls
    // because the query accepts only the exact count.
    MIXERCONTROLW FirstListControl() {
        std::vector<MIXERCONTROLW> controls(destination.cControls);
        MIXERLINECONTROLSW request =
            ControlsRequest(destination.dwLineID, destination.cControls, controls.data());
        EXPECT_EQ(mixerGetLineControlsW(handle, &request, MIXER_GETLINECONTROLSF_ALL),
                  MMSYSERR_NOERROR);
        // Compares only the class bits, so any kind of list control matches, whether one item or
        // several can be selected in it.
        for (const MIXERCONTROLW& control : controls)
            if ((control.dwControlType & MIXERCONTROL_CT_CLASS_MASK) == MIXERCONTROL_CT_CLASS_LIST)
                return control;
        ADD_FAILURE() << "the wave-in destination has no list control";
        // The empty record has no items, so the assertion at the end of SetUp stops the test.
        return MIXERCONTROLW{};
    }

    // A request for one channel of every entry of control.
    MIXERCONTROLDETAILS DetailsRequest(const MIXERCONTROLW& control, DWORD entrySize,
                                       void* entries) {
        // cMultipleItems is copied from the control: the number of entries for a list, and 0 for a
        // control without items. Cases that need a wrong count, size or id change the field
        // afterwards.
        MIXERCONTROLDETAILS details{};
        details.cbStruct = MIXERCONTROLDETAILS_SIZE;
        details.dwControlID = control.dwControlID;
        details.cChannels = 1;
        details.cMultipleItems = control.cMultipleItems;
        details.cbDetails = entrySize;
        details.paDetails = entries;
        return details;
    }

    // The first channel of the list, mute and volume, as the mixer holds them.
    std::vector<DWORD> HeldValues() {
        // A snapshot to compare before and after a refused request. The values follow each other
        // as list, mute, volume: a list of 3 items gives 3 + 1 + 1 = 5 entries.
        std::vector<DWORD> held;
        for (const MIXERCONTROLW* control : {&list, &mute, &volume}) {
            // A control without items still has one value for the channel, hence at least one
            // entry. DWORD fits all three controls, as the list, mute and volume entries are each
            // four bytes long.
            std::vector<DWORD> values(std::max<DWORD>(1, control->cMultipleItems));
            MIXERCONTROLDETAILS details = DetailsRequest(*control, sizeof(DWORD), values.data());
            EXPECT_EQ(mixerGetControlDetailsW(handle, &details, MIXER_GETCONTROLDETAILSF_VALUE),
                      MMSYSERR_NOERROR);
            held.insert(held.end(), values.begin(), values.end());
        }
        return held;
    }

    // GoogleTest builds a new fixture object for each test, so a test starts with its own backend
    // and with guard memory that is still unwritten.
    std::unique_ptr<backendUnderTest> backend = MakeBackendUnderTest();
    UINT mixerId = 0;
    HMIXER handle = nullptr;
    MIXERLINEW destination{};
    MIXERLINEW source{};
    MIXERCONTROLW list{};
    MIXERCONTROLW mute{};
    MIXERCONTROLW volume{};
    // Parentheses, not braces, give 8192 copies of the filler; braces would make a vector of two
    // elements.
    std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(memorySize, untouched);
};

using fixture = mixerContract;

struct refusedRequest {
    const char* label;
    MMRESULT expected;
    // Takes the fixture because the ids, counts and handle are known only once SetUp has run, long
    // after the table was built.
    std::function<MMRESULT(fixture&)> call;
};

void PrintTo(const refusedRequest& c, std::ostream* out) { *out << c.label; }

class refusedMixerRequest : public mixerContract,
                            public ::testing::WithParamInterface<refusedRequest> {};

// Runs one row between two snapshots. The code must match, and neither the caller's memory nor the
// mixer may have changed.
TEST_P(refusedMixerRequest, IsAnsweredWithItsCodeAndWritesNothing) {
    const std::vector<DWORD> before = HeldValues();

    EXPECT_EQ(GetParam().call(*this), GetParam().expected);

    EXPECT_EQ(memory, std::vector<std::uint8_t>(memorySize, untouched));
    // The case that closes the mixer leaves no handle to read the values through, so only the
    // guard memory can be checked there.
    if (handle) {
        EXPECT_EQ(HeldValues(), before);
    }
}

// Takes the request by value, so a backend that writes into the record itself alters only this
// copy and not the caller's.
MMRESULT GetValues(fixture& t, MIXERCONTROLDETAILS details) {
    return mixerGetControlDetailsW(t.handle, &details, MIXER_GETCONTROLDETAILSF_VALUE);
}

MMRESULT GetTexts(fixture& t, MIXERCONTROLDETAILS details) {
    return mixerGetControlDetailsW(t.handle, &details, MIXER_GETCONTROLDETAILSF_LISTTEXT);
}

MMRESULT SetValues(fixture& t, MIXERCONTROLDETAILS details) {
    return mixerSetControlDetails(t.handle, &details, MIXER_SETCONTROLDETAILSF_VALUE);
}

MMRESULT GetAllControls(fixture& t, MIXERLINECONTROLSW request) {
    return mixerGetLineControlsW(t.handle, &request, MIXER_GETLINECONTROLSF_ALL);
}

// The entry size a text query expects, as against 4 bytes for a value; the cases below use both to
// get the size right or wrong on purpose.
constexpr DWORD textSize = sizeof(MIXERCONTROLDETAILS_LISTTEXTW);

// The prefix is left empty, so the label in each row is what tells the tests apart and must be
// unique. Where a row spoils a request from the fixture's helpers, the other fields stay valid, so
// that the expected code can be put down to that one point.
INSTANTIATE_TEST_SUITE_P(
    , refusedMixerRequest,
    ::testing::Values(
        // Line records.
        refusedRequest{"LineRecordOfWrongSize", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           MIXERLINEW line = t.destination;
                           // One byte short is enough to be refused: the size is compared, not
                           // merely checked for being non-zero.
                           line.cbStruct = MIXERLINEW_SIZE - 1;
                           return mixerGetLineInfoW(t.handle, &line,
                                                    MIXER_GETLINEINFOF_COMPONENTTYPE);
                       }},
        refusedRequest{"NoLineRecord", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           return mixerGetLineInfoW(t.handle, nullptr,
                                                    MIXER_GETLINEINFOF_COMPONENTTYPE);
                       }},
        refusedRequest{"SourceBeyondTheConnections", MIXERR_INVALLINE,
                       [](fixture& t) {
                           MIXERLINEW line = t.destination;
                           // Sources are numbered from 0, so the number of connections is the
                           // first index past the last one.
                           line.dwSource = line.cConnections;
                           return mixerGetLineInfoW(t.handle, &line, MIXER_GETLINEINFOF_SOURCE);
                       }},
        refusedRequest{"SourceUnderAnotherDestination", MIXERR_INVALLINE,
                       [](fixture& t) {
                           MIXERLINEW line = t.destination;
                           // Source 0 exists under the wave-in destination, so it is the changed
                           // destination index that has to be refused.
                           line.dwDestination += 1;
                           line.dwSource = 0;
                           return mixerGetLineInfoW(t.handle, &line, MIXER_GETLINEINFOF_SOURCE);
                       }},
        refusedRequest{"UnknownLineInfoQuery", MMSYSERR_INVALFLAG,
                       [](fixture& t) {
                           MIXERLINEW line = t.destination;
                           return mixerGetLineInfoW(t.handle, &line, 4);
                       }},
        // Control records.
        refusedRequest{"AllControlsFewerThanHeld", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           // One record fewer than the line has. The query for all controls must
                           // not answer with a part of them.
                           return GetAllControls(t, t.ControlsRequest(t.source.dwLineID,
                                                                      t.source.cControls - 1,
                                                                      t.memory.data()));
                       }},
        refusedRequest{"AllControlsMoreThanHeld", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           // One too many is refused as well, although the array has room for it:
                           // the count has to match exactly.
                           return GetAllControls(t, t.ControlsRequest(t.source.dwLineID,
                                                                      t.source.cControls + 1,
                                                                      t.memory.data()));
                       }},
        refusedRequest{"OneByTypeAskingForTwo", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           auto request = t.ControlsRequest(t.source.dwLineID, 2, t.memory.data());
                           request.dwControlType = MIXERCONTROL_CONTROLTYPE_MUTE;
                           return mixerGetLineControlsW(t.handle, &request,
                                                        MIXER_GETLINECONTROLSF_ONEBYTYPE);
                       }},
        refusedRequest{"ControlRecordOfWrongSize", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           auto request = t.ControlsRequest(t.source.dwLineID, t.source.cControls,
                                                            t.memory.data());
                           // The count and the array are right here; only the size given for a
                           // single record is off by one byte.
                           request.cbmxctrl = MIXERCONTROLW_SIZE - 1;
                           return GetAllControls(t, request);
                       }},
        refusedRequest{"ControlsRequestOfWrongSize", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           auto request = t.ControlsRequest(t.source.dwLineID, t.source.cControls,
                                                            t.memory.data());
                           request.cbStruct = 32;
                           return GetAllControls(t, request);
                       }},
        refusedRequest{"ControlsWithoutAnArray", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           // The right count with no array behind it: the backend must check the
                           // pointer before it writes the records.
                           return GetAllControls(
                               t, t.ControlsRequest(t.source.dwLineID, t.source.cControls, nullptr));
                       }},
        refusedRequest{"UnknownControlsQuery", MMSYSERR_INVALFLAG,
                       [](fixture& t) {
                           auto request = t.ControlsRequest(t.source.dwLineID, 1, t.memory.data());
                           return mixerGetLineControlsW(t.handle, &request, 7);
                       }},
        refusedRequest{"ControlsOfAnUnknownLine", MIXERR_INVALLINE,
                       [](fixture& t) {
                           // The line is judged before the count. No count could be right for a
                           // line that does not exist, yet the answer names the line as the fault.
                           return GetAllControls(t, t.ControlsRequest(unknownId, 2, t.memory.data()));
                       }},
        refusedRequest{"ControlTypeTheLineLacks", MIXERR_INVALCONTROL,
                       [](fixture& t) {
                           // The line exists, so the answer concerns the control and not the line.
                           // This also binds the backends: their wave-in destination must have no
                           // volume control.
                           auto request =
                               t.ControlsRequest(t.destination.dwLineID, 1, t.memory.data());
                           request.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
                           return mixerGetLineControlsW(t.handle, &request,
                                                        MIXER_GETLINECONTROLSF_ONEBYTYPE);
                       }},
        // Reads of values and texts.
        refusedRequest{"FewerItemsThanTheListHas", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           auto details = t.DetailsRequest(t.list, 4, t.memory.data());
                           // Cannot wrap, since SetUp has made sure of at least one item. A list
                           // of one item ends up asking for 0.
                           details.cMultipleItems -= 1;
                           return GetValues(t, details);
                       }},
        refusedRequest{"MoreChannelsThanTheLineHas", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           auto details = t.DetailsRequest(t.mute, 4, t.memory.data());
                           // Asks for one channel more than the line has. The guard memory could
                           // hold the extra value, so the backend cannot depend on the caller's
                           // array to stop it.
                           details.cChannels = t.source.cChannels + 1;
                           return GetValues(t, details);
                       }},
        refusedRequest{"NoChannels", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           auto details = t.DetailsRequest(t.volume, 4, t.memory.data());
                           details.cChannels = 0;
                           return GetValues(t, details);
                       }},
        refusedRequest{"ValueEntriesOfWrongSize", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           // 8 bytes per entry instead of 4; a backend that took the size on trust
                           // would place the values with the wrong stride.
                           return GetValues(t, t.DetailsRequest(t.volume, 8, t.memory.data()));
                       }},
        refusedRequest{"TextEntriesOfValueSize", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           // The list does have texts, but 4 bytes is the size of a value entry.
                           // Writing whole texts into it would run far past what the caller
                           // declared.
                           return GetTexts(t, t.DetailsRequest(t.list, 4, t.memory.data()));
                       }},
        refusedRequest{"TextsOfAControlThatIsNoList", MIXERR_INVALCONTROL,
                       [](fixture& t) {
                           // The entry size is the right one for texts, so what remains to be
                           // refused is the kind of control.
                           return GetTexts(t, t.DetailsRequest(t.mute, textSize, t.memory.data()));
                       }},
        refusedRequest{"DetailsRecordOfWrongSize", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           auto details = t.DetailsRequest(t.mute, 4, t.memory.data());
                           details.cbStruct = 32;
                           return GetValues(t, details);
                       }},
        refusedRequest{"NoDetailsRecord", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           return mixerGetControlDetailsW(t.handle, nullptr,
                                                          MIXER_GETCONTROLDETAILSF_VALUE);
                       }},
        refusedRequest{"UnknownControl", MIXERR_INVALCONTROL,
                       [](fixture& t) {
                           auto details = t.DetailsRequest(t.mute, 4, t.memory.data());
                           // The rest of the request still describes the mute control, so only the
                           // id can lead to the refusal.
                           details.dwControlID = unknownId;
                           return GetValues(t, details);
                       }},
        refusedRequest{"UnknownDetailsQuery", MMSYSERR_INVALFLAG,
                       [](fixture& t) {
                           auto details = t.DetailsRequest(t.mute, 4, t.memory.data());
                           // Neither the value query nor the list text query, the two kinds of
                           // read used in these tests.
                           return mixerGetControlDetailsW(t.handle, &details, 0x0F);
                       }},
        refusedRequest{"NoEntries", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           return GetValues(t, t.DetailsRequest(t.mute, 4, nullptr));
                       }},
        // Writes.
        refusedRequest{"WriteWithMoreChannelsThanTheLineHas", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           // For writes the guard memory is the source: each entry reads as
                           // 0xA5A5A5A5. A volume let through by mistake would therefore show up
                           // in the second snapshot.
                           auto details = t.DetailsRequest(t.mute, 4, t.memory.data());
                           details.cChannels = t.source.cChannels + 1;
                           return SetValues(t, details);
                       }},
        refusedRequest{"WriteOfItemsTheListLacks", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           auto details = t.DetailsRequest(t.list, 4, t.memory.data());
                           // One item more than the list has; accepting it would mean storing a
                           // value for an entry that does not exist.
                           details.cMultipleItems += 1;
                           return SetValues(t, details);
                       }},
        refusedRequest{"WriteOfEntriesOfWrongSize", MMSYSERR_INVALPARAM,
                       [](fixture& t) {
                           return SetValues(t, t.DetailsRequest(t.volume, 2, t.memory.data()));
                       }},
        refusedRequest{"WriteOfAnUnknownControl", MIXERR_INVALCONTROL,
                       [](fixture& t) {
                           auto details = t.DetailsRequest(t.volume, 4, t.memory.data());
                           details.dwControlID = unknownId;
                           return SetValues(t, details);
                       }},
        refusedRequest{"UnknownWriteQuery", MMSYSERR_INVALFLAG,
                       [](fixture& t) {
                           auto details = t.DetailsRequest(t.volume, 4, t.memory.data());
                           // The same request with MIXER_SETCONTROLDETAILSF_VALUE would be a
                           // proper write, so the flag alone is what gets it refused.
                           return mixerSetControlDetails(t.handle, &details, 1);
                       }},
        // Handles.
        refusedRequest{"ClosedHandle", MMSYSERR_INVALHANDLE,
                       [](fixture& t) {
                           // Closes the fixture's own mixer, then clears the member so that
                           // TearDown does not close it again and the test skips its second
                           // snapshot. The old value is kept in `closed` to try both a second
                           // close and a query on it.
                           EXPECT_EQ(mixerClose(t.handle), MMSYSERR_NOERROR);
                           const HMIXER closed = t.handle;
                           t.handle = nullptr;
                           EXPECT_EQ(mixerClose(closed), MMSYSERR_INVALHANDLE);
                           MIXERLINEW line = t.destination;
                           return mixerGetLineInfoW(closed, &line,
                                                    MIXER_GETLINEINFOF_COMPONENTTYPE);
                       }},
        refusedRequest{"NoHandle", MMSYSERR_INVALHANDLE,
                       [](fixture& t) {
                           auto details = t.DetailsRequest(t.volume, 4, t.memory.data());
                           return mixerSetControlDetails(nullptr, &details,
                                                         MIXER_SETCONTROLDETAILSF_VALUE);
                       }}),
    [](const auto& info) { return info.param.label; });

// The first two refusals are given a place for the handle and must leave it null, so a caller
// cannot mistake a refused open for a working mixer. The third has no place to write to and must
// say so instead of writing.
TEST_F(mixerContract, OpenRefusesWhatItCannotServeAndHandsOutNoHandle) {
    HMIXER other = nullptr;
    EXPECT_EQ(mixerOpen(&other, 1000, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(mixerOpen(&other, mixerId, 0, 0, 0x10000000), MMSYSERR_INVALFLAG);
    EXPECT_EQ(mixerOpen(nullptr, mixerId, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_INVALPARAM);
    EXPECT_EQ(other, nullptr);
}

TEST_F(mixerContract, AReadOfOneChannelFillsExactlyTheDeclaredEntries) {
    MIXERCONTROLDETAILS details = DetailsRequest(list, sizeof(DWORD), memory.data());
    ASSERT_EQ(mixerGetControlDetailsW(handle, &details, MIXER_GETCONTROLDETAILSF_VALUE),
              MMSYSERR_NOERROR);
    // One channel takes one DWORD per item: a list of 3 items fills 12 bytes, and everything from
    // byte 12 to the end must still hold the filler.
    const std::size_t written = list.cMultipleItems * sizeof(DWORD);
    EXPECT_EQ(std::vector<std::uint8_t>(memory.begin() + written, memory.end()),
              std::vector<std::uint8_t>(memorySize - written, untouched));
}

// The peak meter, where a backend has one; a backend without one refuses
// the question, which is what the level meter relies on to say so.
class peakMeterContract : public mixerContract {
public:
    void SetUp() override {
        mixerContract::SetUp();
        MIXERLINECONTROLSW request = ControlsRequest(destination.dwLineID, 1, &meter);
        request.dwControlType = MIXERCONTROL_CONTROLTYPE_PEAKMETER;
        // The result is kept and not asserted, because a refusal is the right answer from a
        // backend without a meter. The tests decide by what the backend says of itself.
        found = mixerGetLineControlsW(handle, &request, MIXER_GETLINECONTROLSF_ONEBYTYPE);
    }

    // The meter has no items, so the request needs one signed entry per channel: 2 channels take 8
    // bytes of the guard memory.
    MIXERCONTROLDETAILS MeterRequest(DWORD channels) {
        MIXERCONTROLDETAILS details =
            DetailsRequest(meter, sizeof(MIXERCONTROLDETAILS_SIGNED), memory.data());
        details.cChannels = channels;
        return details;
    }

    MIXERCONTROLW meter{};
    // Starts as an error that no test expects, so a lookup that was not made cannot pass for
    // either a meter found or a proper refusal.
    MMRESULT found = MMSYSERR_ERROR;
};

TEST_F(peakMeterContract, IsOneSignedControlOfTheWaveInDestinationOrRefused) {
    // What the backend claims and what it answers must agree: without a meter, the lookup has to
    // fail with exactly this code.
    if (!backend->ServesPeakMeter()) {
        EXPECT_EQ(found, MIXERR_INVALCONTROL);
        return;
    }
    ASSERT_EQ(found, MMSYSERR_NOERROR);
    EXPECT_EQ(meter.dwControlType, MIXERCONTROL_CONTROLTYPE_PEAKMETER);
    EXPECT_EQ(meter.fdwControl, 0u) << "one value per channel, no items";
    EXPECT_EQ(meter.cMultipleItems, 0u);
    EXPECT_EQ(meter.Bounds.lMinimum, -32768);
    EXPECT_EQ(meter.Bounds.lMaximum, 32767);

    // The meter must also turn up in the full list of the destination's controls, and only once,
    // so that both ways of finding it agree.
    std::vector<MIXERCONTROLW> controls(destination.cControls);
    MIXERLINECONTROLSW all =
        ControlsRequest(destination.dwLineID, destination.cControls, controls.data());
    ASSERT_EQ(mixerGetLineControlsW(handle, &all, MIXER_GETLINECONTROLSF_ALL), MMSYSERR_NOERROR);
    EXPECT_EQ(std::count_if(controls.begin(), controls.end(),
                            [](const MIXERCONTROLW& control) {
                                return control.dwControlType == MIXERCONTROL_CONTROLTYPE_PEAKMETER;
                            }),
              1);
}

TEST_F(peakMeterContract, ReadsEachChannelWithinTheRangeAndNothingPastIt) {
    if (!backend->ServesPeakMeter()) GTEST_SKIP() << "this backend has no meter";
    ASSERT_EQ(found, MMSYSERR_NOERROR);
    MIXERCONTROLDETAILS details = MeterRequest(destination.cChannels);

    // The same request is used three times without being filled in again, so a read must leave the
    // record usable for the next one, as repeated polling of a meter needs.
    for (int read = 0; read < 3; ++read) {
        ASSERT_EQ(mixerGetControlDetailsW(handle, &details, MIXER_GETCONTROLDETAILSF_VALUE),
                  MMSYSERR_NOERROR);
        // The entries lie one after another, one per channel, from the start of the array.
        const auto* values = reinterpret_cast<const MIXERCONTROLDETAILS_SIGNED*>(memory.data());
        for (DWORD channel = 0; channel < destination.cChannels; ++channel) {
            // Narrower than the bounds the control declares, which start at -32768: a reading is
            // expected as a magnitude from 0 up.
            EXPECT_GE(values[channel].lValue, 0) << "channel " << channel;
            EXPECT_LE(values[channel].lValue, 32767) << "channel " << channel;
        }
    }
    const std::size_t written = destination.cChannels * sizeof(MIXERCONTROLDETAILS_SIGNED);
    EXPECT_EQ(std::vector<std::uint8_t>(memory.begin() + written, memory.end()),
              std::vector<std::uint8_t>(memorySize - written, untouched));
}

TEST_F(peakMeterContract, RefusesWritesItemsAndChannelsItLacks) {
    if (!backend->ServesPeakMeter()) GTEST_SKIP() << "this backend has no meter";
    ASSERT_EQ(found, MMSYSERR_NOERROR);

    // A well-formed request for all channels, so the refusal means that a meter cannot be written
    // at all.
    MIXERCONTROLDETAILS write = MeterRequest(destination.cChannels);
    EXPECT_EQ(mixerSetControlDetails(handle, &write, MIXER_SETCONTROLDETAILSF_VALUE),
              MIXERR_INVALCONTROL);
    MIXERCONTROLDETAILS items = MeterRequest(1);
    // The meter has no items, so asking for two is a wrong count and not a wrong control.
    items.cMultipleItems = 2;
    EXPECT_EQ(mixerGetControlDetailsW(handle, &items, MIXER_GETCONTROLDETAILSF_VALUE),
              MMSYSERR_INVALPARAM);
    MIXERCONTROLDETAILS channels = MeterRequest(destination.cChannels + 1);
    EXPECT_EQ(mixerGetControlDetailsW(handle, &channels, MIXER_GETCONTROLDETAILSF_VALUE),
              MMSYSERR_INVALPARAM);
    // Uses the proper entry size for texts, so the refusal comes from the meter not being a list.
    MIXERCONTROLDETAILS texts =
        DetailsRequest(meter, sizeof(MIXERCONTROLDETAILS_LISTTEXTW), memory.data());
    EXPECT_EQ(mixerGetControlDetailsW(handle, &texts, MIXER_GETCONTROLDETAILSF_LISTTEXT),
              MIXERR_INVALCONTROL);
    // All four requests share this memory, so a single check at the end covers them together.
    EXPECT_EQ(memory, std::vector<std::uint8_t>(memorySize, untouched));
}

}  // namespace
