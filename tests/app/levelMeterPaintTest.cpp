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
        meter = std::make_unique<CLevelMeterCtrl>();
        meter->resize(220, 21);
        meter->show();
        QVERIFY(QTest::qWaitForWindowExposed(meter.get()));
        meter->ShowLevels(Levels(8000, 8000));
        Settle();
        counter = std::make_unique<paintCounter>(*meter);
    }

    void cleanup() {
        counter.reset();
        meter.reset();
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

private:
    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<CLevelMeterCtrl> meter;
    std::unique_ptr<paintCounter> counter;
};

QTEST_MAIN(levelMeterPaintTest)
#include "levelMeterPaintTest.moc"
