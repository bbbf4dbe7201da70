// Takes that fail on their own, or would have: a write fails, the disk
// fills, the device goes away, the process ends by exit() in the middle.
// Each ends with what is on disk, judged by libmpg123 and mp3val.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "simRecordingFixture.h"
#include "tests/support/fillingFolder.h"
#include "tests/support/mp3valReport.h"

namespace {
constexpr double frameSlack = 0.1;

const recordingControl::takeFault diskFull{engineFault::diskFull, "Recording stopped: the disk is full"};

struct diskCase {
    const char* name;
    std::function<std::unique_ptr<fillingFolder>()> make;  // null: cannot be set up here
    recordingControl::takeFault told;
};

void PrintTo(const diskCase& c, std::ostream* out) { *out << c.name; }

// A file system that fills is stopped short of it (diskFullTest); a write
// that fails for any other reason, as past a quota, is told as it failed; a
// write past the file size limit ends the take as a full disk does, with a
// reason of its own.
const diskCase disks[] = {
    {"sizeLimit", [] { return std::make_unique<sizeLimitedFolder>(); },
     {engineFault::fileTooLarge, "Recording stopped: the file has reached the size limit"}},
};

// A folder whose file system has room for about 100,000 bytes.
class shortFolder {
public:
    virtual ~shortFolder() = default;
    virtual std::string Take() const = 0;
    // Replaces the control's view of the room, where the folder needs it.
    virtual void Watch(recordingControl&) {}
};

class tmpfsFolder : public shortFolder {
public:
    bool Mounted() const { return disk.Mounted(); }
    std::string Take() const override { return disk.Take(); }

private:
    smallTmpfs disk;
};

// The file system as the control sees it: 100,000 bytes, less the take.
class reportedRoomFolder : public shortFolder {
public:
    std::string Take() const override { return folder.Path("take.mp3"); }
    void Watch(recordingControl& control) override {
        const std::string take = Take();
        control.SetDiskSpace([take]() -> std::optional<std::uint64_t> {
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(take, error);
            return error || size >= 100000 ? 0 : 100000 - size;
        });
    }

private:
    temporaryFolder folder;
};

struct shortCase {
    const char* name;
    std::function<std::unique_ptr<shortFolder>()> make;  // null: cannot be set up here
};

void PrintTo(const shortCase& c, std::ostream* out) { *out << c.name; }

const shortCase shortDisks[] = {
    {"tmpfs", []() -> std::unique_ptr<shortFolder> {
         auto disk = std::make_unique<tmpfsFolder>();
         if (!disk->Mounted())
             return nullptr;
         return disk;
     }},
    {"reportedRoom", [] { return std::make_unique<reportedRoomFolder>(); }},
};
}  // namespace

class fullDiskTest : public simRecordingFixture, public ::testing::WithParamInterface<diskCase> {};

TEST_P(fullDiskTest, TheFailureIsToldAndTheFileKeepsEveryWholeFrameBeforeIt) {
    const std::unique_ptr<fillingFolder> disk = GetParam().make();
    if (!disk)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    recordingRequest request = Request();
    request.path = std::filesystem::path(disk->Take()).u16string();

    control->Start(request);
    Hear(6);
    EXPECT_FALSE(control->TakeFault()) << "three buffers fit";
    Hear(4);
    ASSERT_TRUE(WaitUntil([&] { return control->TakeFault().has_value(); }));
    EXPECT_EQ(control->TakeFault(), GetParam().told);
    EXPECT_TRUE(control->IsRecording()) << "the control tells; the dialog stops";
    control->Stop();
    disk->Release();

    EXPECT_EQ(control->TakeFault(), GetParam().told) << "the ended take still tells why";
    EXPECT_TRUE(process.ThreadsEnd());
    EXPECT_NEAR(DecodedSeconds(disk->Take()), 6.0, frameSlack);
    const mp3valReport report = mp3valReport::Check(disk->Take());
    EXPECT_TRUE(report.Clean()) << report.output;
    std::cout << "[ figure ] " << GetParam().name << ": " << std::filesystem::file_size(disk->Take())
              << " bytes kept, mp3val " << (report.Clean() ? "clean" : "not clean") << "\n";

    control->Start(Request());
    EXPECT_FALSE(control->TakeFault()) << "a new take starts with a clean slate";
    control->Stop();
}

INSTANTIATE_TEST_SUITE_P(EachWayToFill, fullDiskTest, ::testing::ValuesIn(disks),
                         [](const auto& info) { return std::string(info.param.name); });

class diskFullTest : public simRecordingFixture, public ::testing::WithParamInterface<shortCase> {};

// Two two-second buffers at 128 kbit/s (32,000 bytes each) leave the room
// for a third and the reserve no longer: the take stops there, before any
// write fails, and the file is whole.
TEST_P(diskFullTest, TheTakeStopsShortOfAFullDiskAndTheFileIsWhole) {
    const std::unique_ptr<shortFolder> disk = GetParam().make();
    if (!disk)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    disk->Watch(*control);
    std::chrono::steady_clock::time_point clockNow{};
    control->SetClock([&] { return clockNow; });
    recordingRequest request = Request();
    request.path = std::filesystem::path(disk->Take()).u16string();

    control->Start(request);
    EXPECT_LT(*control->TakeProgress()->diskLeft, std::chrono::seconds(5));
    Hear(4);
    clockNow += std::chrono::seconds(4);
    EXPECT_FALSE(control->TakeFault());
    Hear(6);
    clockNow += std::chrono::seconds(6);
    ASSERT_TRUE(WaitUntil([&] { return control->TakeFault().has_value(); }));
    EXPECT_EQ(control->TakeFault(), diskFull);
    EXPECT_TRUE(control->IsRecording()) << "the control tells; the dialog stops";
    control->Stop();

    EXPECT_EQ(control->TakeFault(), diskFull) << "the ended take still tells why";
    EXPECT_EQ(control->TakeProgress()->elapsed, std::chrono::seconds(4)) << "as long as its file, not to the stop";
    EXPECT_TRUE(process.ThreadsEnd());
    EXPECT_NEAR(DecodedSeconds(disk->Take()), 4.0, frameSlack);
    const mp3valReport report = mp3valReport::Check(disk->Take());
    EXPECT_TRUE(report.Clean()) << report.output;
    std::cout << "[ figure ] " << GetParam().name << ": " << std::filesystem::file_size(disk->Take())
              << " bytes kept, mp3val " << (report.Clean() ? "clean" : "not clean") << "\n";
}

INSTANTIATE_TEST_SUITE_P(EachShortDisk, diskFullTest, ::testing::ValuesIn(shortDisks),
                         [](const auto& info) { return std::string(info.param.name); });

using vanishedDeviceTest = simRecordingFixture;

// A device that goes is no failure of the take: it is waited for (its
// return is takeSourceTest's), and the stop ends the file with the sound
// heard and the silence since, up to the click, on the real clock.
TEST_F(vanishedDeviceTest, TheTakeWaitsAndTheFileKeepsWhatWasHeardAndTheSilenceSince) {
    control->Start(Request());
    Hear(3);  // one buffer delivered, one second in the buffer that is filling
    ASSERT_TRUE(WaitUntil([&] { return waveIn.QueuedBuffers() == 2; }));
    EXPECT_FALSE(control->TakeFault());

    waveIn.RemoveDevice(0);
    ASSERT_TRUE(WaitUntil([&] {
        control->CheckTake();
        return control->TakeProgress()->inputLostAt.has_value();
    }));
    EXPECT_FALSE(control->TakeFault());
    EXPECT_EQ(waveIn.OpenHandles(), 0u) << "the gone device is let go at once";
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    control->CheckTake();
    control->Stop();

    EXPECT_FALSE(control->TakeFault());
    EXPECT_EQ(control->TakeProgress()->gaps, 1);
    EXPECT_TRUE(process.ThreadsEnd());
    const double taken = std::chrono::duration<double>(control->TakeProgress()->elapsed).count();
    EXPECT_GT(taken, 1.2);
    EXPECT_NEAR(DecodedSeconds(Take()), 3.0 + std::max(0.0, taken - 3.0), frameSlack)
        << "the sound heard, then silence up to the stop";
    const mp3valReport report = mp3valReport::Check(Take());
    EXPECT_TRUE(report.Clean()) << report.output;
}

// The process ends by exit() while the capture thread is handing buffers to
// the writer. The child records on a fresh sim of its own on the fast clock
// and calls exit() once eight seconds have been handed over; under
// AddressSanitizer a writer freed under the capture thread ends the child
// with an error report instead of 0.
namespace {
[[noreturn]] void RecordThenExit(const std::string& take) {
    simCallLog log;
    simWaveIn waveIn{log};
    simMixer mixer{log};
    simProcess process{log};
    platformServices::InstallWaveIn(&waveIn);
    platformServices::InstallMixer(&mixer);
    platformServices::InstallProcess(&process);
    waveIn.AddDevice(u"Desk Mic");
    simMixerDevice& desk = mixer.AddMixer(0);
    desk.AddSource(u"Microphone", MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 2).MuteControl().VolumeControl(0, 65535);
    desk.Destination().ListControl(MIXERCONTROL_CONTROLTYPE_MUX, true, {u"Microphone"}, {0});
    waveIn.SetSource(simSource::Tone(1000));
    waveIn.SetClock(simClock::Fast);

    recordingControl control(waveInDeviceList::Shared());
    recordingRequest request;
    request.device = u"Desk Mic";
    request.line = u"Microphone";
    request.path = std::filesystem::path(take).u16string();
    control.Start(request);
    while (waveIn.BuffersReturned() < 4)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::exit(0);
}
}  // namespace

TEST(exitDuringATakeTest, StopsTheCaptureBeforeTheWriterGoesAndLeavesAWholeFile) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child shares the folder's name
    temporaryFolder folder;
    const std::string take = folder.Path("take.mp3");

    EXPECT_EXIT(RecordThenExit(take), ::testing::ExitedWithCode(0), "");

    const decodedSound sound = decodedSound::FromFile(take);
    ASSERT_TRUE(sound.ok);
    EXPECT_GE(sound.Seconds(), 8.0 - frameSlack) << "every buffer handed over before the exit is in the file";
    const mp3valReport report = mp3valReport::Check(take);
    EXPECT_TRUE(report.Clean()) << report.output;
}
