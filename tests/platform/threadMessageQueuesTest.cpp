// The platform's thread message queues and name comparison: posts arrive
// in order from a thread's creation on, and fail for threads that ended or
// have no queue.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "messageReader.h"
#include "platform/process.h"

namespace {
// The queue tests post to a messageReader's thread by id, let WM_QUIT end its loop, then check
// what it collected and the result it stopped with. Two more cover the failing side: a thread that
// has finished, and the test's own thread, which has no queue. The name tests are a table run
// through lstrcmpW, where only the sign of the result counts.
constexpr UINT firstUserMessage = 0x0400;

TEST(threadMessageQueues, MessagesPostedFromCreationOnArriveInOrder) {
    messageReader reader;
    ASSERT_TRUE(reader.started);
    // The cast comes before the minus because negating a UINT wraps: for i = 2 it would give
    // 4294967294, not the -2 expected back.
    for (UINT i = 0; i < 3; ++i)
        EXPECT_TRUE(PostThreadMessageW(reader.threadId, firstUserMessage + i, i, -static_cast<LPARAM>(i)));
    EXPECT_TRUE(PostThreadMessageW(reader.threadId, WM_QUIT, 0, 0));
    // The loop must have ended before the messages are read, or some might still be on their way.
    ASSERT_TRUE(reader.WaitUntilDone());

    const auto messages = reader.Messages();
    // Stops the test here on a short list, since the loop below indexes three entries.
    ASSERT_EQ(messages.size(), 3u);
    for (UINT i = 0; i < 3; ++i) {
        EXPECT_EQ(messages[i].message, firstUserMessage + i);
        EXPECT_EQ(messages[i].wParam, i);
        EXPECT_EQ(messages[i].lParam, -static_cast<LPARAM>(i));
    }
    EXPECT_EQ(reader.lastResult, 0) << "WM_QUIT ends the loop with 0";
}

TEST(threadMessageQueues, APostToAThreadThatHasEndedFails) {
    DWORD threadId = 0;
    {
        // The inner scope destroys the reader before the final check, so its id is copied out
        // first.
        messageReader reader;
        threadId = reader.threadId;
        PostThreadMessageW(threadId, WM_QUIT, 0, 0);
    }
    // The queue goes once the routine has returned, a moment after it said so.
    EXPECT_TRUE(WaitUntil([&] { return !PostThreadMessageW(threadId, firstUserMessage, 0, 0); }));
}

TEST(threadMessageQueues, AThreadNotStartedByCreateThreadHasNoQueue) {
    MSG message;
    // -1 is distinct from the 0 that WM_QUIT gives, so a missing queue does not look like a normal
    // end.
    EXPECT_EQ(GetMessageW(&message), -1);
    EXPECT_FALSE(PostThreadMessageW(0, firstUserMessage, 0, 0));
}

struct comparison {
    const char* label;
    const WCHAR* a;
    const WCHAR* b;
    int sign;
};

void PrintTo(const comparison& c, std::ostream* out) { *out << c.label; }

class lstrcmpWTest : public ::testing::TestWithParam<comparison> {};

TEST_P(lstrcmpWTest, ComparesWholeNamesExactly) {
    const comparison& c = GetParam();
    const int result = lstrcmpW(c.a, c.b);
    // Reduces any result to -1, 0 or 1: -32 becomes 0 - 1 = -1, so the size of the difference is
    // free to vary.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
}

// Upper case sorts first because 'M' is 0x4D and 'm' is 0x6D. Null is a valid argument that sorts
// before even an empty name and equals another null.
INSTANTIATE_TEST_SUITE_P(Names, lstrcmpWTest,
                         ::testing::Values(comparison{"Same", u"Microphone", u"Microphone", 0},
                                           comparison{"UpperBeforeLower", u"Microphone", u"microphone", -1},
                                           comparison{"PrefixFirst", u"Micro", u"Microphone", -1},
                                           comparison{"LongerLast", u"Microphone", u"Micro", 1},
                                           // units compare unsigned
                                           comparison{"AccentAfterPlain", u"\u00e9", u"e", 1},
                                           comparison{"EmptyAfterNull", u"", nullptr, 1},
                                           comparison{"NullAndNull", nullptr, nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.label); });
}  // namespace
