// One take played to its end through the Takes window's player and the
// sound server's default output, as the window plays it; reports the
// process's CPU time (user + system) over the playback. Run by
// bench/app/playbackCpu.sh beside mpg123 playing the same file.
//
//   bin/takePlaybackBench FILE
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

#include "app/takes/takePlayer.h"
#include "platform/platformServices.h"
#include "platform/pulse/pulsePlayback.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: takePlaybackBench FILE\n");
        return 2;
    }
    pulsePlayback output;
    platformServices::InstallPlayback(&output);
    takePlayer player;
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QString why;
    if (!player.Play(QString::fromLocal8Bit(argv[1]), &why)) {
        std::fprintf(stderr, "cannot play: %s\n", qPrintable(why));
        return 1;
    }
    int status = 0;
    QObject::connect(&player, &takePlayer::ended, [&](const QString& failure) {
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "playback failed: %s\n", qPrintable(failure));
            status = 1;
        }
        application.quit();
    });
    application.exec();
    const double cpu = CpuSeconds() - cpuBefore;
    const double seconds = double(wall.elapsed()) / 1000;
    std::printf("played %.1f s, CPU %.3f s (%.2f %% of one core)\n", seconds, cpu, 100 * cpu / seconds);
    platformServices::InstallPlayback(nullptr);
    return status;
}
