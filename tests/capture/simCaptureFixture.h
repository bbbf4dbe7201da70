#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "capture/waveInDevice.h"
#include "platform/platformServices.h"
#include "platform/sim/simProcess.h"
#include "platform/sim/simWaveIn.h"
#include "tests/support/waitUntil.h"

// Installs a simulated sound card and process services that share one log,
// and checks after every test that no capture thread is left behind.
class simCaptureFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platformServices::InstallWaveIn(&sim);
        platformServices::InstallProcess(&process);
    }

    void TearDown() override {
        device.reset();
        // Unbounded: a capture thread still running would use the sim once it
        // is uninstalled. A thread that never ends hangs here, and ctest's
        // timeout reports it.
        while (process.ThreadsRunning() != 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        platformServices::InstallProcess(nullptr);
        platformServices::InstallWaveIn(nullptr);
    }

    // The sim's one wave-in device, "Microphone", and the engine's capture
    // device over it, in the capture format.
    void AddMicrophone() {
        sim.AddDevice(u"Microphone");
        WAVEINCAPSW caps{};
        caps.dwFormats = WAVE_FORMAT_4S16;
        device = std::make_unique<waveInDevice>(0, caps);
    }

    // The log reduced to the calls (notifications left out), each as its
    // name, which header for a header operation, and whether it failed
    // (refused or threw): "waveInAddBuffer hdr2 failed".
    std::vector<std::string> Calls(const waveInDevice& device) const {
        std::vector<std::string> calls;
        for (const std::string& entry : log.Entries()) {
            if (entry.rfind("MM_WIM_", 0) == 0) continue;
            const std::string name = entry.substr(0, entry.find(' '));
            std::string call = name;
            if (entry.find(simWaveIn::HeaderTag(&device.header1) + " ") != std::string::npos) call += " hdr1";
            if (entry.find(simWaveIn::HeaderTag(&device.header2) + " ") != std::string::npos) call += " hdr2";
            const auto arrow = entry.find(" -> ");
            if (arrow != std::string::npos && Failed(name, entry.substr(arrow + 4))) call += " failed";
            calls.push_back(call);
        }
        return calls;
    }

    static bool Failed(const std::string& name, const std::string& result) {
        if (result == "failed" || result == "null" || result == "threw") return true;
        return name.rfind("waveIn", 0) == 0 && name != "waveInGetNumDevs" && result.rfind('0', 0) != 0;
    }

    simCallLog log;
    simWaveIn sim{log};
    simProcess process{log};
    std::unique_ptr<waveInDevice> device;
};
