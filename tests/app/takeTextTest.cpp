// The texts the dialog makes of a take and of the typed volume, at the
// edges where a unit, a field or a digit changes.
#include <QTest>
#include <chrono>
#include <cstdint>
#include <optional>

#include "app/session/takeText.h"

using namespace std::chrono_literals;

// Feeds hand-picked values to the functions that word a take's progress and read a typed volume,
// and compares the whole string or number they return. Most cases are tables: Qt Test runs a _data
// function first, then calls the slot of the same name once per row, where QFETCH reads each
// column by name and type, so both sides must agree on these. The other slots build one
// takeProgress and change it step by step, so within them the order of the lines matters. No state
// passes between slots.
class takeTextTest : public QObject {
    Q_OBJECT

private slots:
    void sizeIsCutNeverRoundedUp_data() {
        QTest::addColumn<qulonglong>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << 0ull << "0 kB";
        QTest::newRow("under a kilobyte") << 999ull << "0 kB";
        // Cut to whole kilobytes this is 999; rounding would give 1000 kB, a figure that belongs
        // to the next unit.
        QTest::newRow("last byte below a megabyte") << 999999ull << "999 kB";
        QTest::newRow("a megabyte") << 1000000ull << "1.0 MB";
        QTest::newRow("just under the next tenth") << 1099999ull << "1.0 MB";
        // 11650000 bytes are 11.65 MB. Cutting to tenths gives 11.6, where rounding half up would
        // give 11.7.
        QTest::newRow("a long take") << 11650000ull << "11.6 MB";
        // 5000000000 does not fit in 32 bits, so a size narrowed on the way would show here. The
        // unit stays MB however large the number.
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
        // 999 ms hold no whole second, so the clock still reads zero.
        QTest::newRow("a second not yet whole") << qint64(999) << 0ull << "00:00:00 \u00b7 0 kB";
        // One millisecond short of an hour: 3599 whole seconds are 59 min 59 s, and 57.599984 MB
        // is cut to 57.5. Rounding either figure would show the values of the next row.
        QTest::newRow("minutes roll into an hour")
            << qint64(3599999) << 57599984ull << "00:59:59 \u00b7 57.5 MB";
        QTest::newRow("an hour") << qint64(3600000) << 57600000ull << "01:00:00 \u00b7 57.6 MB";
        // 100 hours plus 61 seconds. The hours field grows to three digits; it neither wraps at
        // 100 nor turns into days.
        QTest::newRow("hours go on past 99")
            << qint64(100 * 3600000LL + 61000) << 1000000ull << "100:01:01 \u00b7 1.0 MB";
        // A negative elapsed time is shown as zero, not with a minus sign or borrowed fields.
        QTest::newRow("a clock that stepped back") << qint64(-5000) << 0ull << "00:00:00 \u00b7 0 kB";
    }
    // Only the time and the size are set. The other members keep their defaults, and the rows
    // expect nothing after the size for them.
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
        // Cutting 1 ms to tenths would give 0.0 and deny the loss, so anything above zero shows at
        // least 0.1.
        QTest::newRow("a few frames") << qint64(1) << "0.1";
        QTest::newRow("just under a tenth more") << qint64(2499) << "2.4";
        // Stays in seconds past a minute, unlike DurationText, which changes to minutes.
        QTest::newRow("a stall past the hold") << qint64(65000) << "65.0";
    }
    void lostSoundIsToldToATenthOfASecond() {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, seconds);
        // A null QString compares equal to an empty one, so the row without a loss accepts either.
        const QString expected =
            seconds.isEmpty()
                ? QString()
                : seconds + " s of sound were lost: the file could not be written fast enough";
        QCOMPARE(LostSoundText(std::chrono::milliseconds(milliseconds)), expected);
    }

    // While recording the room on disk shows once under an hour; once the
    // take has ended its health shows where it was not clean, and never
    // the room.
    void figuresAddTheRoomWhileRecordingAndTheHealthAfter_data() {
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("gaps");
        QTest::addColumn<qint64>("gapMs");
        QTest::addColumn<qint64>("clippedMs");
        QTest::addColumn<qint64>("diskLeftS");  // -1: the file system does not say
        QTest::addColumn<QString>("tail");      // after "00:45:12 · 43.4 MB"
        QTest::newRow("recording, room for hours") << false << 0 << qint64(0) << qint64(0) << qint64(4 * 3600) << "";
        // The limit is exclusive: 3600 s is not yet under an hour, so nothing is added.
        QTest::newRow("recording, just an hour") << false << 0 << qint64(0) << qint64(0) << qint64(3600) << "";
        // 41 * 60 + 59 is 2519 s, cut to 41 whole minutes rather than rounded to 42.
        QTest::newRow("recording, under an hour")
            << false << 0 << qint64(0) << qint64(0) << qint64(41 * 60 + 59) << " \u00b7 41 min left on disk";
        // Below a minute the unit changes to seconds, as whole minutes would read 0.
        QTest::newRow("recording, under a minute")
            << false << 0 << qint64(0) << qint64(0) << qint64(40) << " \u00b7 40 s left on disk";
        QTest::newRow("recording, room unknown") << false << 0 << qint64(0) << qint64(0) << qint64(-1) << "";
        // Gaps and clipping are both set here, yet the tail is empty: they wait for ended.
        QTest::newRow("recording, gaps not yet told") << false << 2 << qint64(4000) << qint64(300) << qint64(-1) << "";
        // 60 s of room would be shown while recording, so the empty tail proves that ended hides
        // it.
        QTest::newRow("ended clean") << true << 0 << qint64(0) << qint64(0) << qint64(60) << "";
        QTest::newRow("ended with a gap and clipping")
            << true << 1 << qint64(4000) << qint64(300) << qint64(60) << " \u00b7 1 gap (4 s) \u00b7 clipped 0.3 s";
        // 75400 ms are 75 whole seconds, 1 min 15 s; the 0.4 s is dropped. The other row with
        // several gaps is still recording, so this one alone checks the plural.
        QTest::newRow("ended with gaps") << true << 3 << qint64(75400) << qint64(0) << qint64(-1)
                                         << " \u00b7 3 gaps (1 min 15 s)";
        // 20 ms and 3 ms are both under a tenth and are raised to 0.1 s, so neither reads as
        // nothing.
        QTest::newRow("ended with a few frames clipped and lost")
            << true << 1 << qint64(20) << qint64(3) << qint64(-1) << " \u00b7 1 gap (0.1 s) \u00b7 clipped 0.1 s";
        QTest::newRow("ended with clipping only")
            << true << 0 << qint64(0) << qint64(12345) << qint64(-1) << " \u00b7 clipped 12 s";
    }
    void figuresAddTheRoomWhileRecordingAndTheHealthAfter() {
        QFETCH(bool, ended);
        QFETCH(int, gaps);
        QFETCH(qint64, gapMs);
        QFETCH(qint64, clippedMs);
        QFETCH(qint64, diskLeftS);
        QFETCH(QString, tail);
        recordingControl::takeProgress progress;
        // 2712 s and 43400000 bytes give the fixed start "00:45:12 · 43.4 MB", so a row differs
        // from the others only in its tail.
        progress.elapsed = std::chrono::seconds(45 * 60 + 12);
        progress.bytes = 43400000;
        progress.ended = ended;
        progress.gaps = gaps;
        progress.gapTime = std::chrono::milliseconds(gapMs);
        progress.clipped = std::chrono::milliseconds(clippedMs);
        // The table's -1 never reaches the progress: unknown room is a diskLeft without a value.
        if (diskLeftS >= 0)
            progress.diskLeft = std::chrono::seconds(diskLeftS);
        QCOMPARE(TakeFiguresText(progress), "00:45:12 \u00b7 43.4 MB" + tail);
    }

    // A take whose device cancelled its echo says so after Stop, after
    // its gaps and clipping; while it records the figures stay short.
    void anEchoCancelledShowsInTheHealthAfterStop_data() {
        QTest::addColumn<bool>("ended");
        QTest::addColumn<qint64>("clippedMs");
        QTest::addColumn<QString>("tail");
        QTest::newRow("recording") << false << qint64(0) << "";
        QTest::newRow("ended") << true << qint64(0) << " \u00b7 echo cancelled";
        // Fixes the order of the parts: clipping first, then the echo.
        QTest::newRow("ended clipped") << true << qint64(300) << " \u00b7 clipped 0.3 s \u00b7 echo cancelled";
    }

    // A take whose noise was reduced says so after Stop, beside whatever
    // else was cleaned; while it records the figures stay short.
    void aReducedNoiseShowsInTheHealthAfterStop_data() {
        QTest::addColumn<bool>("ended");
        QTest::addColumn<bool>("echo");
        QTest::addColumn<QString>("tail");
        QTest::newRow("recording") << false << false << "";
        QTest::newRow("ended") << true << false << " \u00b7 noise reduced";
        // With both set, the echo is named before the noise.
        QTest::newRow("ended call") << true << true << " \u00b7 echo cancelled \u00b7 noise reduced";
    }
    // noiseReduced is true in every row, so the empty tail of the recording row shows that ended
    // decides whether it is told.
    void aReducedNoiseShowsInTheHealthAfterStop() {
        QFETCH(bool, ended);
        QFETCH(bool, echo);
        QFETCH(QString, tail);
        recordingControl::takeProgress progress;
        progress.elapsed = std::chrono::seconds(45 * 60 + 12);
        progress.bytes = 43400000;
        progress.ended = ended;
        progress.echoCancelled = echo;
        progress.noiseReduced = true;
        QCOMPARE(TakeFiguresText(progress), "00:45:12 \u00b7 43.4 MB" + tail);
    }
    // Takes its rows from the table above the noise slots: Qt Test pairs the two by name, not by
    // position. echoCancelled is true in every row, so only ended keeps it out of the text.
    void anEchoCancelledShowsInTheHealthAfterStop() {
        QFETCH(bool, ended);
        QFETCH(qint64, clippedMs);
        QFETCH(QString, tail);
        recordingControl::takeProgress progress;
        progress.elapsed = std::chrono::seconds(45 * 60 + 12);
        progress.bytes = 43400000;
        progress.ended = ended;
        progress.clipped = std::chrono::milliseconds(clippedMs);
        progress.echoCancelled = true;
        QCOMPARE(TakeFiguresText(progress), "00:45:12 \u00b7 43.4 MB" + tail);
    }

    void durationsAreCutAndTenthsShowOnlyWhereTheyCount_data() {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0 s";
        QTest::newRow("a tenth") << qint64(199) << "0.1 s";
        // 4050 ms cut to tenths is 4.0, and a zero tenth is left out.
        QTest::newRow("whole seconds") << qint64(4050) << "4 s";
        // The last stretch with tenths: 9.99 s is cut to 9.9, not rounded up to 10.
        QTest::newRow("seconds and tenths") << qint64(9990) << "9.9 s";
        QTest::newRow("ten seconds drop the tenths") << qint64(12345) << "12 s";
        // 200 whole seconds are 3 * 60 + 20; the 999 ms left over are dropped.
        QTest::newRow("minutes") << qint64(200999) << "3 min 20 s";
        // 3900 s are 65 minutes. From an hour on the text has hours and minutes, with no seconds.
        QTest::newRow("an hour") << qint64(3900000) << "1 h 5 min";
    }
    void durationsAreCutAndTenthsShowOnlyWhereTheyCount() {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(DurationText(std::chrono::milliseconds(milliseconds)), text);
    }

    // One progress goes through loss, return and end, so each step starts from what the one before
    // left set.
    void theInputIsToldAwayThenBackAndNothingOnceTheTakeEnded() {
        recordingControl::takeProgress progress;
        QCOMPARE(InputText(progress, "UsbMic"), QString());
        // A time within the take, not of day: 725 s reads 00:12:05.
        progress.inputLostAt = std::chrono::seconds(12 * 60 + 5);
        QCOMPARE(InputText(progress, "UsbMic"), QString("Input lost at 00:12:05: waiting for UsbMic to come back"));
        // Cleared before the return is set, so only one of the two is there to be told; what both
        // together would give is not pinned here.
        progress.inputLostAt.reset();
        progress.inputBackAfter = std::chrono::milliseconds(4200);
        QCOMPARE(InputText(progress, "UsbMic"), QString("Input back after 4.2 s; the gap is kept as silence"));
        // inputBackAfter is still set, so the empty text comes from ended alone.
        progress.ended = true;
        QCOMPARE(InputText(progress, "UsbMic"), QString());
    }

    // The gap of a pause is no part of the file, so it is not said to be
    // kept as silence.
    void anAbsenceInAPauseIsNotSaidToBeKept() {
        recordingControl::takeProgress progress;
        progress.inputBackAfter = std::chrono::milliseconds(4200);
        progress.absencePaused = true;
        QCOMPARE(InputText(progress, "UsbMic"),
                 QString("Input back after 4.2 s; the gap lies in the pause, which the file leaves out"));
        // With both flags set the absence lay partly in the pause and partly in recorded time, so
        // the text limits the kept silence to the recorded part.
        progress.absenceRecorded = true;
        QCOMPARE(InputText(progress, "UsbMic"),
                 QString("Input back after 4.2 s; the gap is kept as silence where the take was not paused"));
    }

    void theDiskIsWarnedOfUnderTenMinutesWhileRecording() {
        recordingControl::takeProgress progress;
        QCOMPARE(DiskWarningText(progress), QString());
        // Exactly ten minutes does not warn yet; the next step, one second less, does, and its 599
        // s are cut to 9 min.
        progress.diskLeft = std::chrono::minutes(10);
        QCOMPARE(DiskWarningText(progress), QString());
        progress.diskLeft = std::chrono::seconds(9 * 60 + 59);
        QCOMPARE(DiskWarningText(progress), QString("The disk is nearly full: 9 min left"));
        // diskLeft stays at 9 min 59 s, so it is the end of the take that silences the warning.
        progress.ended = true;
        QCOMPARE(DiskWarningText(progress), QString());
    }

    void volumeIsAWholeNumberFromZeroToHundred_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("volume");  // -1: refused
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("full") << "100" << 100;
        QTest::newRow("white space around") << " \t42 " << 42;
        // The value decides, not the number of characters: four digits are accepted as 100.
        QTest::newRow("leading zeros") << "0100" << 100;
        QTest::newRow("over the top") << "101" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("only spaces") << "   " << -1;
        QTest::newRow("a plus sign") << "+5" << -1;
        // Its value would be 0 and in range, so it must be the sign itself that is refused.
        QTest::newRow("a minus sign") << "-0" << -1;
        QTest::newRow("a space inside") << "4 2" << -1;
        QTest::newRow("a fraction") << "50.5" << -1;
        // These two are digits in Unicode and would read as 50, in range; only 0 to 9 of ASCII
        // count.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0665\u0660") << -1;
        QTest::newRow("full-width digits") << QString::fromUtf8("\uff15") << -1;
        // 23 digits overflow even 64 bits. The text must be refused, not wrapped into a number
        // that might fall in range.
        QTest::newRow("too long for any integer") << "99999999999999999999999" << -1;
    }
    void volumeIsAWholeNumberFromZeroToHundred() {
        QFETCH(QString, typed);
        QFETCH(int, volume);
        const std::optional<std::int32_t> read = WholeVolume(typed);
        // -1 lies outside 0 to 100, so in the table it can stand for no value.
        QCOMPARE(read.value_or(-1), volume);
    }
};

// Makes no application object; the functions called here work on plain values and need no event
// loop.
QTEST_APPLESS_MAIN(takeTextTest)
#include "takeTextTest.moc"
