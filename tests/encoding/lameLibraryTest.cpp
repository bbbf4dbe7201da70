// The binding is process-wide and never unbinds, so every test here needs a
// process of its own; ctest runs each one separately.

#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <barrier>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "encoding/lameLibrary.h"
#include "encoding/mp3Writer.h"
#include "platform/engineError.h"
#include "tests/encoding/redirectingProcessService.h"
#include "tests/support/temporaryFolder.h"

namespace {

// Checks how lameLibrary::Load finds, binds and refuses the encoder library. Each test puts a
// redirectingProcessService in place before the first Load, then compares the error text, the
// entry-point pointers and the service's record of loads, frees and requested names. Load runs
// through LoadError or the mp3Writer constructor, so a refusal arrives as text that can be
// compared. The pointers are static and outlive a test, which is why the fixture lets one test per
// process run. The last tests cover the order in which places are searched.
std::string TestEncoder(const std::string& name) {
    return std::string(TEST_ENCODER_DIR) + "/lib" + name + ".so";
}

const std::string completeEncoder = TestEncoder("completeTestEncoder");

// The text Load raised, or "" when it bound.
std::string LoadError() {
    // Only engineError becomes text; an exception of another type passes through to the caller.
    try {
        lameLibrary::Load();
    } catch (const engineError& error) {
        return error.what();
    }
    return "";
}

bool StillLoaded(const std::string& path) {
    // RTLD_NOLOAD gives a handle only if the library is already in the process, and loads nothing.
    // A handle so obtained adds a reference, so the dlclose gives it back and leaves the count as
    // it was found.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}

bool AllSevenBound() {
    return lameLibrary::beInitStream && lameLibrary::beEncodeChunk && lameLibrary::beDeinitStream &&
           lameLibrary::beCloseStream && lameLibrary::beVersion && lameLibrary::beWriteVBRHeader &&
           lameLibrary::beWriteInfoTag;
}

class lameLibraryBinding : public testing::Test {
protected:
    void SetUp() override {
        // The static outlives each fixture object, so a second test in the same process is skipped
        // before its body could meet the first one's binding.
        static bool processUsed = false;
        if (processUsed) GTEST_SKIP() << "needs a process of its own; run it through ctest";
        processUsed = true;
    }
};

TEST_F(lameLibraryBinding, AMissingLibraryIsPickedUpOnceItIsThere) {
    temporaryFolder folder;
    const std::string placed = folder.Path("liblame_enc.so");
    // Nothing exists at this path until the copy below, so the first Load fails. The second must
    // try again and not repeat a remembered failure.
    redirectingProcessService process(placed);

    EXPECT_EQ(LoadError(), "Error loading lame_enc.DLL");
    EXPECT_EQ(lameLibrary::beInitStream, nullptr);

    std::filesystem::copy_file(completeEncoder, placed);
    EXPECT_EQ(LoadError(), "");
    EXPECT_TRUE(AllSevenBound());
}

TEST_F(lameLibraryBinding, AWriterThatCannotBindMakesNoFile) {
    temporaryFolder folder;
    redirectingProcessService process(folder.Path("absent.so"));
    const std::string path = folder.Path("take.mp3");

    // Starts empty, so a constructor that raises nothing fails the comparison below.
    std::string error;
    try {
        mp3Writer writer(128, path.c_str(), 44100);
    } catch (const engineError& raised) {
        error = raised.what();
    }
    EXPECT_EQ(error, "Error loading lame_enc.DLL");
    EXPECT_FALSE(std::filesystem::exists(path));
}

class lackingEntryPoint : public lameLibraryBinding,
                          public testing::WithParamInterface<std::string> {};

TEST_P(lackingEntryPoint, IsRefusedAndTheLibraryUnloaded) {
    const std::string incomplete = TestEncoder("encoderWithout_" + GetParam());
    redirectingProcessService process(incomplete);

    EXPECT_EQ(LoadError(), "Unable to get LAME interfaces");
    ASSERT_EQ(process.Loaded().size(), 1u);
    // Comparing the whole lists shows that the one handle loaded was also freed, and freed once.
    EXPECT_EQ(process.Freed(), process.Loaded());
    // Asks the dynamic loader itself, independently of what the service recorded.
    EXPECT_FALSE(StillLoaded(incomplete));

    // Still unbound: the next Load starts afresh and binds a complete library.
    process.RedirectTo(completeEncoder);
    EXPECT_EQ(LoadError(), "");
    EXPECT_TRUE(AllSevenBound());
}

// beWriteInfoTag is left out because a library without it is accepted, as the next test shows.
INSTANTIATE_TEST_SUITE_P(requiredEntryPoints, lackingEntryPoint,
                         testing::Values("beInitStream", "beEncodeChunk", "beDeinitStream",
                                         "beCloseStream", "beVersion", "beWriteVBRHeader"),
                         [](const auto& info) { return info.param; });

TEST_F(lameLibraryBinding, LackingOnlyTheInfoTagWriterStillBinds) {
    const std::string library = TestEncoder("encoderWithout_beWriteInfoTag");
    redirectingProcessService process(library);

    EXPECT_EQ(LoadError(), "");
    // This pointer can be null after a successful Load, unlike the six whose absence is refused.
    EXPECT_EQ(lameLibrary::beWriteInfoTag, nullptr);
    EXPECT_NE(lameLibrary::beWriteVBRHeader, nullptr);
    EXPECT_TRUE(process.Freed().empty());
    EXPECT_TRUE(StillLoaded(library));
}

TEST_F(lameLibraryBinding, ASecondLoadMakesNoLibraryCall) {
    redirectingProcessService process(completeEncoder);
    ASSERT_EQ(LoadError(), "");
    // Taken after the first Load, so the test does not depend on how many calls a binding needs.
    const int callsOfFirstLoad = process.LibraryCalls();

    EXPECT_EQ(LoadError(), "");
    EXPECT_EQ(process.LibraryCalls(), callsOfFirstLoad);
}

TEST_F(lameLibraryBinding, LoadsAtMostOnceWhenManyThreadsLoadTogether) {
    redirectingProcessService process(completeEncoder);
    constexpr int threadCount = 8;
    // Holds the threads until all eight have arrived, so that their Loads overlap as far as
    // possible.
    std::barrier start(threadCount);
    // Sized beforehand: each thread writes only its own element and the vector never reallocates
    // under them.
    std::vector<std::string> errors(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            errors[i] = LoadError();
        });
    // The joins must come before errors is read, as they order the threads' writes before the
    // checks.
    for (auto& thread : threads) thread.join();

    for (const auto& error : errors) EXPECT_EQ(error, "");
    EXPECT_EQ(process.Loaded().size(), 1u);
}

std::string BesideTheExecutable() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "liblame_enc.so").string();
}

std::string InPrivateLibraryFolder() {
    const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // For a test in /x/bin this gives /x/lib/sonavel/liblame_enc.so.
    return (bin.parent_path() / "lib" / "sonavel" / "liblame_enc.so").string();
}

TEST_F(lameLibraryBinding, TakesTheLibraryBesideTheExecutableFirst) {
    redirectingProcessService process("");  // names pass unchanged
    ASSERT_TRUE(std::filesystem::exists(BesideTheExecutable()))
        << "the build puts liblame_enc.so beside the tests";

    EXPECT_EQ(LoadError(), "");
    // A single name shows that the search stops at the first library that loads.
    EXPECT_EQ(process.RequestedNames(), std::vector<std::string>{BesideTheExecutable()});
    BE_VERSION version{};
    EXPECT_EQ(lameLibrary::beVersion(&version), BE_ERR_SUCCESSFUL);
    EXPECT_EQ(version.byDLLMajorVersion, 1) << "not the encoder library of the build";
}

TEST_F(lameLibraryBinding, ThenAsksTheSystemSearchByBareName) {
    redirectingProcessService process("");
    process.UseSystemSearchOnly();

    // The system's search does not know the build folder.
    EXPECT_EQ(LoadError(), "Error loading lame_enc.DLL");
    // The list is in the order of the attempts: both full paths come before the bare name.
    EXPECT_EQ(process.RequestedNames(),
              (std::vector<std::string>{BesideTheExecutable(), InPrivateLibraryFolder(),
                                        "liblame_enc.so"}));
}

TEST_F(lameLibraryBinding, NeverTakesTheLibraryFromTheCurrentDirectory) {
    temporaryFolder folder;
    // This copy would bind if it were found, so the error below shows that the current directory
    // is not searched.
    std::filesystem::copy_file(completeEncoder, folder.Path("liblame_enc.so"));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    redirectingProcessService process("");
    process.UseSystemSearchOnly();

    const std::string error = LoadError();
    // Restored before the checks and before the temporary folder goes, so the process is not left
    // in a removed directory.
    std::filesystem::current_path(previous);
    EXPECT_EQ(error, "Error loading lame_enc.DLL");
    EXPECT_EQ(lameLibrary::beInitStream, nullptr);
}

}  // namespace
