#include "processing/soundCleaner.h"

#include <webrtc/common.h>
#include <webrtc/modules/audio_processing/include/audio_processing.h>

namespace {
const webrtc::StreamConfig reference(soundCleaner::captureRate, 1);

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

soundCleaner::soundCleaner(std::uint32_t sampleRate, std::uint32_t channels)
    : sampleRate_(sampleRate), channels_(channels), processing_(MakeProcessing()) {}

soundCleaner::~soundCleaner() = default;

bool soundCleaner::Choose(soundCleaning cleaning) {
    cleaning_ = cleaning;
    const webrtc::StreamConfig microphone(sampleRate_, channels_);
    const webrtc::ProcessingConfig streams{{microphone, microphone, reference, reference}};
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
// windows 7 ms, and the two together, in the library's bands, 14 ms; at
// the capture rate its resamplers 0.7 ms more.
std::uint32_t soundCleaner::DelaySamples() const {
    const bool own = sampleRate_ == ownRate;
    if (cleaning_.echoCancel && cleaning_.noiseReduction) return own ? longestDelaySamples : 647;
    if (cleaning_.echoCancel) return own ? 384 : 383;
    if (cleaning_.noiseReduction) return own ? 336 : 339;
    return 0;
}

void soundCleaner::Process(float* microphone, const float* speakers) { Process(&microphone, speakers); }

void soundCleaner::Process(float* const* microphone, const float* speakers) {
    // Analysed only: what the library would make of the reference is
    // heard by nobody, and making it costs a resampling back.
    if (cleaning_.echoCancel) {
        processing_->AnalyzeReverseStream(&speakers, referenceSamples, captureRate, webrtc::AudioProcessing::kMono);
        processing_->set_stream_delay_ms(0);
    }
    const webrtc::StreamConfig stream(sampleRate_, channels_);
    processing_->ProcessStream(microphone, stream, stream, microphone);
}
