// The front of the wave-in and mixer services refuses what the caller alone
// answers for before any backend sees the call, so a backend may assume
// what its interface says. The sim logs every call it receives: a refused
// call must leave no line.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/captureFormat.h"
#include "platform/mixer.h"
#include "platform/platformServices.h"
#include "platform/sim/simMixer.h"
#include "platform/sim/simWaveIn.h"
#include "platform/waveIn.h"

namespace {

// Each row of the table breaks one rule of a call and names the code the front must answer with.
// The fixture opens a wave-in and a mixer handle through the front on simulated backends, then
// empties the call log they share. The row's call gets those handles and a header with storage,
// uses what it needs, and returns the result. The test then wants both the expected code and a log
// still empty, so a refusal that came from the backend fails too. One last test goes the other way
// and reads in the log what a passed call handed on.
struct frontCase {
    const char* label;
    MMRESULT expected;
    std::function<MMRESULT(HWAVEIN, HMIXER, WAVEHDR&)> call;
};

void PrintTo(const frontCase& c, std::ostream* out) { *out << c.label; }

// SetUp and TearDown mirror each other: install, open, clear the log; then close and uninstall. A
// fatal failure in SetUp skips the test body, but TearDown still runs, with whatever handles were
// opened.
class platformFront : public ::testing::TestWithParam<frontCase> {
protected:
    void SetUp() override {
        waveIn.SetClock(simClock::Manual);
        waveIn.AddDevice(u"Microphone");
        mixer.AddMixer(0).AddSource(u"Microphone", MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2);
        // The waveIn and mixer functions take no backend argument, so the sims must be installed
        // before the first open.
        platformServices::InstallWaveIn(&waveIn);
        platformServices::InstallMixer(&mixer);
        const WAVEFORMATEX format = captureFormat::Record();
        ASSERT_EQ(waveInOpen(&waveInHandle, 0, &format, 0, 0, 0), MMSYSERR_NOERROR);
        ASSERT_EQ(mixerOpen(&mixerHandle, 0, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_NOERROR);
        // Only the storage and its length are set. The flags stay zero, so the header counts as
        // unprepared until a row says otherwise.
        header.lpData = data.data();
        header.dwBufferLength = static_cast<DWORD>(data.size());
        // Must come last: the opens above reach the sims and leave lines, which would make every
        // refusal look as if it had been passed on.
        log.Clear();
    }
    void TearDown() override {
        // Reset comes first because waveInClose refuses a device that still holds queued buffers.
        waveInReset(waveInHandle);
        waveInClose(waveInHandle);
        mixerClose(mixerHandle);
        // The sims are members of this fixture and go with it, so the installed pointers must be
        // dropped here, after the closes that still need them.
        platformServices::InstallWaveIn(nullptr);
        platformServices::InstallMixer(nullptr);
    }

    // Declared before the sims, which are built from it, and so destroyed after them.
    simCallLog log;
    simWaveIn waveIn{log};
    simMixer mixer{log};
    HWAVEIN waveInHandle = nullptr;
    HMIXER mixerHandle = nullptr;
    std::vector<char> data = std::vector<char>(4000);
    WAVEHDR header{};
};

TEST_P(platformFront, RefusesWithoutAskingTheBackend) {
    // The code alone wouldn't show who refused, since a backend can return the same one; the empty
    // log settles it.
    EXPECT_EQ(GetParam().call(waveInHandle, mixerHandle, header), GetParam().expected);
    EXPECT_EQ(log.Entries(), std::vector<std::string>{});
}

// Fills in a well-formed request apart from what the caller passes, so a row can spoil just the
// count, the entry size or the flag.
MIXERCONTROLDETAILS Details(DWORD channels, DWORD entrySize, void* entries) {
    MIXERCONTROLDETAILS details{};
    details.cbStruct = MIXERCONTROLDETAILS_SIZE;
    details.dwControlID = 1;
    details.cChannels = channels;
    details.cbDetails = entrySize;
    details.paDetails = entries;
    return details;
}

// At namespace scope so the lambdas reach it without a capture. Its 32 bytes exceed what any row
// declares, at most 4.
DWORD entries[8];

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    , platformFront,
    ::testing::Values(
        frontCase{"OpenInAnotherFormat", WAVERR_BADFORMAT,
                  [](HWAVEIN, HMIXER, WAVEHDR&) {
                      WAVEFORMATEX format = captureFormat::Record();
                      // SetUp opens with the untouched format, so the sample rate is what gets
                      // this one refused.
                      format.nSamplesPerSec = 48000;
                      HWAVEIN other = nullptr;
                      return waveInOpen(&other, 0, &format, 0, 0, 0);
                  }},
        frontCase{"OpenWithAnUnknownCallbackKind", MMSYSERR_INVALFLAG,
                  [](HWAVEIN, HMIXER, WAVEHDR&) {
                      const WAVEFORMATEX format = captureFormat::Record();
                      HWAVEIN other = nullptr;
                      return waveInOpen(&other, 0, &format, 5, 0, 0x00050000);
                  }},
        frontCase{"OpenWithAThreadIdentifierPastThirtyTwoBits", MMSYSERR_INVALPARAM,
                  [](HWAVEIN, HMIXER, WAVEHDR&) {
                      const WAVEFORMATEX format = captureFormat::Record();
                      HWAVEIN other = nullptr;
                      // The value is 4294967296, whose low 32 bits are zero: cut down to a DWORD
                      // it would pass as thread 0, so the check must come before any narrowing.
                      return waveInOpen(&other, 0, &format, DWORD_PTR{1} << 32, 0,
                                        CALLBACK_THREAD);
                  }},
        frontCase{"CapsOfTheWrongSize", MMSYSERR_INVALPARAM,
                  [](HWAVEIN, HMIXER, WAVEHDR&) {
                      WAVEINCAPSW caps{};
                      return waveInGetDevCapsW(0, &caps, sizeof caps + 4);
                  }},
        frontCase{"AddOfAnUnpreparedHeader", WAVERR_UNPREPARED,
                  [](HWAVEIN handle, HMIXER, WAVEHDR& header) {
                      return waveInAddBuffer(handle, &header, WAVEHDR_SIZE);
                  }},
        frontCase{"UnprepareOfAQueuedHeader", WAVERR_STILLPLAYING,
                  [](HWAVEIN handle, HMIXER, WAVEHDR& header) {
                      // The flags are set by hand, because really preparing and queueing the
                      // header would put lines in the log.
                      header.dwFlags = WHDR_PREPARED | WHDR_INQUEUE;
                      return waveInUnprepareHeader(handle, &header, WAVEHDR_SIZE);
                  }},
        frontCase{"PrepareOfAnEmptyBuffer", MMSYSERR_INVALPARAM,
                  [](HWAVEIN handle, HMIXER, WAVEHDR& header) {
                      header.dwBufferLength = 0;
                      return waveInPrepareHeader(handle, &header, WAVEHDR_SIZE);
                  }},
        frontCase{"LostBytesWithoutStorage", MMSYSERR_INVALPARAM,
                  [](HWAVEIN handle, HMIXER, WAVEHDR&) { return waveInGetLostBytes(handle, nullptr); }},
        frontCase{"LostBytesOfNoHandle", MMSYSERR_INVALHANDLE,
                  [](HWAVEIN, HMIXER, WAVEHDR&) {
                      std::uint64_t lost = 0;
                      return waveInGetLostBytes(nullptr, &lost);
                  }},
        frontCase{"KeyWithoutStorage", MMSYSERR_INVALPARAM,
                  [](HWAVEIN, HMIXER, WAVEHDR&) { return waveInGetDeviceKey(0, nullptr); }},
        frontCase{"DefaultKeyWithoutStorage", MMSYSERR_INVALPARAM,
                  [](HWAVEIN, HMIXER, WAVEHDR&) { return waveInGetDefaultDeviceKey(nullptr); }},
        frontCase{"CloseOfNoHandle", MMSYSERR_INVALHANDLE,
                  [](HWAVEIN, HMIXER, WAVEHDR&) { return waveInClose(nullptr); }},
        frontCase{"MixerOpenWithAnotherObjectKind", MMSYSERR_INVALFLAG,
                  [](HWAVEIN, HMIXER, WAVEHDR&) {
                      HMIXER other = nullptr;
                      return mixerOpen(&other, 0, 0, 0, 0x10000000);
                  }},
        frontCase{"LineRecordOfAnotherSize", MMSYSERR_INVALPARAM,
                  [](HWAVEIN, HMIXER handle, WAVEHDR&) {
                      MIXERLINEW line{};
                      line.cbStruct = MIXERLINEW_SIZE + 4;
                      return mixerGetLineInfoW(handle, &line, MIXER_GETLINEINFOF_SOURCE);
                  }},
        frontCase{"OneControlAskedForTwo", MMSYSERR_INVALPARAM,
                  [](HWAVEIN, HMIXER handle, WAVEHDR&) {
                      MIXERCONTROLW controls[2]{};
                      // The array does hold two controls, so storage isn't short; the count of 2
                      // contradicts a flag that asks for one.
                      MIXERLINECONTROLSW request{MIXERLINECONTROLSW_SIZE, 0, {0}, 2,
                                                 MIXERCONTROLW_SIZE, controls};
                      return mixerGetLineControlsW(handle, &request,
                                                   MIXER_GETLINECONTROLSF_ONEBYID);
                  }},
        frontCase{"TextsInValueSizedEntries", MMSYSERR_INVALPARAM,
                  [](HWAVEIN, HMIXER handle, WAVEHDR&) {
                      // A list text entry is far larger than a DWORD, so a backend trusting this
                      // request would write past the 4 bytes declared.
                      auto details = Details(1, sizeof(DWORD), entries);
                      return mixerGetControlDetailsW(handle, &details,
                                                     MIXER_GETCONTROLDETAILSF_LISTTEXT);
                  }},
        frontCase{"MeterReadInTwoByteEntries", MMSYSERR_INVALPARAM,
                  [](HWAVEIN, HMIXER handle, WAVEHDR&) {
                      // Two channels of 2 bytes declare 4 bytes, where two DWORD values need 8.
                      auto details = Details(2, sizeof(std::int16_t), entries);
                      return mixerGetControlDetailsW(handle, &details,
                                                     MIXER_GETCONTROLDETAILSF_VALUE);
                  }},
        frontCase{"WriteOfNoChannels", MMSYSERR_INVALPARAM,
                  [](HWAVEIN, HMIXER handle, WAVEHDR&) {
                      auto details = Details(0, sizeof(DWORD), entries);
                      return mixerSetControlDetails(handle, &details,
                                                    MIXER_SETCONTROLDETAILSF_VALUE);
                  }},
        frontCase{"WriteOfTexts", MMSYSERR_INVALFLAG,
                  [](HWAVEIN, HMIXER handle, WAVEHDR&) {
                      // The same details get MMSYSERR_INVALPARAM when read as texts above; on a
                      // write the flag itself is refused, hence the other code.
                      auto details = Details(1, sizeof(DWORD), entries);
                      return mixerSetControlDetails(handle, &details,
                                                    MIXER_GETCONTROLDETAILSF_LISTTEXT);
                  }},
        frontCase{"MixerCloseOfNoHandle", MMSYSERR_INVALHANDLE,
                  [](HWAVEIN, HMIXER, WAVEHDR&) { return mixerClose(nullptr); }}),
    [](const auto& info) { return info.param.label; });

// A request the front passes reaches the backend with what the caller gave.
TEST_F(platformFront, HandsTheBackendTheThreadTheCallerNamed) {
    // A plain test on a parameterized fixture: it has no row, so GetParam must not be called here.
    const WAVEFORMATEX format = captureFormat::Record();
    HWAVEIN other = nullptr;
    waveInOpen(&other, 0, &format, 0x12345, 0, CALLBACK_THREAD);
    waveInOpen(&other, 0, &format, 0x12345, 0, 0);
    const auto entries = log.Entries();
    // Stops the test before the indexing below if either open left no line.
    ASSERT_EQ(entries.size(), 2u);
    // 0x12345 is 74565 in decimal. Searching backwards from position 0 matches only at the start,
    // and the trailing space keeps a longer number such as 745650 from passing.
    EXPECT_EQ(entries[0].rfind("waveInOpen id=0 thread=74565 ", 0), 0u) << entries[0];
    EXPECT_EQ(entries[1].rfind("waveInOpen id=0 thread=0 ", 0), 0u)
        << "no CALLBACK_THREAD: no notifications, whatever callback says";
    waveInClose(other);
}

}  // namespace
