#include "platform/systemShortage.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>

namespace {

// The client library's shared memory pool, the largest single thing a
// connection maps.
constexpr std::size_t poolBytes = std::size_t{64} << 20;
// A socket, and the loop's wake-up pipe and event descriptor.
constexpr std::size_t descriptorsNeeded = 4;

int MappingRefused() {
    void* area = ::mmap(nullptr, poolBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (area == MAP_FAILED)
        return errno;
    ::munmap(area, poolBytes);
    return 0;
}

// A thread as the server's loop is made: the default stack.
int ThreadRefused() {
    pthread_t thread{};
    const int refused = ::pthread_create(&thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr);
    if (refused == 0)
        ::pthread_join(thread, nullptr);
    return refused;
}

int DescriptorsRefused() {
    std::array<int, descriptorsNeeded> opened{};
    opened.fill(-1);
    int refused = 0;
    for (int& descriptor : opened) {
        descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            refused = errno;
            break;
        }
    }
    for (const int descriptor : opened)
        if (descriptor >= 0)
            ::close(descriptor);
    return refused;
}

}  // namespace

std::optional<systemShortage> systemShortage::Now() {
    if (const int refused = MappingRefused(); refused == ENOMEM)
        return systemShortage{engineFault::outOfMemory, refused};
    // A thread refused for its stack comes back as EAGAIN.
    if (const int refused = ThreadRefused(); refused == EAGAIN || refused == ENOMEM)
        return systemShortage{engineFault::outOfMemory, ENOMEM};
    if (const int refused = DescriptorsRefused(); refused == EMFILE || refused == ENFILE)
        return systemShortage{engineFault::outOfDescriptors, refused};
    return std::nullopt;
}
