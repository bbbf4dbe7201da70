// The real writer on a disk that fills up during a recording, judged by
// libmpg123 and mp3val: the first failure is remembered with its errno,
// nothing is written after it, and the file holds whole frames that play up
// to the failure.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "encoding/mp3Writer.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/pcmSignal.h"
#include "tests/support/temporaryFolder.h"

namespace {

constexpr std::size_t bufferFrames = 88200;  // two seconds, as a capture device hands them over
constexpr double bufferSeconds = 2.0;
// The sound the encoder has been handed but still holds back: its delay and
// the frame it is filling. Generous; a lost buffer would be two seconds.
constexpr double heldBackSeconds = 0.2;
constexpr int mostBuffers = 60;  // a disk that never fills ends the test, not a loop

// A place where a file can grow only so far, until MakeRoom.
class fillingDisk {
public:
    virtual ~fillingDisk() = default;
    virtual std::string FilePath() const = 0;
    virtual void MakeRoom() = 0;
    virtual int FullError() const = 0;
};

// A per-process file-size limit, as a quota is: a write beyond it is cut
// short and the next one fails with EFBIG. SIGXFSZ is ignored meanwhile, as
// the write's failure is what the writer must see.
class sizeLimitedFolder : public fillingDisk {
public:
    explicit sizeLimitedFolder(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~sizeLimitedFolder() override {
        MakeRoom();
        signal(SIGXFSZ, previousHandler_);
    }
    std::string FilePath() const override { return folder_.Path("take.mp3"); }
    void MakeRoom() override { setrlimit(RLIMIT_FSIZE, &saved_); }
    int FullError() const override { return EFBIG; }

private:
    temporaryFolder folder_;
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// A small tmpfs of its own, partly taken by a filler file that MakeRoom
// removes. Mounting needs root; Mounted() says whether it worked.
class smallTmpfs : public fillingDisk {
public:
    smallTmpfs(const std::string& size, std::size_t fillerBytes) {
        mounted_ = mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
        if (mounted_) std::ofstream(Filler(), std::ios::binary) << std::string(fillerBytes, '\0');
    }
    ~smallTmpfs() override {
        if (mounted_) umount2(folder_.Path().c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    std::string FilePath() const override { return folder_.Path("take.mp3"); }
    void MakeRoom() override { std::filesystem::remove(Filler()); }
    int FullError() const override { return ENOSPC; }

private:
    std::string Filler() const { return folder_.Path("filler"); }
    temporaryFolder folder_;
    bool mounted_ = false;
};

struct diskCase {
    const char* name;
    std::function<std::unique_ptr<fillingDisk>()> make;  // null: cannot be set up here
};

void PrintTo(const diskCase& c, std::ostream* out) { *out << c.name; }

const diskCase disks[] = {
    // 100,000 bytes: three two-second buffers at 128 kbit/s fit, the fourth
    // is cut off in the middle of a frame.
    {"quota", [] { return std::make_unique<sizeLimitedFolder>(100000); }},
    {"tmpfs", []() -> std::unique_ptr<fillingDisk> {
         auto disk = std::make_unique<smallTmpfs>("160k", 40000);
         if (!disk->Mounted()) return nullptr;
         return disk;
     }},
};

class diskFillingUp : public testing::TestWithParam<diskCase> {
protected:
    void SetUp() override {
        disk = GetParam().make();
        if (!disk) GTEST_SKIP() << "mounting a tmpfs needs root";
    }

    std::unique_ptr<fillingDisk> disk;
    const std::vector<std::int16_t> tone = pcmSignal::Tone(1000, 0.5, bufferFrames);
    const std::span<const std::uint8_t> buffer = pcmSignal::Bytes(tone);
};

TEST_P(diskFillingUp, TheFileKeepsWholeFramesUpToTheFailureAndNothingAfter) {
    const std::string path = disk->FilePath();
    mp3Writer writer(128, path.c_str(), 44100);
    int handedOver = 0;
    while (writer.WriteError() == 0 && handedOver < mostBuffers) {
        writer.Receive(buffer.data(), std::uint32_t(buffer.size()));
        ++handedOver;
    }
    ASSERT_EQ(writer.WriteError(), disk->FullError());
    const auto sizeAtFailure = std::filesystem::file_size(path);

    disk->MakeRoom();
    for (int i = 0; i < 3; ++i) writer.Receive(buffer.data(), std::uint32_t(buffer.size()));
    writer.Close();

    EXPECT_EQ(writer.WriteError(), disk->FullError()) << "the first failure is the one kept";
    EXPECT_EQ(std::filesystem::file_size(path), sizeAtFailure) << "written after the failure";
    const auto report = mp3valReport::Check(path);
    EXPECT_TRUE(report.Clean()) << report.output;
    const auto sound = decodedSound::FromFile(path);
    ASSERT_TRUE(sound.ok) << sound.error;
    const double secondsBeforeFailure = (handedOver - 1) * bufferSeconds;
    EXPECT_GE(sound.Seconds(), secondsBeforeFailure - heldBackSeconds);
    EXPECT_LE(sound.Seconds(), secondsBeforeFailure);
}

// The take is moved while it is written (a file manager, a sync tool) and
// another file is given its old name. The failed write is cut back in the
// take, wherever it now is; the file at the old name is left as it was.
TEST_P(diskFillingUp, AMovedTakeIsCutWhereItIsAndTheFileAtItsOldNameIsLeftAlone) {
    const std::string path = disk->FilePath();
    const std::string movedPath = path + ".moved";
    mp3Writer writer(128, path.c_str(), 44100);
    std::filesystem::rename(path, movedPath);
    const std::string stranger(5000, 's');
    std::ofstream(path, std::ios::binary) << stranger;
    int handedOver = 0;
    while (writer.WriteError() == 0 && handedOver < mostBuffers) {
        writer.Receive(buffer.data(), std::uint32_t(buffer.size()));
        ++handedOver;
    }
    ASSERT_EQ(writer.WriteError(), disk->FullError());
    writer.Close();

    std::ifstream strangerFile(path, std::ios::binary);
    const std::string atOldName(std::istreambuf_iterator<char>(strangerFile), {});
    EXPECT_EQ(atOldName.size(), stranger.size());
    EXPECT_TRUE(atOldName == stranger) << "the file at the old name was written to";
    const auto report = mp3valReport::Check(movedPath);
    EXPECT_TRUE(report.Clean()) << report.output;
    const auto sound = decodedSound::FromFile(movedPath);
    ASSERT_TRUE(sound.ok) << sound.error;
    EXPECT_GE(sound.Seconds(), (handedOver - 1) * bufferSeconds - heldBackSeconds);
}

INSTANTIATE_TEST_SUITE_P(, diskFillingUp, testing::ValuesIn(disks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
