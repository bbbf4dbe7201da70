// A device's mixer on the sim: opening lists its input lines, a second
// open shares them, close and destruction release the handle, and lines
// are found by their whole name.
#include "mixer/mixerDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "installedSimMixer.h"
#include "mixerTestHelpers.h"

namespace {
using mixerTests::PrintTo;
using namespace std::chrono_literals;

// Reads each name up to its terminator, in the order the mixer holds the lines.
std::vector<std::u16string> LineNames(const mixerDevice& mixer) {
    std::vector<std::u16string> names;
    for (const auto& line : mixer.lines) names.emplace_back(line->info.szName);
    return names;
}

// The lock can be taken from another thread, so no path left it held.
bool LockIsFree(mixerDevice& mixer) {
    // The attempt needs its own thread: on a thread that already owns the lock, try_lock is
    // undefined for a plain mutex and succeeds for a recursive one, so a leftover lock could go
    // unnoticed. The get() waits for the answer, which keeps the captured reference valid.
    return std::async(std::launch::async, [&] {
        const bool taken = mixer.lock.try_lock();
        if (taken) mixer.lock.unlock();
        return taken;
    }).get();
}

// A new fixture is built for each test, so scripted failures and logged calls do not carry over.
// The reference is declared after the object it points into because members are initialised in
// that order.
class mixerDeviceTest : public ::testing::Test {
protected:
    installedSimMixer installed;
    simMixer& sim = installed.sim;
};

// The name becomes the test's suffix; the script prepares the sim before the mixer under test
// exists.
struct unopenableCase {
    const char* name;
    std::function<void(simMixer&)> script;
};

// The shared fixture is a plain Test, so the parameter has to come in through WithParamInterface.
class mixerThatWillNotOpen : public mixerDeviceTest,
                             public ::testing::WithParamInterface<unopenableCase> {};

TEST_P(mixerThatWillNotOpen, OpenRaisesAndLeavesItClosed) {
    GetParam().script(sim);
    mixerDevice mixer(0);

    EXPECT_EQ(RaisedText([&] { mixer.Open(); }), "Can't open Mixer Device.");
    EXPECT_EQ(mixer.handle, nullptr);
    EXPECT_TRUE(mixer.lines.empty());
    EXPECT_TRUE(LockIsFree(mixer));

    // After a failed open there is no handle to give back, so Close must do nothing: the log may
    // not show a mixerClose call.
    mixer.Close();
    EXPECT_EQ(CallsTo(sim.Log(), "mixerClose"), 0);
    EXPECT_EQ(RaisedText([&] { mixer.FindLine(u"Microphone"); }), "Mixer's line not found.");
}

// The empty prefix keeps the suite's name bare, with the case name as the suffix. All the cases
// must end in the same error text and the same closed state, wherever the open went wrong.
INSTANTIATE_TEST_SUITE_P(
    , mixerThatWillNotOpen,
    ::testing::Values(
        unopenableCase{"MixerRefuses",
                       [](simMixer& sim) {
                           sim.AddMixer(0).FailOpen().AddSource(
                               u"Microphone", MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2);
                       }},
        unopenableCase{"NoMixerForTheDevice",
                       [](simMixer& sim) {
                           // The only mixer is number 1, while the test opens number 0.
                           sim.AddMixer(1).AddSource(u"Microphone",
                                                     MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2);
                       }},
        unopenableCase{"OpenCallFails",
                       [](simMixer& sim) {
                           sim.AddMixer(0).AddSource(u"Microphone",
                                                     MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2);
                           sim.FailCall(simMixerCall::Open);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// The script gets the sim for failures of whole calls and the device, already added as mixer 0,
// for its sources. An empty expected list still means that the open succeeds.
struct listingCase {
    const char* name;
    std::function<void(simMixer&, simMixerDevice&)> script;
    std::vector<std::u16string> expected;
};

class mixerListing : public mixerDeviceTest, public ::testing::WithParamInterface<listingCase> {};

// The script has to finish before Open, which is when the lines are read.
TEST_P(mixerListing, OpenListsTheInputLinesInSourceOrder) {
    GetParam().script(sim, sim.AddMixer(0));
    mixerDevice mixer(0);

    mixer.Open();

    ASSERT_NE(mixer.handle, nullptr);
    EXPECT_EQ(LineNames(mixer), GetParam().expected);
    // A line carries its mixer's handle, so the copies must agree with the one that was opened.
    for (const auto& line : mixer.lines) EXPECT_EQ(line->handle, mixer.handle);
    EXPECT_TRUE(LockIsFree(mixer));
}

constexpr DWORD mic = MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE;
constexpr DWORD lineIn = MIXERLINE_COMPONENTTYPE_SRC_LINE;
constexpr DWORD cd = MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC;

INSTANTIATE_TEST_SUITE_P(
    , mixerListing,
    ::testing::Values(
        listingCase{"EverySourceInOrder",
                    [](simMixer&, simMixerDevice& m) {
                        m.AddSource(u"Microphone", mic, 1);
                        m.AddSource(u"Line In", lineIn, 2);
                        m.AddSource(u"CD Audio", cd, 2);
                    },
                    {u"Microphone", u"Line In", u"CD Audio"}},
        listingCase{"SynthesizerLeftOut",
                    [](simMixer&, simMixerDevice& m) {
                        m.AddSource(u"Microphone", mic, 1);
                        // Placed between two wanted sources, so that a listing which stopped at
                        // the synthesizer, and did not just skip it, would lose Line In.
                        m.AddSource(u"MIDI", MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER, 2);
                        m.AddSource(u"Line In", lineIn, 2);
                    },
                    {u"Microphone", u"Line In"}},
        listingCase{"UnreadableSourceLeftOut",
                    [](simMixer&, simMixerDevice& m) {
                        // The unreadable sources come first and third, each with a good one after
                        // it: a failed query drops its own line and the listing goes on.
                        m.AddSource(u"Microphone", mic, 1).Unreadable();
                        m.AddSource(u"Line In", lineIn, 2);
                        m.AddSource(u"Aux", MIXERLINE_COMPONENTTYPE_SRC_AUXILIARY, 2).Unreadable();
                        m.AddSource(u"CD Audio", cd, 2);
                    },
                    {u"Line In", u"CD Audio"}},
        listingCase{"DisconnectedAndInactiveSourcesListed",
                    [](simMixer&, simMixerDevice& m) {
                        // Neither source has the active flag and one is marked disconnected; the
                        // flags do not keep a line off the list.
                        m.AddSource(u"Microphone", mic, 1)
                            .LineFlags(MIXERLINE_LINEF_SOURCE | MIXERLINE_LINEF_DISCONNECTED);
                        m.AddSource(u"Line In", lineIn, 2).LineFlags(MIXERLINE_LINEF_SOURCE);
                    },
                    {u"Microphone", u"Line In"}},
        listingCase{"NoWaveInDestination",
                    [](simMixer&, simMixerDevice& m) {
                        // With no recording destination there is nothing to list, yet the open
                        // succeeds and the handle stays valid.
                        m.NoWaveInDestination().AddSource(u"Microphone", mic, 1);
                    },
                    {}},
        listingCase{"DestinationUnreadable",
                    [](simMixer& sim, simMixerDevice& m) {
                        m.AddSource(u"Microphone", mic, 1);
                        // A failed destination query gives the same result as a missing
                        // destination: an open mixer with no lines.
                        sim.FailCall(simMixerCall::DestinationInfo);
                    },
                    {}},
        listingCase{"WaveInIsNotTheFirstDestination",
                    [](simMixer&, simMixerDevice& m) {
                        // Recording is destination 1 here, so code that took destination 0 for
                        // granted would not find these lines.
                        m.DestinationIndex(1).AddSource(u"Microphone", mic, 1);
                        m.AddSource(u"Line In", lineIn, 2);
                    },
                    {u"Microphone", u"Line In"}},
        listingCase{"MoreConnectionsClaimedThanSources",
                    [](simMixer&, simMixerDevice& m) {
                        // Five connections are claimed and two exist. The three without a source
                        // must add neither empty lines nor an error.
                        m.ClaimSourceCount(5).AddSource(u"Microphone", mic, 1);
                        m.AddSource(u"Line In", lineIn, 2);
                    },
                    {u"Microphone", u"Line In"}},
        // Followed to the letter, this count would take four billion queries.
        listingCase{"EveryPossibleConnectionClaimed",
                    [](simMixer&, simMixerDevice& m) {
                        m.ClaimSourceCount(0xFFFFFFFF).AddSource(u"Microphone", mic, 1);
                        m.AddSource(u"Line In", lineIn, 2);
                    },
                    {u"Microphone", u"Line In"}},
        listingCase{"NameFillingItsWholeField",
                    [](simMixer&, simMixerDevice& m) {
                        // The name field holds 64 characters with its terminator, so 63 of these
                        // 70 remain.
                        m.AddSource(std::u16string(70, u'M'), mic, 1);
                    },
                    {std::u16string(63, u'M')}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(mixerDeviceTest, LinesCarryTheirSourceRecords) {
    simMixerDevice& m = sim.AddMixer(3);
    m.AddSource(u"Microphone", mic, 1);
    m.AddSource(u"Line In", lineIn, 2);
    mixerDevice mixer(3);

    mixer.Open();

    // Asserted, not just expected, because the lines below index both entries.
    ASSERT_EQ(mixer.lines.size(), 2u);
    EXPECT_EQ(mixer.lines[0]->info.cChannels, 1u);
    EXPECT_EQ(mixer.lines[1]->info.cChannels, 2u);
    EXPECT_EQ(mixer.lines[1]->info.dwComponentType, lineIn);
    // Different ids show that the two records came from separate sources and not from one record
    // read twice.
    EXPECT_NE(mixer.lines[0]->info.dwLineID, mixer.lines[1]->info.dwLineID);
}

TEST_F(mixerDeviceTest, SecondOpenKeepsTheLinesAndOneCloseClosesIt) {
    sim.AddMixer(0).AddSource(u"Microphone", mic, 1);
    mixerDevice mixer(0);

    mixer.Open();
    const HMIXER handle = mixer.handle;
    // Kept to compare addresses: a second open that rebuilt the list would normally put the line
    // elsewhere, and the call counts below would rise too.
    const mixerLine* line = mixer.lines.at(0).get();
    mixer.Open();

    EXPECT_EQ(mixer.handle, handle);
    ASSERT_EQ(mixer.lines.size(), 1u);
    EXPECT_EQ(mixer.lines[0].get(), line);
    EXPECT_EQ(CallsTo(sim.Log(), "mixerOpen"), 1);
    EXPECT_EQ(CallsTo(sim.Log(), "mixerGetLineInfoW"), 2);  // the destination, one source
    // Opens are not counted: two of them hold one handle, and the single Close below gives it up.
    EXPECT_EQ(sim.Mixer(0).OpenHandles(), 1u);

    mixer.Close();

    EXPECT_EQ(mixer.handle, nullptr);
    EXPECT_TRUE(mixer.lines.empty());
    EXPECT_EQ(sim.Mixer(0).OpenHandles(), 0u);
}

TEST_F(mixerDeviceTest, EveryOpeningOfAClosedMixerListsAfresh) {
    simMixerDevice& m = sim.AddMixer(0);
    m.AddSource(u"Microphone", mic, 1);
    mixerDevice mixer(0);
    mixer.Open();
    mixer.Close();

    // Added while the mixer is closed. A list kept from the first opening would show one line, a
    // fresh one shows two.
    m.AddSource(u"Line In", lineIn, 2);
    mixer.Open();

    EXPECT_EQ(LineNames(mixer), (std::vector<std::u16string>{u"Microphone", u"Line In"}));
}

TEST_F(mixerDeviceTest, CloseIgnoresARefusedCloseAndCloseTwiceStaysClosed) {
    sim.AddMixer(0).AddSource(u"Microphone", mic, 1);
    // The refusal must not reach the caller or leave the old handle in place.
    sim.FailCall(simMixerCall::Close);
    mixerDevice mixer(0);
    mixer.Open();

    mixer.Close();
    mixer.Close();

    EXPECT_EQ(mixer.handle, nullptr);
    EXPECT_TRUE(mixer.lines.empty());
    // One call for two closes: the first clears the handle even though it was refused, so the
    // second has nothing left to close.
    EXPECT_EQ(CallsTo(sim.Log(), "mixerClose"), 1);
    EXPECT_EQ(sim.Mixer(0).OpenHandles(), 0u);
    EXPECT_TRUE(LockIsFree(mixer));
}

TEST_F(mixerDeviceTest, DestructionClosesAnOpenMixer) {
    sim.AddMixer(0).AddSource(u"Microphone", mic, 1);
    {
        // The inner scope ends the mixer's life while the sim, a fixture member, is still there to
        // be asked about open handles.
        mixerDevice mixer(0);
        mixer.Open();
    }
    EXPECT_EQ(sim.Mixer(0).OpenHandles(), 0u);
}

// With two lines of the same name, found is the index of the earlier one: Line In, Mic, Mic
// searched for Mic gives 1.
struct findCase {
    const char* name;
    std::vector<std::u16string> sources;
    const char16_t* wanted;
    int found;  // index into lines, or -1 when FindLine raises
};

class mixerFindLine : public mixerDeviceTest, public ::testing::WithParamInterface<findCase> {};

TEST_P(mixerFindLine, FindsTheFirstLineOfExactlyThatName) {
    simMixerDevice& m = sim.AddMixer(0);
    // All sources are of the same listed type, so indexes into sources and lines match.
    for (const auto& name : GetParam().sources) m.AddSource(name, lineIn, 2);
    mixerDevice mixer(0);
    mixer.Open();

    if (GetParam().found < 0) {
        EXPECT_EQ(RaisedText([&] { mixer.FindLine(GetParam().wanted); }),
                  "Mixer's line not found.");
    } else {
        // Compares pointers: the result is the mixer's own line and not a copy, so it is good only
        // as long as the mixer keeps its list.
        EXPECT_EQ(mixer.FindLine(GetParam().wanted), mixer.lines.at(GetParam().found).get());
    }
    // A lookup, found or not, leaves the mixer open, its list whole and its lock free.
    EXPECT_NE(mixer.handle, nullptr);
    EXPECT_EQ(mixer.lines.size(), GetParam().sources.size());
    EXPECT_TRUE(LockIsFree(mixer));
}

// Names match on their whole length and exact case, so a prefix, a longer name and another case
// all raise. The null name is tried here on an open mixer that has a line.
INSTANTIATE_TEST_SUITE_P(
    , mixerFindLine,
    ::testing::Values(findCase{"OnlyLine", {u"Microphone"}, u"Microphone", 0},
                      findCase{"LaterLine", {u"Microphone", u"Line In"}, u"Line In", 1},
                      findCase{"EarlierOfTwoAlike", {u"Line In", u"Mic", u"Mic"}, u"Mic", 1},
                      findCase{"CaseSetsNamesApart", {u"microphone", u"Microphone"}, u"Microphone", 1},
                      findCase{"OnlyOtherCase", {u"MICROPHONE"}, u"Microphone", -1},
                      findCase{"PrefixIsNotTheName", {u"Microphone"}, u"Micro", -1},
                      findCase{"LongerIsNotTheName", {u"Mic"}, u"Mic 2", -1},
                      findCase{"NoSuchLine", {u"Microphone"}, u"Line In", -1},
                      findCase{"NullName", {u"Microphone"}, nullptr, -1},
                      findCase{"NoLinesAtAll", {}, u"Microphone", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(mixerDeviceTest, FindLineOnAClosedMixerRaises) {
    sim.AddMixer(0).AddSource(u"Microphone", mic, 1);
    mixerDevice mixer(0);
    EXPECT_EQ(RaisedText([&] { mixer.FindLine(u"Microphone"); }), "Mixer's line not found.");

    mixer.Open();
    mixer.Close();
    EXPECT_EQ(RaisedText([&] { mixer.FindLine(u"Microphone"); }), "Mixer's line not found.");
    // The one mixerOpen is the explicit Open above: a lookup on a closed mixer raises and does not
    // open it, whether it was closed from the start or closed again.
    EXPECT_EQ(CallsTo(sim.Log(), "mixerOpen"), 1);
}

// A null name is refused before the lock is taken, so it cannot wait on a
// mixer that another thread holds.
TEST_F(mixerDeviceTest, FindLineWithNullNameRaisesWithoutTakingTheLock) {
    sim.AddMixer(0).AddSource(u"Microphone", mic, 1);
    mixerDevice mixer(0);
    // One promise reports that the lock is taken, the other tells the holder to let it go.
    std::promise<void> held;
    std::promise<void> done;
    std::thread holder([&] {
        std::lock_guard guard(mixer.lock);
        held.set_value();
        done.get_future().wait();
    });
    // Without this wait the lookup could run before the holder has the lock, and would then pass
    // even if it did take the lock.
    held.get_future().wait();

    // Runs on a thread of its own so that this one can time it and still release the holder.
    auto lookup = std::async(std::launch::async,
                             [&] { return RaisedText([&] { mixer.FindLine(nullptr); }); });
    // Only a guard against hanging: a lookup that waits on the lock would
    // never finish while the holder keeps it.
    const bool finished = lookup.wait_for(30s) == std::future_status::ready;
    // Released and joined before the checks. If the lookup was stuck on the lock, this lets it
    // finish, so the get() below returns and the test fails without hanging.
    done.set_value();
    holder.join();

    EXPECT_TRUE(finished);
    EXPECT_EQ(lookup.get(), "Mixer's line not found.");
}
}  // namespace
