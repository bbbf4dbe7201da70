/*
 * Connects each test to the server through one backend, and treats a device's identifier as its
 * place in a fresh enumeration. A loadedModule ties a server module to a scope, whether or not the
 * test unloads it early.
 */
#include "pulseServerFixture.h"

#include <chrono>

#include "pulseTestServer.h"

void pulseServerFixture::SetUp() {
    backend = pulseBackend::Connect(std::chrono::seconds(5));
    ASSERT_TRUE(backend) << "no server at PULSE_SERVER";
    backend->Install();
}

void pulseServerFixture::TearDown() { backend.reset(); }

std::vector<std::u16string> pulseServerFixture::DeviceNames() {
    std::vector<std::u16string> names;
    const UINT count = waveInGetNumDevs();
    for (UINT id = 0; id < count; ++id) {
        WAVEINCAPSW caps{};
        EXPECT_EQ(waveInGetDevCapsW(id, &caps, WAVEINCAPSW_SIZE), MMSYSERR_NOERROR);
        names.emplace_back(caps.szPname);
    }
    return names;
}

UINT pulseServerFixture::DeviceNamed(const std::u16string& name) {
    const auto names = DeviceNames();
    for (UINT id = 0; id < names.size(); ++id)
        if (names[id] == name) return id;
    ADD_FAILURE() << "no device of that name";
    // ADD_FAILURE does not stop the caller, so it still gets an identifier to go on with.
    return 0xFFFF;
}

loadedModule::loadedModule(const std::vector<std::string>& arguments)
    : index_(pulseTestServer::LoadModule(arguments)) {}

loadedModule::~loadedModule() {
    try {
        // A destructor is noexcept, so an exception leaving it would end the whole test program;
        // it becomes a test failure instead.
        if (loaded_) pulseTestServer::UnloadModule(index_);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

void loadedModule::Unload() {
    pulseTestServer::UnloadModule(index_);
    loaded_ = false;
}
