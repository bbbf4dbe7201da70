// Opening the Takes window over a full index: the time from the window's
// making until its list has been painted, with 1,000 takes in the index
// (half of them with files, half missing) unless told. Runs offscreen unless
// a display is given; each of the runs makes a fresh window.
//
//   bin/takesWindowBench [takes] [runs]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/takes/takesWindow.h"

namespace {

// Notes the first paint of the list's rows.
class paintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

void FillIndex(const takeIndex& index, const QString& folder, int count) {
    index.Change([&](std::vector<takeIndex::entry>& takes) {
        const QDateTime first(QDate(2026, 1, 1), QTime(9, 0));
        for (int i = 0; i < count; ++i) {
            takeIndex::entry take;
            take.path = QStringLiteral("%1/lecture %2.mp3").arg(folder).arg(i);
            take.started = first.addSecs(qint64(i) * 3600);
            take.seconds = 2700 + i;
            take.bytes = take.seconds * 16000;
            take.device = QStringLiteral("USB Interface");
            take.line = QStringLiteral("Input 1");
            take.gaps = i % 7 == 0 ? 1 : 0;
            take.clippedMs = i % 11 == 0 ? 300 : 0;
            if (i % 2 == 0)
                QFile(take.path).open(QIODevice::WriteOnly);
            takes.push_back(take);
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    QTemporaryDir folder;
    const takeIndex index(folder.path() + "/data/takes.json");
    FillIndex(index, folder.path(), count);

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        takesWindow window(index);
        paintWatch watch;
        window.List().viewport()->installEventFilter(&watch);
        window.show();
        while (!watch.painted)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (window.List().topLevelItemCount() != count) {
            std::fprintf(stderr, "listed %d takes of %d\n", window.List().topLevelItemCount(), count);
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("%d takes, %s: to a painted list median %.1f ms, min %.1f ms, max %.1f ms (%d runs)\n", count,
                qPrintable(QApplication::platformName()), times[times.size() / 2], times.front(), times.back(),
                runs);
    return 0;
}
