// The recording control on the sim: a take reaches its file whole on the
// prepared line, a device that is not found or a failed start leaves
// nothing running or created, a file that another take is writing is
// refused, and the control's end completes the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "encoding/mp3Writer.h"
#include "platform/engineError.h"
#include "simRecordingFixture.h"
#include "tests/support/mp3valReport.h"

namespace fs = std::filesystem;

namespace {
// What a file that holds some seconds of sound decodes to, give or take the
// encoder's delay and its padding of the last frame.
constexpr double frameSlack = 0.1;
// 40 % of the line's 0..65535 fader, on both channels.
const std::vector<DWORD> preparedVolume = {26214, 26214};

// Turns a start's outcome into text the tests can compare: the message of the engineError it
// throws, or an empty string when the start goes through. After an empty result the take is
// running and still has to be stopped. An exception of another type is not caught and fails the
// test.
std::string StartError(recordingControl& control, const recordingRequest& request) {
    try {
        control.Start(request);
    } catch (const engineError& error) {
        return error.what();
    }
    return "";
}
}  // namespace

using recordingControlTest = simRecordingFixture;

TEST_F(recordingControlTest, TakeReachesTheFileWholeOnThePreparedLine) {
    // Starts false, so a stop that never reaches the pause fails the test as well.
    bool writerOutlivedTheDevice = false;
    // The pause hook is a window into the middle of Stop: at that moment the device's handles must
    // already be closed while the writer still exists, so the last sound has somewhere to go. The
    // hook holds a reference to a local, so the stop it watches has to run inside this test.
    control->SetPause([&](std::chrono::milliseconds wait) {
        EXPECT_EQ(wait, recordingControl::stopPause);
        writerOutlivedTheDevice = waveIn.OpenHandles() == 0 && control->HasWriter();
    });

    control->Start(Request());
    EXPECT_TRUE(control->IsRecording());
    EXPECT_FALSE(control->TakeFault());
    Hear(5);  // the last second is still in the buffer that is filling
    control->Stop();

    EXPECT_TRUE(writerOutlivedTheDevice);
    EXPECT_FALSE(control->IsRecording());
    EXPECT_FALSE(control->HasWriter());
    EXPECT_TRUE(process.ThreadsEnd());
    // Losing the buffer that was still filling would give about 4 seconds, far outside the slack
    // of 0.1.
    EXPECT_NEAR(DecodedSeconds(Take()), 5.0, frameSlack);
    const mp3valReport report = mp3valReport::Check(Take());
    EXPECT_TRUE(report.Clean()) << report.output;
    EXPECT_EQ(Line(u"Line In").Muted(), std::vector<bool>({false, false}));
    EXPECT_EQ(Line(u"Line In").Volume(), preparedVolume);
    EXPECT_EQ(mixer.Mixer(0).Destination().Control(MIXERCONTROL_CONTROLTYPE_MUX).SelectedItems(),
              std::vector<std::u16string>({u"Line In"}));
}

TEST_F(recordingControlTest, DeviceNotFoundLeavesTheControlIdleAndTouchesNothing) {
    recordingRequest request = Request();
    request.device = u"Desk";  // names match whole, case included

    EXPECT_EQ(StartError(*control, request), "Device not found.");

    EXPECT_FALSE(control->IsRecording());
    EXPECT_FALSE(control->HasWriter());
    EXPECT_FALSE(fs::exists(Take()));
    // The device is looked up before the line is prepared. The check means something only because
    // the sim's line starts at a volume other than the prepared one.
    EXPECT_NE(Line(u"Line In").Volume(), preparedVolume);
}

TEST_F(recordingControlTest, StopReleasesTheDevicesSoTheNextStartEnumeratesAfresh) {
    control->Start(Request());
    Hear(2);
    control->Stop();
    // The device goes only after the stop. A control that kept its earlier device list would still
    // find it, and the start below would not fail.
    waveIn.RemoveDevice(0);

    EXPECT_EQ(StartError(*control, Request("second.mp3")), "Device not found.");
    EXPECT_FALSE(fs::exists(Take("second.mp3")));
}

TEST_F(recordingControlTest, EndingTheControlMidTakeCompletesTheFile) {
    control->Start(Request());
    Hear(3);
    // No Stop comes first: the destructor alone has to end the thread, close the device and finish
    // the file, including the sound in the buffer being filled. The pointer is null from here on.
    control.reset();

    EXPECT_TRUE(process.ThreadsEnd());
    EXPECT_EQ(waveIn.OpenHandles(), 0u);
    EXPECT_NEAR(DecodedSeconds(Take()), 3.0, frameSlack);
}

// ---- A start that fails ----

struct startFailure {
    const char* name;
    // Runs after the request is built and before the start. It either arms a fault in one of the
    // sims or spoils the request itself.
    std::function<void(simWaveIn&, simMixer&, simProcess&, recordingRequest&)> arrange;
    std::string message;
    // Whether the start got past preparing the line before it failed. The volume then stays at the
    // prepared value; it is not put back.
    bool linePrepared;
};

void PrintTo(const startFailure& c, std::ostream* out) { *out << c.name; }

// The fixture already brings the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class startFailureTest : public simRecordingFixture, public ::testing::WithParamInterface<startFailure> {};

TEST_P(startFailureTest, SaysWhyAndLeavesNothingRunningOrCreated) {
    recordingRequest request = Request();
    GetParam().arrange(waveIn, mixer, process, request);

    EXPECT_EQ(StartError(*control, request), GetParam().message);

    EXPECT_FALSE(control->IsRecording());
    EXPECT_FALSE(control->HasWriter());
    EXPECT_TRUE(process.ThreadsEnd());
    EXPECT_EQ(waveIn.OpenHandles(), 0u);
    EXPECT_EQ(Line(u"Line In").Volume() == preparedVolume, GetParam().linePrepared);
    // Looking at the whole folder also catches a leftover under another name than the take's.
    EXPECT_TRUE(fs::is_empty(folder.Path()));

    // Nothing of the failed start is in the way of the next one.
    mixer.ClearFaults();
    // Uses a fresh request, since the case may have spoiled the first one.
    control->Start(Request());
    Hear(2);
    control->Stop();
    EXPECT_NEAR(DecodedSeconds(Take()), 2.0, frameSlack);
}

// The cases show the order of a start: mixer and line come before the file, device and thread,
// hence false for the first two and true for the rest. "Line in" differs from the real line in
// case alone, so lines match exactly. The lone surrogate goes in four units before the path's end
// and has no partner after it, so the path has no UTF-8 form.
INSTANTIATE_TEST_SUITE_P(
    Faults, startFailureTest,
    ::testing::Values(
        startFailure{"MixerWillNotOpen",
                     [](simWaveIn&, simMixer& mixer, simProcess&, recordingRequest&) { mixer.FailCall(simMixerCall::Open); },
                     "Can't open Mixer Device.", false},
        startFailure{"LineNotThere",
                     [](simWaveIn&, simMixer&, simProcess&, recordingRequest& request) { request.line = u"Line in"; },
                     "Mixer's line not found.", false},
        startFailure{"FolderMissing",
                     [](simWaveIn&, simMixer&, simProcess&, recordingRequest& request) {
                         request.path = u"/no such folder/take.mp3";
                     },
                     "Can't create MP3 file.", true},
        startFailure{"LoneSurrogateInThePath",
                     [](simWaveIn&, simMixer&, simProcess&, recordingRequest& request) { request.path.insert(request.path.size() - 4, 1, char16_t(0xD83D)); },
                     "Can't create MP3 file.", true},
        startFailure{"DeviceWillNotOpen",
                     [](simWaveIn& waveIn, simMixer&, simProcess&, recordingRequest&) { waveIn.FailCall(simWaveInCall::Open); },
                     "Can't open WaveIN Device.", true},
        startFailure{"NoCaptureThread",
                     [](simWaveIn&, simMixer&, simProcess& process, recordingRequest&) {
                         process.FailCall(simProcessCall::CreateThread);
                     },
                     "Can't create WAVE recording thread.", true}),
    [](const auto& info) { return std::string(info.param.name); });

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(recordingControlTest, FailedStartIntoAnExistingTakeLeavesTheFileInPlace) {
    control->Start(Request());
    Hear(2);
    control->Stop();
    // Armed only now, so the first take records normally and the fault meets the second start.
    waveIn.FailCall(simWaveInCall::Open);

    const auto earlier = fs::file_size(Take());
    // ReadBytes gives an empty string for a missing file too, so without this check two empty
    // results would pass as equal.
    ASSERT_GT(earlier, 0u);
    const std::string before = ReadBytes(Take());

    EXPECT_EQ(StartError(*control, Request()), "Can't open WaveIN Device.");

    // The user agreed to replace it with a new take, and there is none: the
    // earlier take stays byte for byte.
    EXPECT_EQ(ReadBytes(Take()), before);
}

// One file, one take: a second take into the file a take is writing (this
// process's or another's) is refused before it changes a byte of it, and the
// first goes on to a whole file. The second control has devices of its own,
// as another process would.
TEST_F(recordingControlTest, ASecondTakeIntoTheFileOfARunningTakeIsRefused) {
    waveInDeviceList otherDevices;
    recordingControl other(otherDevices);
    other.SetPause([](std::chrono::milliseconds) {});
    control->Start(Request());
    Hear(2);
    ASSERT_TRUE(WaitUntil([this] { return waveIn.QueuedBuffers() == 2; }));
    const std::string heard = ReadBytes(Take());
    ASSERT_FALSE(heard.empty());

    try {
        other.Start(Request());
        ADD_FAILURE() << "the second take started";
    } catch (const engineError& error) {
        EXPECT_EQ(error.Kind(), engineFault::fileInUse);
    }

    EXPECT_FALSE(other.IsRecording());
    EXPECT_EQ(ReadBytes(Take()), heard);
    Hear(3);
    control->Stop();
    EXPECT_NEAR(DecodedSeconds(Take()), 5.0, frameSlack);
    const mp3valReport report = mp3valReport::Check(Take());
    EXPECT_TRUE(report.Clean()) << report.output;

    // The file is free again once its take has ended.
    other.Start(Request());
    Hear(1);
    other.Stop();
    EXPECT_NEAR(DecodedSeconds(Take()), 1.0, frameSlack);
}

// ---- A path that names something other than a file ----

struct notAFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const notAFile& c, std::ostream* out) { *out << c.name; }

class notAFileTest : public simRecordingFixture, public ::testing::WithParamInterface<notAFile> {};

TEST_P(notAFileTest, IsRefusedAndLeftAsItWas) {
    GetParam().make(Take());
    const fs::file_type before = fs::status(Take()).type();

    EXPECT_EQ(StartError(*control, Request()), "Can't create MP3 file.");

    EXPECT_FALSE(control->IsRecording());
    EXPECT_EQ(fs::status(Take()).type(), before);
    // Only a folder can be asked for its contents; anything inside would mean the start had
    // written there.
    if (before == fs::file_type::directory) {
        EXPECT_TRUE(fs::is_empty(Take()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, notAFileTest,
    ::testing::Values(notAFile{"Folder", [](const std::string& path) { fs::create_directory(path); }},
                      // Opening a pipe for writing would wait for a reader.
                      notAFile{"Pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The file system's name of a path ----

struct pathCase {
    const char* name;
    std::u16string path;
    std::string utf8;  // empty: the path names no file
};

void PrintTo(const pathCase& c, std::ostream* out) { *out << c.name; }

class fileSystemPathTest : public ::testing::TestWithParam<pathCase> {};

TEST_P(fileSystemPathTest, IsUtf8OrNoFileAtAll) {
    // The empty string serves as a marker here, so no case can expect an empty path as a valid
    // result.
    if (GetParam().utf8.empty()) {
        EXPECT_THROW(recordingControl::FileSystemPath(GetParam().path), engineError);
        return;
    }
    EXPECT_EQ(recordingControl::FileSystemPath(GetParam().path), GetParam().utf8);
}

// U+1F399 is the pair D83C DF99 in UTF-16 and must come out as the four bytes F0 9F 8E 99, not as
// two three-byte halves. The zero case passes its length, 4 + 1 + 7 = 12, because a string built
// from the literal alone would end at the zero and be the valid path "take".
INSTANTIATE_TEST_SUITE_P(
    Paths, fileSystemPathTest,
    ::testing::Values(pathCase{"Ascii", u"/home/u/take.mp3", "/home/u/take.mp3"},
                      pathCase{"Cyrillic", u"запись.mp3", "\xD0\xB7\xD0\xB0\xD0\xBF\xD0\xB8\xD1\x81\xD1\x8C.mp3"},
                      pathCase{"OutsideTheBmp", u"take \U0001F399.mp3", "take \xF0\x9F\x8E\x99.mp3"},
                      pathCase{"LoneHighSurrogateAtTheEnd", std::u16string(u"take") + char16_t(0xD83D), ""},
                      pathCase{"LoneLowSurrogate", std::u16string(u"ta") + char16_t(0xDC00) + u"ke", ""},
                      pathCase{"ZeroInside", std::u16string(u"take\0two.mp3", 12), ""}),
    [](const auto& info) { return std::string(info.param.name); });
