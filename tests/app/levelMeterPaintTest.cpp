// The level meter on screen paints only what a person could see change, and
// as few times as the event loop allows: its ten reads a second are the
// dialog's whole animation while it sits idle.
#include <QtTest>
#include <memory>

#include "app/dialog/CLevelMeterCtrl.h"
#include "paintCounter.h"

namespace {

peakLevels Levels(LONG left, LONG right) {
    const LONG values[] = {left, right};
    return peakLevels(values, 2);
}

}  // namespace

class levelMeterPaintTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // In a window, as in the dialog.
        window = std::make_unique<QWidget>();
        window->resize(240, 41);
        meter = new CLevelMeterCtrl(window.get());
        meter->setGeometry(10, 10, 220, 21);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        meter->ShowLevels(Levels(8000, 8000));
        Settle();
        counter = std::make_unique<paintCounter>(*meter);
    }

    void cleanup() {
        counter.reset();
        window.reset();
    }

    // The bars are about 200 pixels for 60 dB, so a third of a decibel is
    // less than a pixel and three decibels is several.
    void aReadPaintsOnlyWhenABarOrAMarkChanges_data() {
        QTest::addColumn<LONG>("left");
        QTest::addColumn<LONG>("right");
        QTest::addColumn<int>("paints");
        QTest::newRow("the same levels") << LONG(8000) << LONG(8000) << 0;
        QTest::newRow("less than a pixel") << LONG(8020) << LONG(7980) << 0;
        QTest::newRow("one bar moves") << LONG(8000) << LONG(5600) << 1;
        QTest::newRow("both bars move") << LONG(11300) << LONG(5600) << 1;
        QTest::newRow("a clip mark lights") << LONG(32767) << LONG(8000) << 1;
        QTest::newRow("silence") << LONG(0) << LONG(0) << 1;
    }

    void aReadPaintsOnlyWhenABarOrAMarkChanges() {
        QFETCH(LONG, left);
        QFETCH(LONG, right);
        QFETCH(int, paints);
        meter->ShowLevels(Levels(left, right));
        Settle();
        QCOMPARE(counter->paints, paints);
    }

    // Reads that come before the event loop turns are painted once, and the
    // paint shows the last of them.
    void readsBetweenTwoTurnsOfTheEventLoopArePaintedOnce() {
        for (LONG level : {1000, 4000, 16000, 2000})
            meter->ShowLevels(Levels(level, level));
        QCOMPARE(counter->paints, 0);
        Settle();
        QCOMPARE(counter->paints, 1);
        const QImage shown = meter->grab().toImage();
        meter->ShowLevels(Levels(2000, 2000));
        QCOMPARE(meter->grab().toImage(), shown);
    }

    // A bar that moves a little sends a little: what is painted is the
    // stretch between its two ends, not the whole bar.
    void aSmallMovePaintsOnlyItsStretch() {
        meter->ShowLevels(Levels(9000, 8000));
        Settle();
        QCOMPARE(counter->paints, 1);
        QVERIFY(!counter->painted.isEmpty());
        QVERIFY2(counter->painted.boundingRect().width() < meter->width() / 10,
                 qPrintable(QStringLiteral("painted %1 pixels wide").arg(counter->painted.boundingRect().width())));
        QVERIFY(counter->painted.boundingRect().bottom() < meter->height() / 2);
    }

    // However little each paint covers, what is on screen after it is the
    // meter drawn afresh: no end of a bar, no mark left behind.
    void whatIsShownIsTheWholePictureAfterEveryRead() {
        const std::vector<std::pair<LONG, LONG>> reads = {
            {16000, 2000}, {3000, 12000}, {32767, 500}, {20000, 20000}, {100, 32767},
            {0, 0}, {9000, 30000}, {30000, 9000}};
        for (const auto& [left, right] : reads) {
            meter->ShowLevels(Levels(left, right));
            Settle();
            QCOMPARE(Shown(), meter->grab().toImage());
        }
        const LONG one[] = {12000};
        meter->ShowLevels(peakLevels(one, 1));
        Settle();
        QCOMPARE(Shown(), meter->grab().toImage());
        meter->ShowLevels(Levels(4000, 24000));
        Settle();
        QCOMPARE(Shown(), meter->grab().toImage());
    }

private:
    // What the window shows: its backing store, which keeps each paint's
    // pixels over the ones before, where grab() paints the whole anew.
    QImage Shown() const {
        return window->screen()
            ->grabWindow(window->winId(), meter->x(), meter->y(), meter->width(), meter->height())
            .toImage()
            .convertToFormat(meter->grab().toImage().format());
    }

    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    CLevelMeterCtrl* meter = nullptr;
    std::unique_ptr<paintCounter> counter;
};

QTEST_MAIN(levelMeterPaintTest)
#include "levelMeterPaintTest.moc"
