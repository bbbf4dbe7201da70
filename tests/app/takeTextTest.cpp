// The texts the dialog makes of a take and of the typed volume, at the
// edges where a unit, a field or a digit changes.
#include <QTest>
#include <chrono>
#include <cstdint>
#include <optional>

#include "app/takeText.h"

using namespace std::chrono_literals;

class takeTextTest : public QObject {
    Q_OBJECT

private slots:
    void sizeIsCutNeverRoundedUp_data() {
        QTest::addColumn<qulonglong>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << 0ull << "0 kB";
        QTest::newRow("under a kilobyte") << 999ull << "0 kB";
        QTest::newRow("last byte below a megabyte") << 999999ull << "999 kB";
        QTest::newRow("a megabyte") << 1000000ull << "1.0 MB";
        QTest::newRow("just under the next tenth") << 1099999ull << "1.0 MB";
        QTest::newRow("a long take") << 11650000ull << "11.6 MB";
        QTest::newRow("beyond four gigabytes") << 5000000000ull << "5000.0 MB";
    }
    void sizeIsCutNeverRoundedUp() {
        QFETCH(qulonglong, bytes);
        QFETCH(QString, text);
        QCOMPARE(SizeText(bytes), text);
    }

    void figuresShowWholeSecondsAndTheSize_data() {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<qulonglong>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << 0ull << "00:00:00 \u00b7 0 kB";
        QTest::newRow("a second not yet whole") << qint64(999) << 0ull << "00:00:00 \u00b7 0 kB";
        QTest::newRow("minutes roll into an hour")
            << qint64(3599999) << 57599984ull << "00:59:59 \u00b7 57.5 MB";
        QTest::newRow("an hour") << qint64(3600000) << 57600000ull << "01:00:00 \u00b7 57.6 MB";
        QTest::newRow("hours go on past 99")
            << qint64(100 * 3600000LL + 61000) << 1000000ull << "100:01:01 \u00b7 1.0 MB";
        QTest::newRow("a clock that stepped back") << qint64(-5000) << 0ull << "00:00:00 \u00b7 0 kB";
    }
    void figuresShowWholeSecondsAndTheSize() {
        QFETCH(qint64, milliseconds);
        QFETCH(qulonglong, bytes);
        QFETCH(QString, text);
        recordingControl::takeProgress progress;
        progress.elapsed = std::chrono::milliseconds(milliseconds);
        progress.bytes = bytes;
        QCOMPARE(TakeFiguresText(progress), text);
    }

    // Any loss is told, however short; the tenths are cut like the size.
    void lostSoundIsToldToATenthOfASecond_data() {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("seconds");  // empty: nothing is said
        QTest::newRow("nothing lost") << qint64(0) << "";
        QTest::newRow("a few frames") << qint64(1) << "0.1";
        QTest::newRow("just under a tenth more") << qint64(2499) << "2.4";
        QTest::newRow("a stall past the hold") << qint64(65000) << "65.0";
    }
    void lostSoundIsToldToATenthOfASecond() {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, seconds);
        const QString expected =
            seconds.isEmpty()
                ? QString()
                : seconds + " s of sound were lost: the file could not be written fast enough";
        QCOMPARE(LostSoundText(std::chrono::milliseconds(milliseconds)), expected);
    }

    void volumeIsAWholeNumberFromZeroToHundred_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("volume");  // -1: refused
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("full") << "100" << 100;
        QTest::newRow("white space around") << " \t42 " << 42;
        QTest::newRow("leading zeros") << "0100" << 100;
        QTest::newRow("over the top") << "101" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("only spaces") << "   " << -1;
        QTest::newRow("a plus sign") << "+5" << -1;
        QTest::newRow("a minus sign") << "-0" << -1;
        QTest::newRow("a space inside") << "4 2" << -1;
        QTest::newRow("a fraction") << "50.5" << -1;
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0665\u0660") << -1;
        QTest::newRow("full-width digits") << QString::fromUtf8("\uff15") << -1;
        QTest::newRow("too long for any integer") << "99999999999999999999999" << -1;
    }
    void volumeIsAWholeNumberFromZeroToHundred() {
        QFETCH(QString, typed);
        QFETCH(int, volume);
        const std::optional<std::int32_t> read = WholeVolume(typed);
        QCOMPARE(read.value_or(-1), volume);
    }
};

QTEST_APPLESS_MAIN(takeTextTest)
#include "takeTextTest.moc"
