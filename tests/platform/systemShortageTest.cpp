// What the process is short of, under the limits a shell sets (ulimit -v,
// ulimit -n): each case runs in a child of its own, so its limit binds
// nothing else.
#include "platform/systemShortage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

struct shortageCase {
    const char* label;
    int resource;  // the limit lowered, or -1 for none
    rlim_t limit;
    int expected;  // what the child tells, below
};

void PrintTo(const shortageCase& c, std::ostream* out) { *out << c.label; }

// The child's exit status: what it found.
enum found { nothing = 0, memory = 1, descriptors = 2, otherwise = 3 };

int Found() {
    const std::optional<systemShortage> shortage = systemShortage::Now();
    if (!shortage)
        return nothing;
    if (shortage->kind == engineFault::outOfMemory && shortage->error == ENOMEM)
        return memory;
    if (shortage->kind == engineFault::outOfDescriptors && shortage->error == EMFILE)
        return descriptors;
    return otherwise;
}

int FoundUnder(int resource, rlim_t limit) {
    const pid_t child = fork();
    if (child == 0) {
        rlimit lowered{};
        getrlimit(resource, &lowered);
        lowered.rlim_cur = limit;
        if (resource >= 0 && setrlimit(resource, &lowered) != 0)
            _exit(otherwise + 1);
        _exit(Found());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class systemShortageTest : public ::testing::TestWithParam<shortageCase> {};

TEST_P(systemShortageTest, TellsWhatTheProcessIsShortOf) {
    const shortageCase& c = GetParam();
    EXPECT_EQ(FoundUnder(c.resource, c.limit), c.expected);
}

// Address space of a few megabytes: no stack for a thread, no memory pool.
// Descriptors up to standard error only: none for a socket.
INSTANTIATE_TEST_SUITE_P(Limits, systemShortageTest,
                         ::testing::Values(shortageCase{"none", -1, 0, nothing},
                                           shortageCase{"addressSpace", RLIMIT_AS, rlim_t{4} << 20, memory},
                                           shortageCase{"descriptors", RLIMIT_NOFILE, 3, descriptors}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
