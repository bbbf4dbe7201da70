// The sim's peak meter: what its microphone plays, since the previous read,
// with or without a capture running.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/captureFormat.h"
#include "platform/mixer.h"
#include "platform/platformServices.h"
#include "platform/sim/simMixer.h"
#include "platform/sim/simWaveIn.h"
#include "platform/waveIn.h"
#include "tests/support/waitUntil.h"

namespace {

// Reads a simulated peak meter through mixerGetControlDetailsW while a simWaveIn plays known
// sources. The fixture gives mixer 1 a meter on its destination and ties the mixer to the wave-in
// sim, so the meter hears wave-in device 1. Tests set a source, advance the manual clock by a
// number of frames and read; a successful read reports the peak per channel since the previous one
// and starts afresh. The remaining cases cover refused reads, a removed device, the real clock and
// a meter with no microphone behind it.
class simMeter : public ::testing::Test {
protected:
    void SetUp() override {
        waveIn.SetClock(simClock::Manual);
        waveIn.AddDevice(u"Microphone");
        waveIn.AddDevice(u"Line In");
        mixer.AddMixer(1).Destination().PeakMeterControl();
        // Without this link the meter returns preset values, as the last test shows.
        mixer.HearFrom(&waveIn);
        platformServices::InstallWaveIn(&waveIn);
        platformServices::InstallMixer(&mixer);
        ASSERT_EQ(mixerOpen(&handle, 1, 0, 0, MIXER_OBJECTF_WAVEIN), MMSYSERR_NOERROR);
        meterId = mixer.Mixer(1).Destination().Control(MIXERCONTROL_CONTROLTYPE_PEAKMETER).Id();
    }
    void TearDown() override {
        mixerClose(handle);
        platformServices::InstallWaveIn(nullptr);
        platformServices::InstallMixer(nullptr);
    }

    // Returns the code for the caller to judge. There is room for two entries, so a channel count
    // of 3 is only for a request that must be refused. The entries start at zero and peaks is
    // overwritten whatever the result.
    MMRESULT Read(std::array<LONG, 2>& peaks, DWORD channels = 2) {
        MIXERCONTROLDETAILS_SIGNED values[2]{};
        MIXERCONTROLDETAILS details{MIXERCONTROLDETAILS_SIZE, meterId, channels, 0,
                                    sizeof(MIXERCONTROLDETAILS_SIGNED), values};
        const MMRESULT result = mixerGetControlDetailsW(handle, &details, MIXER_GETCONTROLDETAILSF_VALUE);
        peaks = {values[0].lValue, values[1].lValue};
        return result;
    }
    std::array<LONG, 2> Read() {
        std::array<LONG, 2> peaks{};
        EXPECT_EQ(Read(peaks), MMSYSERR_NOERROR);
        return peaks;
    }

    simWaveIn waveIn;
    simMixer mixer;
    HMIXER handle = nullptr;
    DWORD meterId = 0;
};

TEST_F(simMeter, HearsTheSourceOfItsOwnDeviceSinceThePreviousRead) {
    waveIn.SetSource(0, simSource::Tone(1000, 1.0));
    waveIn.SetSource(1, simSource::Tone(1000, 0.25));
    // 4410 frames are a tenth of a second at 44100 Hz, 100 whole periods of the tone, so its peak
    // is certain to be played. A quarter of full scale is about 8192.
    waveIn.Advance(4410);
    const std::array<LONG, 2> first = Read();
    const std::array<LONG, 2> second = Read();

    EXPECT_NEAR(first[0], 8192, 2) << "device 1's tone, not device 0's";
    EXPECT_NEAR(first[1], 8192, 2);
    EXPECT_EQ(second, (std::array<LONG, 2>{0, 0})) << "nothing played since";
}

TEST_F(simMeter, APeakOfMinusFullScaleReadsAsFullScale) {
    const std::string path = ::testing::TempDir() + "sim-meter-extremes.wav";
    {
        const unsigned char wav[] = {'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E',
                                     'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0,       // PCM, stereo
                                     0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0,  // 44100 Hz, 16-bit
                                     'd', 'a', 't', 'a', 8, 0, 0, 0,
                                     0x00, 0x80, 0x10, 0x00,   // -32768, 16
                                     0x01, 0x00, 0xF0, 0xFF};  // 1, -16
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Wav reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav), sizeof wav);
    }
    waveIn.SetSource(1, simSource::Wav(path));
    waveIn.Advance(100);

    // Left holds -32768 and 1. The magnitude 32768 is one more than a 16-bit sample can hold, so
    // it must read as 32767. Right holds 16 and -16, which gives 16.
    EXPECT_EQ(Read(), (std::array<LONG, 2>{32767, 16}));
    std::remove(path.c_str());
}

TEST_F(simMeter, HearsWhileACaptureRunsOnTheSameDevice) {
    waveIn.SetSource(1, simSource::Tone(500, 0.5));
    // Room for 4410 frames of 4 bytes. The 2205 played below fill half, so the buffer is still
    // queued at the end and needs the reset before the close.
    std::vector<char> data(17640);
    WAVEHDR header{data.data(), static_cast<DWORD>(data.size())};
    HWAVEIN capture = nullptr;
    const WAVEFORMATEX format = captureFormat::Record();
    ASSERT_EQ(waveInOpen(&capture, 1, &format, 0, 0, 0), MMSYSERR_NOERROR);
    waveInPrepareHeader(capture, &header, WAVEHDR_SIZE);
    waveInAddBuffer(capture, &header, WAVEHDR_SIZE);
    waveInStart(capture);
    waveIn.Advance(2205);

    EXPECT_NEAR(Read()[0], 16384, 2);
    EXPECT_EQ(header.dwBytesRecorded, 2205u * 4) << "the capture got its frames all the same";
    waveInReset(capture);
    waveInClose(capture);
}

TEST_F(simMeter, OnTheRealClockHearsAsTimePasses) {
    waveIn.SetSource(1, simSource::Tone(1000, 0.5));
    waveIn.SetClock(simClock::Real);
    // Each poll uses up what it heard, and a very short interval may miss the crest of the wave.
    // Polling goes on until one read comes near the peak of 16384.
    EXPECT_TRUE(WaitUntil([&] { return Read()[0] > 16000; }));
}

TEST_F(simMeter, ARefusedReadTakesNothingFromTheNextOne) {
    waveIn.SetSource(1, simSource::Tone(1000, 0.5));
    waveIn.Advance(4410);
    std::array<LONG, 2> peaks{};
    // The refusal must leave the 4410 frames unread. Had it cleared the meter, the next read would
    // give 0, as no time passes in between.
    ASSERT_EQ(Read(peaks, 3), MMSYSERR_INVALPARAM);
    EXPECT_NEAR(Read()[0], 16384, 2);
}

TEST_F(simMeter, AMeterOfADeviceNoLongerListedFailsToRead) {
    waveIn.RemoveDevice(1);
    std::array<LONG, 2> peaks{};
    EXPECT_EQ(Read(peaks), MMSYSERR_NODRIVER);
}

TEST_F(simMeter, WithoutAMicrophoneItReadsTheValuesATestSet) {
    mixer.HearFrom(nullptr);
    mixer.Mixer(1).Destination().Control(MIXERCONTROL_CONTROLTYPE_PEAKMETER).SetValues({123, 32767});
    EXPECT_EQ(Read(), (std::array<LONG, 2>{123, 32767}));
    // Preset values are not used up by reading, unlike peaks that were heard.
    EXPECT_EQ(Read(), (std::array<LONG, 2>{123, 32767}));
}

}  // namespace
