#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pulse/pulseBackend.h"
#include "platform/waveIn.h"
#include "tests/support/captureBuffer.h"

// Tests against the private server: the backend connected to it and
// installed for the test's duration.
class pulseServerFixture : public ::testing::Test {
public:
    // Enumerates afresh and returns the identifier of the device of that name
    // (fails the test when there is none).
    static UINT DeviceNamed(const std::u16string& name);
    static std::vector<std::u16string> DeviceNames();

protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<pulseBackend> backend;
};

// A module of the private server, unloaded when the object goes (unless the
// test has unloaded it already).
class loadedModule {
public:
    explicit loadedModule(const std::vector<std::string>& arguments);
    ~loadedModule();
    void Unload();

private:
    unsigned index_;
    bool loaded_ = true;
};

inline const WAVEFORMATEX captureFormat{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
