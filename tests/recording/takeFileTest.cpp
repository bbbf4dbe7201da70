// The take's file taken away under it: removed, its folder removed, moved
// elsewhere. The control notices at its next check, writes everything so far
// again at the path and goes on into it, so the file the user finds there
// holds the whole take. Files are judged by libmpg123 and mp3val.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "simRecordingFixture.h"
#include "tests/support/mp3valReport.h"

namespace {
namespace fs = std::filesystem;

constexpr double frameSlack = 0.1;

// How the file is taken away, given the take's folder and the file's path.
struct takingAway {
    const char* name;
    std::function<void(const std::string& folder, const std::string& file)> take;
};

void PrintTo(const takingAway& way, std::ostream* out) { *out << way.name; }

const takingAway takingAways[] = {
    {"FileRemoved", [](const std::string&, const std::string& file) { fs::remove(file); }},
    {"FolderRemoved", [](const std::string& folder, const std::string&) { fs::remove_all(folder); }},
    {"FileMovedAway",
     [](const std::string& folder, const std::string& file) { fs::rename(file, folder + "/../moved.mp3"); }},
};

std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
}  // namespace

class takeFileTest : public simRecordingFixture {
protected:
    void SetUp() override {
        simRecordingFixture::SetUp();
        control->SetClock([this] { return clockNow; });
        fs::create_directory(folder.Path("takes"));
    }

    // The microphone hears so long, and the take's clock moves with it; the
    // control checks the take as the dialog does, once a second.
    void HearFor(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            Hear(1);
            clockNow += std::chrono::seconds(1);
            control->CheckTake();
        }
    }

    std::string Folder() const { return folder.Path("takes"); }
    std::string File() const { return folder.Path("takes/take.mp3"); }

    std::chrono::steady_clock::time_point clockNow{};
};

class takeFileTakenAway : public takeFileTest, public ::testing::WithParamInterface<takingAway> {};

TEST_P(takeFileTakenAway, IsWrittenAgainWholeAndTheTakeGoesOnIntoIt) {
    control->Start(Request("takes/take.mp3"));
    HearFor(4);
    GetParam().take(Folder(), File());
    HearFor(4);
    EXPECT_EQ(control->TakeProgress()->fileWrittenAgain, 1) << "while recording";
    control->Stop();

    EXPECT_FALSE(control->TakeFault());
    EXPECT_EQ(control->TakeProgress()->fileWrittenAgain, 1) << "after the stop";
    EXPECT_NEAR(DecodedSeconds(File()), 8.0, frameSlack) << "the sound before the loss and after it";
    const mp3valReport report = mp3valReport::Check(File());
    EXPECT_TRUE(report.Clean()) << report.output;
    EXPECT_EQ(control->TakeProgress()->bytes, fs::file_size(File()));
}

INSTANTIATE_TEST_SUITE_P(Ways, takeFileTakenAway, ::testing::ValuesIn(takingAways),
                         [](const auto& info) { return std::string(info.param.name); });

// Removed in the last second, after the last check: the stop still leaves
// the whole take at the path.
TEST_F(takeFileTest, RemovedJustBeforeTheStopIsWrittenAgainAtTheStop) {
    control->Start(Request("takes/take.mp3"));
    HearFor(3);
    fs::remove(File());
    control->Stop();

    EXPECT_FALSE(control->TakeFault());
    EXPECT_EQ(control->TakeProgress()->fileWrittenAgain, 1);
    EXPECT_NEAR(DecodedSeconds(File()), 3.0, frameSlack);
    const mp3valReport report = mp3valReport::Check(File());
    EXPECT_TRUE(report.Clean()) << report.output;
}

// Another file at the path is somebody's: it keeps every byte.
TEST_F(takeFileTest, AnotherFileNowAtThePathIsLeftAlone) {
    control->Start(Request("takes/take.mp3"));
    HearFor(2);
    fs::remove(File());
    std::ofstream(File()) << "a letter";
    HearFor(2);
    control->Stop();

    EXPECT_EQ(Contents(File()), "a letter");
    EXPECT_EQ(control->TakeProgress()->fileWrittenAgain, 0);
}

// Where the file cannot be made again (a file now stands where its folder
// was), the take is not reported as saved: it fails as a write does, with
// the system's reason.
TEST_F(takeFileTest, AFileThatCannotBeMadeAgainIsAFailedWrite) {
    control->Start(Request("takes/take.mp3"));
    HearFor(2);
    fs::remove_all(Folder());
    std::ofstream(Folder()) << "not a folder";
    HearFor(1);

    const std::optional<recordingControl::takeFault> fault = control->TakeFault();
    ASSERT_TRUE(fault) << "seen while recording";
    EXPECT_EQ(fault->kind, engineFault::writeFailed);
    EXPECT_NE(fault->text.find(std::strerror(ENOTDIR)), std::string::npos) << fault->text;
    control->Stop();
    EXPECT_EQ(control->TakeFault()->kind, engineFault::writeFailed);
}
