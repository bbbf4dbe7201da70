#include "lame_enc/lameStream.h"

#include <array>
#include <climits>
#include <cstdlib>

namespace {

// libmp3lame fills some shared tables the first time a stream is set up, so
// streams are created one at a time even when several threads open them.
std::mutex& CreationLock() {
    static std::mutex creation;
    return creation;
}

// The frame bit rates each MPEG version allows for layer III, in kbit/s.
constexpr std::array<int, 14> mpeg1BitRates{32, 40, 48, 56, 64, 80, 96,
                                            112, 128, 160, 192, 224, 256, 320};
constexpr std::array<int, 14> mpeg2BitRates{8, 16, 24, 32, 40, 48, 56,
                                            64, 80, 96, 112, 128, 144, 160};

bool IsMpeg1Rate(int rate) { return rate == 32000 || rate == 44100 || rate == 48000; }

bool IsMpeg2Rate(int rate) {
    return rate == 16000 || rate == 22050 || rate == 24000 ||  // MPEG-2
           rate == 8000 || rate == 11025 || rate == 12000;     // MPEG-2.5
}

// What lame.h gives as the worst case of lame_encode_buffer's output.
std::int64_t WorstCaseBytes(std::int64_t frames) { return frames * 5 / 4 + 7200; }

}  // namespace

BE_ERR lameStream::Open(const BE_CONFIG& config, std::unique_ptr<lameStream>& stream) {
    stream.reset();
    if (BE_ERR refused = CheckRecord(config)) return refused;

    std::lock_guard<std::mutex> creating(CreationLock());
    lame_t flags = lame_init();
    if (!flags) return BE_ERR_NO_MEMORY;
    if (BE_ERR refused = Configure(flags, config)) {
        lame_close(flags);
        return refused;
    }
    stream.reset(new lameStream(flags, lame_get_num_channels(flags)));
    return BE_ERR_SUCCESSFUL;
}

lameStream::lameStream(lame_t flags, int channels) : flags(flags), channels(channels) {}

lameStream::~lameStream() { lame_close(flags); }

BE_ERR lameStream::CheckRecord(const BE_CONFIG& config) {
    if (config.dwConfig != BE_CONFIG_LAME || config.dwStructVersion != BE_CONFIG_STRUCT_VERSION ||
        config.dwStructSize != sizeof(BE_CONFIG))
        return BE_ERR_INVALID_FORMAT;
    if (config.nMode < BE_MP3_MODE_STEREO || config.nMode > BE_MP3_MODE_MONO)
        return BE_ERR_INVALID_FORMAT_PARAMETERS;
    // 0 would let libmp3lame assume a rate of its own for the input.
    if (config.dwSampleRate == 0 || config.dwSampleRate > INT_MAX)
        return BE_ERR_INVALID_FORMAT_PARAMETERS;
    const int output = OutputRate(config);
    if (!IsMpeg1Rate(output) && !IsMpeg2Rate(output)) return BE_ERR_INVALID_FORMAT_PARAMETERS;
    return BE_ERR_SUCCESSFUL;
}

int lameStream::OutputRate(const BE_CONFIG& config) {
    const std::uint32_t rate = config.dwReSampleRate ? config.dwReSampleRate : config.dwSampleRate;
    return rate > INT_MAX ? 0 : static_cast<int>(rate);
}

// The output rate decides the MPEG version; a bit rate that version lacks
// becomes the nearest one it has (the lower one on a tie).
int lameStream::NearestLegalBitRate(int outputRate, std::uint32_t requested) {
    const auto& legal = IsMpeg1Rate(outputRate) ? mpeg1BitRates : mpeg2BitRates;
    const std::int64_t wanted = requested;
    int nearest = legal.front();
    for (int rate : legal)
        if (std::llabs(rate - wanted) < std::llabs(nearest - wanted)) nearest = rate;
    return nearest;
}

BE_ERR lameStream::Configure(lame_t flags, const BE_CONFIG& config) {
    const int inputRate = static_cast<int>(config.dwSampleRate);
    const int outputRate = OutputRate(config);
    lame_set_in_samplerate(flags, inputRate);
    lame_set_out_samplerate(flags, outputRate);
    lame_set_num_channels(flags, config.nMode == BE_MP3_MODE_MONO ? 1 : 2);
    lame_set_mode(flags, static_cast<MPEG_mode>(config.nMode));
    lame_set_VBR(flags, vbr_off);
    lame_set_brate(flags, NearestLegalBitRate(outputRate, config.dwBitrate));
    lame_set_extension(flags, config.bPrivate ? 1 : 0);
    lame_set_copyright(flags, config.bCopyright ? 1 : 0);
    lame_set_original(flags, config.bOriginal ? 1 : 0);
    lame_set_error_protection(flags, config.bCRC ? 1 : 0);
    lame_set_disable_reservoir(flags, config.bNoRes ? 1 : 0);
    lame_set_strict_ISO(flags, config.bStrictIso ? 1 : 0);
    // The library writes no tag frame and no ID3 tag: the caller's file holds
    // exactly the audio frames.
    lame_set_bWriteVbrTag(flags, 0);
    lame_set_write_id3tag_automatic(flags, 0);
    if (lame_init_params(flags) < 0) return BE_ERR_INVALID_FORMAT_PARAMETERS;
    // libmp3lame quietly replaces rates it does not take; that is a refusal.
    if (lame_get_in_samplerate(flags) != inputRate || lame_get_out_samplerate(flags) != outputRate)
        return BE_ERR_INVALID_FORMAT_PARAMETERS;
    return BE_ERR_SUCCESSFUL;
}

std::uint32_t lameStream::SamplesPerChunk() const {
    return static_cast<std::uint32_t>(lame_get_framesize(flags) * channels);
}

std::uint32_t lameStream::OutputSize() const {
    return static_cast<std::uint32_t>(WorstCaseBytes(lame_get_framesize(flags)));
}

BE_ERR lameStream::Encode(std::uint32_t sampleCount, const std::int16_t* samples,
                          std::uint8_t* output, std::uint32_t* outputBytes) {
    if (!outputBytes) return BE_ERR_NULL_ARGUMENT;
    *outputBytes = 0;
    std::lock_guard<std::mutex> guard(lock);
    if (flushed) return BE_ERR_STREAM_FINISHED;
    const std::int64_t frames = sampleCount / channels;
    if (frames == 0) return BE_ERR_SUCCESSFUL;
    if (!samples || !output) return BE_ERR_NULL_ARGUMENT;
    const std::int64_t room = WorstCaseBytes(frames);
    if (room > INT_MAX) return BE_ERR_BUFFER_TOO_SMALL;

    // libmp3lame copies the samples into buffers of its own; it does not
    // write to them despite the non-const parameter.
    auto* pcm = const_cast<short*>(reinterpret_cast<const short*>(samples));
    const int produced =
        channels == 2 ? lame_encode_buffer_interleaved(flags, pcm, static_cast<int>(frames), output,
                                                       static_cast<int>(room))
                      : lame_encode_buffer(flags, pcm, pcm, static_cast<int>(frames), output,
                                           static_cast<int>(room));
    if (produced < 0) return BE_ERR_ENCODING_FAILED;
    anySampleEncoded = true;
    *outputBytes = static_cast<std::uint32_t>(produced);
    return BE_ERR_SUCCESSFUL;
}

BE_ERR lameStream::Flush(std::uint8_t* output, std::uint32_t* outputBytes) {
    if (!outputBytes) return BE_ERR_NULL_ARGUMENT;
    *outputBytes = 0;
    std::lock_guard<std::mutex> guard(lock);
    // Flushing a stream that never saw a sample would invent frames of silence.
    if (flushed || !anySampleEncoded) {
        flushed = true;
        return BE_ERR_SUCCESSFUL;
    }
    if (!output) return BE_ERR_NULL_ARGUMENT;
    flushed = true;
    const int produced = lame_encode_flush(flags, output, static_cast<int>(OutputSize()));
    if (produced < 0) return BE_ERR_ENCODING_FAILED;
    *outputBytes = static_cast<std::uint32_t>(produced);
    return BE_ERR_SUCCESSFUL;
}
