#include "processing/soundCleaner.h"

#include <webrtc/common.h>
#include <webrtc/modules/audio_processing/include/audio_processing.h>

namespace {
const webrtc::StreamConfig monoStream(soundCleaner::sampleRate, 1);

// Our two sides are on one time line, so the library is not told a device
// delay: it finds the room's echo delay itself, and the extended filter
// covers a long room and a loopback of tens of milliseconds.
webrtc::AudioProcessing* MakeProcessing() {
    webrtc::Config config;
    config.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
    config.Set<webrtc::DelayAgnostic>(new webrtc::DelayAgnostic(true));
    return webrtc::AudioProcessing::Create(config);
}
}  // namespace

soundCleaner::soundCleaner(std::uint32_t channels) : channels_(channels), processing_(MakeProcessing()) {}

soundCleaner::~soundCleaner() = default;

bool soundCleaner::Choose(soundCleaning cleaning) {
    cleaning_ = cleaning;
    const webrtc::StreamConfig microphone(sampleRate, static_cast<int>(channels_));
    const webrtc::ProcessingConfig streams{{microphone, microphone, monoStream, monoStream}};
    if (processing_->Initialize(streams) != webrtc::AudioProcessing::kNoError) return false;
    webrtc::EchoCancellation& echo = *processing_->echo_cancellation();
    webrtc::NoiseSuppression& noise = *processing_->noise_suppression();
    return echo.Enable(cleaning.echoCancel) == 0 &&
           echo.set_suppression_level(webrtc::EchoCancellation::kLowSuppression) == 0 &&
           noise.Enable(cleaning.noiseReduction) == 0 &&
           noise.set_level(webrtc::NoiseSuppression::kHigh) == 0;
}

// Measured by correlating what goes in with what comes out: the echo
// canceller's blocks hold back 8 ms, the noise suppressor's overlapping
// windows 7 ms, and the two together, in the library's bands, 14 ms.
std::uint32_t soundCleaner::DelaySamples() const {
    if (cleaning_.echoCancel && cleaning_.noiseReduction) return longestDelaySamples;
    if (cleaning_.echoCancel) return 384;
    if (cleaning_.noiseReduction) return 336;
    return 0;
}

void soundCleaner::Process(float* microphone, const float* speakers) { Process(&microphone, speakers); }

void soundCleaner::Process(float* const* microphone, const float* speakers) {
    if (cleaning_.echoCancel) {
        float* reference = reference_.data();
        processing_->ProcessReverseStream(&speakers, monoStream, monoStream, &reference);
        processing_->set_stream_delay_ms(0);
    }
    const webrtc::StreamConfig stream(sampleRate, static_cast<int>(channels_));
    processing_->ProcessStream(microphone, stream, stream, microphone);
}
