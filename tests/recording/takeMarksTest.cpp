// A take's tags, marks, chapters and label file, through the recording
// control on the sim's manual clock and a clock the test moves with it. The
// tags are judged by ffprobe and mutagen, the file by mp3val and by its
// frame headers read from the bytes.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "encoding/mp3Encoder.h"
#include "encoding/mp3TagWriter.h"
#include "recording/markLabelFile.h"
#include "simRecordingFixture.h"
#include "tests/support/mp3FrameHeader.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/tagReport.h"

using namespace std::chrono_literals;

namespace {

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    const std::string text = FileText(path);
    return {text.begin(), text.end()};
}

class takeMarksTest : public simRecordingFixture {
protected:
    void SetUp() override {
        simRecordingFixture::SetUp();
        waveIn.SetSource(simSource::Tone(440));
        control->SetClock([this] { return now; });
    }

    recordingRequest TaggedRequest() const {
        recordingRequest request = Request("talk.mp3");
        request.tags = takeTags{"talk", "2027-01-02T17:16:57", "Recorded from Desk Mic, line Line In",
                                "Sonavel 1.0", {}, {}};
        return request;
    }

    // Sound and time pass together, as they do for a real device.
    void Pass(double seconds) {
        now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
        Hear(seconds);
    }

    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
};

// A take in steps: sound for a while ('s' seconds), a mark, a pause, a
// resume; the marks expected in the file, in the take's time (the pauses
// left out), and its length.
struct step {
    enum { pass, mark, pause, resume } what;
    double seconds = 0;
};

struct marksCase {
    const char* name;
    std::vector<step> steps;
    std::vector<std::string> chapters;  // ffprobe's "start end title"
    std::vector<std::string> labels;    // the label file's lines
};

void PrintTo(const marksCase& c, std::ostream* out) { *out << c.name; }

class takeMarksCases : public takeMarksTest, public ::testing::WithParamInterface<marksCase> {};

TEST_P(takeMarksCases, ChaptersAndLabelsLandAtTheTakesTime) {
    control->Start(TaggedRequest());
    for (const step& s : GetParam().steps) {
        switch (s.what) {
        case step::pass: Pass(s.seconds); break;
        case step::mark: control->Mark(); break;
        case step::pause: control->PauseTake(); break;
        case step::resume: control->ResumeTake(); break;
        }
    }
    control->Stop();
    EXPECT_EQ(control->TakeProgress()->marks, int(GetParam().labels.size()));

    const tagReport report = tagReport::Of(Take("talk.mp3"));
    ASSERT_TRUE(report.ran) << ::testing::PrintToString(report.lines);
    std::vector<std::string> chapters;
    for (const std::string& line : report.Starting("ffprobe chapter "))
        chapters.push_back(line.substr(std::string("ffprobe chapter ").size()));
    EXPECT_EQ(chapters, GetParam().chapters);
    // mutagen reads the same chapters, in milliseconds, under one ordered
    // top-level table of contents.
    const std::vector<std::string> chaps = report.Starting("mutagen CHAP ");
    ASSERT_EQ(chaps.size(), GetParam().chapters.size());
    std::string children;
    for (std::size_t i = 0; i < chaps.size(); ++i)
        children += (i ? "," : "") + std::string("chp") + std::to_string(i);
    if (!chaps.empty()) {
        EXPECT_TRUE(report.Has("mutagen CTOC toc toplevel=1 ordered=1 children=" + children))
            << ::testing::PrintToString(report.lines);
    }

    std::string labels;
    for (const std::string& line : GetParam().labels) labels += line + "\n";
    const std::string labelFile = folder.Path("talk.txt");
    if (labels.empty())
        EXPECT_FALSE(std::filesystem::exists(labelFile));
    else
        EXPECT_EQ(FileText(labelFile), labels);
    const mp3valReport valid = mp3valReport::Check(Take("talk.mp3"));
    EXPECT_TRUE(valid.Clean()) << valid.output;
}

using s = step;
INSTANTIATE_TEST_SUITE_P(
    takes, takeMarksCases,
    ::testing::Values(
        marksCase{"noMarks", {{s::pass, 3}}, {}, {}},
        marksCase{"threeMarks",
                  {{s::pass, 1}, {s::mark}, {s::pass, 1.5}, {s::mark}, {s::pass, 0.25}, {s::mark}, {s::pass, 1.25}},
                  {"1.000000 2.500000 Mark 1", "2.500000 2.750000 Mark 2", "2.750000 4.000000 Mark 3"},
                  {"1.000000\t2.500000\tMark 1", "2.500000\t2.750000\tMark 2", "2.750000\t4.000000\tMark 3"}},
        // A mark in a pause lands where the pause began; a second one there
        // is the same mark. After the resume the pause is not counted.
        marksCase{"marksAroundAPause",
                  {{s::pass, 2}, {s::pause}, {s::pass, 3}, {s::mark}, {s::mark}, {s::pass, 1}, {s::resume},
                   {s::pass, 1}, {s::mark}, {s::pass, 1}},
                  {"2.000000 3.000000 Mark 1", "3.000000 4.000000 Mark 2"},
                  {"2.000000\t3.000000\tMark 1", "3.000000\t4.000000\tMark 2"}},
        marksCase{"aMarkAtTheStart", {{s::mark}, {s::pass, 2}}, {"0.000000 2.000000 Mark 1"},
                  {"0.000000\t2.000000\tMark 1"}}));

TEST_F(takeMarksTest, ReadersFindTheTitleDateDeviceAndEncoder) {
    control->Start(TaggedRequest());
    Pass(2);
    control->Stop();
    const tagReport report = tagReport::Of(Take("talk.mp3"));
    ASSERT_TRUE(report.ran) << ::testing::PrintToString(report.lines);
    ASSERT_TRUE(mp3Encoder::LibraryText().starts_with("libmp3lame 3."));
    for (const std::string& line : std::vector<std::string>{"ffprobe title=talk", "ffprobe date=2027-01-02T17:16:57",
                             "ffprobe comment=Recorded from Desk Mic, line Line In",
                             "ffprobe encoder=Sonavel 1.0 with " + mp3Encoder::LibraryText(), "mutagen version=2.4",
                             "mutagen TIT2=talk",
                             // mutagen shows the time stamp it read with a space
                             "mutagen TDRC=2027-01-02 17:16:57",
                             "mutagen TSSE=Sonavel 1.0 with " + mp3Encoder::LibraryText(),
                             "mutagen COMM eng=Recorded from Desk Mic, line Line In"})
        EXPECT_TRUE(report.Has(line)) << line << " in " << ::testing::PrintToString(report.lines);
    EXPECT_TRUE(report.Starting("ffprobe error").empty()) << ::testing::PrintToString(report.lines);
}

// The tag fills its room exactly, before and after the stop, and the
// frames begin right behind it: the stop wrote over the room and moved no
// byte of the audio.
TEST_F(takeMarksTest, TheStopWritesTheTagInItsRoomAndLeavesTheAudioWhereItWas) {
    control->Start(TaggedRequest());
    control->Mark();
    Pass(4.5);
    const std::vector<std::uint8_t> during = FileBytes(Take("talk.mp3"));
    control->Mark();
    control->Stop();
    const std::vector<std::uint8_t> after = FileBytes(Take("talk.mp3"));

    constexpr std::size_t room = mp3TagWriter::roomBytes;
    ASSERT_GT(during.size(), room);
    for (const auto* bytes : {&during, &after}) {
        ASSERT_TRUE(std::equal(bytes->begin(), bytes->begin() + 3, "ID3"));
        const std::size_t declared =
            ((*bytes)[6] << 21) | ((*bytes)[7] << 14) | ((*bytes)[8] << 7) | (*bytes)[9];
        EXPECT_EQ(declared + 10, room);
    }
    EXPECT_TRUE(std::equal(during.begin() + room, during.end(), after.begin() + room))
        << "the audio written before the stop changed";
    std::string error;
    const auto frames = mp3FrameHeader::ReadAll(std::span(after).subspan(room), error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_GT(frames.size(), 150u);
    EXPECT_NEAR(DecodedSeconds(Take("talk.mp3")), 4.5, 0.1);
}

// More marks than the room has chapters for: the tag keeps its title and
// the rest, the file stays valid, and the label file keeps every mark.
TEST_F(takeMarksTest, MarksBeyondTheRoomLeaveTheChaptersOutButNotTheLabels) {
    control->Start(TaggedRequest());
    constexpr int marks = 3000;
    for (int i = 0; i < marks; ++i) {
        now += 1ms;
        control->Mark();
    }
    Hear(3);
    control->Stop();
    const tagReport report = tagReport::Of(Take("talk.mp3"));
    ASSERT_TRUE(report.ran) << ::testing::PrintToString(report.lines);
    EXPECT_TRUE(report.Has("mutagen TIT2=talk"));
    EXPECT_TRUE(report.Starting("mutagen CHAP").empty());
    const std::string labels = FileText(folder.Path("talk.txt"));
    EXPECT_EQ(std::count(labels.begin(), labels.end(), '\n'), marks);
    const mp3valReport valid = mp3valReport::Check(Take("talk.mp3"));
    EXPECT_TRUE(valid.Clean()) << valid.output;
}

TEST_F(takeMarksTest, ATakeWithoutTagsHoldsFramesOnly) {
    control->Start(Request("plain.mp3"));
    control->Mark();
    Pass(2);
    control->Stop();
    std::string error;
    mp3FrameHeader::ReadAll(FileBytes(Take("plain.mp3")), error);
    EXPECT_TRUE(error.empty()) << error;
}

struct labelPathCase {
    const char* take;
    const char* labels;
};

class labelPathCases : public ::testing::TestWithParam<labelPathCase> {};

TEST_P(labelPathCases, TheLabelFileIsTheTakesNameWithTxt) {
    EXPECT_EQ(markLabelFile::PathFor(GetParam().take), GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(names, labelPathCases,
                         ::testing::Values(labelPathCase{"/m/talk.mp3", "/m/talk.txt"},
                                           labelPathCase{"/m/talk", "/m/talk.txt"},
                                           labelPathCase{"/m.d/talk.2027.MP3", "/m.d/talk.2027.txt"},
                                           labelPathCase{"/m/notes.txt", "/m/notes.txt.txt"}));

TEST(markLabelFileTest, SecondsHaveSixDecimalsAndTheLastLabelEndsWithTheTake) {
    EXPECT_EQ(markLabelFile::Text({0ms, 1500ms, 3723456ms}, 7200001ms),
              "0.000000\t1.500000\tMark 1\n1.500000\t3723.456000\tMark 2\n3723.456000\t7200.001000\tMark 3\n");
}

}  // namespace
