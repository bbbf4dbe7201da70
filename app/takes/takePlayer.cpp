#include "app/takes/takePlayer.h"

#include <mpg123.h>

#include <QFile>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/platformServices.h"

namespace {

// How often the window learns where playback has got to: the seek bar moves
// smoothly, and the event loop is woken rarely.
constexpr int followMs = 100;
// What one write hands the output: about 90 ms at 44100 Hz, so a pause or a
// seek waits for at most that long before the thread sees it, and the
// thread wakes about ten times a second.
constexpr std::size_t chunkFrames = 4096;

struct decoderDeleter {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using decoderHandle = std::unique_ptr<mpg123_handle, decoderDeleter>;

decoderHandle OpenDecoder(const QString& path, long& rate, int& channels, QString& why) {
    int error = MPG123_OK;
    decoderHandle decoder(mpg123_new(nullptr, &error));
    if (!decoder) {
        why = QString::fromUtf8(mpg123_plain_strerror(error));
        return nullptr;
    }
    // Whatever the file holds comes out as 16-bit samples at its own rate.
    mpg123_param(decoder.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(decoder.get());
    for (const long each : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(decoder.get(), each, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    int encoding = 0;
    if (mpg123_open(decoder.get(), QFile::encodeName(path).constData()) != MPG123_OK ||
        mpg123_getformat(decoder.get(), &rate, &channels, &encoding) != MPG123_OK) {
        why = QString::fromUtf8(mpg123_strerror(decoder.get()));
        return nullptr;
    }
    // Our takes carry no frame count, and a length guessed from the file's
    // size would count the tag's room as sound: the frames are counted
    // (without decoding), which also gives seeks an exact index.
    mpg123_scan(decoder.get());
    return decoder;
}

}  // namespace

// The decoding thread and what the event loop asks of it, under one lock.
class takePlayer::worker {
public:
    worker(decoderHandle decoder, std::unique_ptr<IPlaybackStream> output, long rate, int channels)
        : decoder(std::move(decoder)), output(std::move(output)), rate(rate), channels(channels),
          // Unknown (no frame count in the file, none estimated) stays 0.
          length(std::max(0.0, double(mpg123_length(this->decoder.get())) / double(rate))),
          thread([this] { Run(); }) {}

    ~worker() {
        {
            std::lock_guard hold(lock);
            quit = true;
        }
        changed.notify_all();
        thread.join();
    }

    void SetPaused(bool now) {
        {
            std::lock_guard hold(lock);
            paused = now;
        }
        changed.notify_all();
    }

    void Seek(double seconds) {
        {
            std::lock_guard hold(lock);
            seekTo = std::max(0.0, std::min(seconds, length));
            heard = *seekTo;
        }
        changed.notify_all();
    }

    bool Paused() const {
        std::lock_guard hold(lock);
        return paused;
    }

    double Heard() const { return heard; }
    double Length() const { return length; }
    // The end was reached or the output failed.
    bool Done() const { return done; }
    std::string Why() const {
        std::lock_guard hold(lock);
        return why;
    }

private:
    // Waits out a pause, carrying out the seeks asked meanwhile; false when
    // asked to end.
    bool NextStep() {
        std::unique_lock hold(lock);
        for (;;) {
            if (paused)
                output->Discard();
            changed.wait(hold, [this] { return quit || !paused || seekTo; });
            if (quit)
                return false;
            if (seekTo) {
                mpg123_seek(decoder.get(), off_t(*seekTo * double(rate)), SEEK_SET);
                seekTo.reset();
                output->Discard();
            }
            if (!paused)
                return true;
        }
    }

    void Run() {
        std::vector<std::int16_t> samples(chunkFrames * std::size_t(channels));
        while (NextStep()) {
            std::size_t bytes = 0;
            const int result = mpg123_read(decoder.get(), samples.data(), samples.size() * sizeof(std::int16_t), &bytes);
            const std::size_t frames = bytes / sizeof(std::int16_t) / std::size_t(channels);
            std::string failure;
            if (frames > 0 && !output->Write(samples.data(), frames, failure)) {
                End(failure);
                return;
            }
            heard = double(mpg123_tell(decoder.get())) / double(rate);
            if (result == MPG123_DONE || (result != MPG123_OK && result != MPG123_NEW_FORMAT && frames == 0)) {
                output->Finish();
                End({});
                return;
            }
        }
    }

    void End(std::string failure) {
        {
            std::lock_guard hold(lock);
            why = std::move(failure);
        }
        done = true;
    }

    decoderHandle decoder;
    std::unique_ptr<IPlaybackStream> output;
    const long rate;
    const int channels;
    const double length;
    mutable std::mutex lock;
    std::condition_variable changed;
    bool paused = false;
    bool quit = false;
    std::optional<double> seekTo;
    std::string why;
    // Read by the event loop without the lock.
    std::atomic<double> heard{0};
    std::atomic<bool> done{false};
    std::thread thread;
};

takePlayer::takePlayer(QObject* parent) : QObject(parent) {
    follower.setInterval(followMs);
    connect(&follower, &QTimer::timeout, this, &takePlayer::Follow);
}

takePlayer::~takePlayer() = default;

bool takePlayer::Play(const QString& file, QString* why) {
    Stop();
    long rate = 0;
    int channels = 0;
    QString problem;
    decoderHandle decoder = OpenDecoder(file, rate, channels, problem);
    std::string failure;
    std::unique_ptr<IPlaybackStream> output =
        decoder ? platformServices::Playback().Open(int(rate), channels, failure) : nullptr;
    if (decoder && !output)
        problem = QString::fromStdString(failure);
    if (!output) {
        if (why)
            *why = problem;
        return false;
    }
    path = file;
    running = std::make_unique<worker>(std::move(decoder), std::move(output), rate, channels);
    follower.start();
    return true;
}

void takePlayer::Pause() {
    if (running)
        running->SetPaused(true);
}

void takePlayer::Resume() {
    if (running)
        running->SetPaused(false);
}

void takePlayer::Seek(double seconds) {
    if (running)
        running->Seek(seconds);
}

void takePlayer::Stop() {
    follower.stop();
    running.reset();
    path.clear();
}

bool takePlayer::Active() const { return running != nullptr; }
bool takePlayer::Paused() const { return running && running->Paused(); }
double takePlayer::Position() const { return running ? running->Heard() : 0; }
double takePlayer::Length() const { return running ? running->Length() : 0; }

void takePlayer::Follow() {
    if (!running)
        return;
    emit positionChanged(running->Heard());
    if (!running->Done())
        return;
    const QString why = QString::fromStdString(running->Why());
    Stop();
    emit ended(why);
}
