// Records three seconds of a 1 kHz tone through the engine's MP3 writer into
// the file named by the first argument, the way the program does at Start.
// The install test copies this program into <prefix>/bin beside the installed
// sonavel, so the encoder binding looks for liblame_enc.so from the same
// place as the installed program, and nowhere in the build folder. The file
// is then judged by libmpg123 and mp3val, not by the encoder.
//
// Exit status 0: a clean MP3 of the right length; otherwise the reason is on
// standard error.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "encoding/mp3Writer.h"
#include "platform/engineError.h"
#include "tests/support/decodedSound.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/pcmSignal.h"

namespace {

constexpr double seconds = 3.0;

bool Record(const char* path) {
    const auto tone = pcmSignal::Tone(1000.0, 0.5, std::size_t(seconds * pcmSignal::sampleRate));
    const auto bytes = pcmSignal::Bytes(tone);
    try {
        mp3Writer writer(128, path, 44100);
        // In capture-sized runs: two seconds at most per call.
        for (std::size_t offset = 0; offset < bytes.size(); offset += 352800) {
            const std::size_t run = std::min<std::size_t>(352800, bytes.size() - offset);
            writer.Receive(bytes.data() + offset, std::uint32_t(run));
        }
    } catch (const engineError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
    return true;
}

bool Judge(const char* path) {
    const decodedSound sound = decodedSound::FromFile(path);
    if (!sound.ok) {
        std::fprintf(stderr, "libmpg123: %s\n", sound.error.c_str());
        return false;
    }
    if (sound.sampleRate != 44100 || std::fabs(sound.Seconds() - seconds) > 0.1) {
        std::fprintf(stderr, "decoded %ld Hz, %.3f s; wanted 44100 Hz, %.1f s\n",
                     sound.sampleRate, sound.Seconds(), seconds);
        return false;
    }
    const mp3valReport report = mp3valReport::Check(path);
    if (!report.Clean()) {
        std::fprintf(stderr, "mp3val:\n%s\n", report.output.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.mp3\n", argv[0]);
        return 2;
    }
    return Record(argv[1]) && Judge(argv[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
}
