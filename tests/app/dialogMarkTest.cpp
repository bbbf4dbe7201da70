// The Mark button: it comes with a take, marks the take's time by mouse and
// by Alt+M, counts the marks in the figures, and the stop leaves them in
// the file's chapters and its label file, with the take's tags beside
// them, as ffprobe and mutagen read them. The sim runs on the manual clock,
// moved with the dialog's clock, so sound and time pass together.
#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>

#include "recordingFixture.h"
#include "tests/support/mp3valReport.h"
#include "tests/support/tagReport.h"

using id = CSonavelDlg::controlId;
using namespace std::chrono_literals;

namespace {

QString LabelFileText(const QString& take) {
    const QFileInfo info(take);
    std::ifstream file((info.path() + "/" + info.completeBaseName() + ".txt").toStdString());
    return QString::fromStdString({std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
}

}  // namespace

class dialogMarkTest : public QObject {
    Q_OBJECT

private slots:
    void init() { bench = recordingFixture::OpenedWithoutStopPause(); }
    void cleanup() { bench.reset(); }

    void markComesWithATakeAndGoesWithIt() {
        QPushButton* mark = dialog().Button(id::IDC_MARK);
        QVERIFY(mark);
        QCOMPARE(mark->text(), QString("&Mark"));
        QVERIFY(!mark->isEnabled());
        dialog().ClickStartStop();
        QVERIFY(mark->isEnabled());
        dialog().Button(id::IDC_PAUSE)->click();
        QVERIFY(mark->isEnabled());  // a mark in a pause is a mark
        dialog().ClickStartStop();
        QVERIFY(!mark->isEnabled());
    }

    // By mouse, then by Alt+M, the second inside a pause: it lands where
    // the pause began.
    void marksBecomeChaptersAndLabelsAtTheTakesTime() {
        dialogUnderTest& dialog = this->dialog();
        // Alt+M reaches the button as the active window's shortcut.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.ClickStartStop();
        QVERIFY(bench->Pass(2s));
        QTest::mouseClick(dialog.Button(id::IDC_MARK), Qt::LeftButton);
        QVERIFY2(dialog.TakeFigures().endsWith(QString::fromUtf8(" \u00b7 1 mark")), qPrintable(dialog.TakeFigures()));
        QVERIFY(bench->Pass(2s));
        dialog.Button(id::IDC_PAUSE)->click();
        QVERIFY(bench->Pass(3s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        // A mnemonic clicks the button a moment later, as it shows it down.
        QTRY_VERIFY2(dialog.TakeFigures().endsWith(QString::fromUtf8(" \u00b7 2 marks")),
                     qPrintable(dialog.TakeFigures()));
        QVERIFY(bench->Pass(1s));
        dialog.Button(id::IDC_PAUSE)->click();
        QVERIFY(bench->Pass(2s));
        dialog.ClickStartStop();

        QVERIFY2(dialog.TakeFigures().endsWith(QString::fromUtf8(" \u00b7 2 marks")), qPrintable(dialog.TakeFigures()));
        QCOMPARE(LabelFileText(bench->Output()), QString("2.000000\t4.000000\tMark 1\n4.000000\t6.000000\tMark 2\n"));
        const tagReport report = tagReport::Of(bench->Output().toStdString());
        QVERIFY2(report.ran, qPrintable(QString::fromStdString(report.lines.empty() ? "" : report.lines.back())));
        const std::vector<std::string> chapters = report.Starting("ffprobe chapter ");
        QCOMPARE(chapters, (std::vector<std::string>{"ffprobe chapter 2.000000 4.000000 Mark 1",
                                                     "ffprobe chapter 4.000000 6.000000 Mark 2"}));
        const mp3valReport valid = mp3valReport::Check(bench->Output().toStdString());
        QVERIFY2(valid.Clean(), valid.output.c_str());
    }

    // The dialog's take is named after its file, dated now, and says where
    // its sound came from and what encoded it.
    void theTakeCarriesItsTags() {
        dialogUnderTest& dialog = this->dialog();
        const QString device = dialog.List(id::IDC_DEVICE)->currentText();
        const QString line = dialog.List(id::IDC_LINE)->currentText();
        dialog.ClickStartStop();
        QVERIFY(bench->Pass(2s));
        dialog.ClickStartStop();

        const tagReport report = tagReport::Of(bench->Output().toStdString());
        QVERIFY(report.ran);
        const auto has = [&report](const QString& line) { return report.Has(line.toStdString()); };
        QVERIFY(has("ffprobe title=" + QFileInfo(bench->Output()).completeBaseName()));
        QVERIFY(has("ffprobe comment=Recorded from " + device + ", line " + line));
        QVERIFY(has("mutagen COMM eng=Recorded from " + device + ", line " + line));
        const std::vector<std::string> dates = report.Starting("mutagen TDRC=");
        QCOMPARE(dates.size(), std::size_t(1));
        QVERIFY2(QRegularExpression("^mutagen TDRC=\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                     .match(QString::fromStdString(dates[0])).hasMatch(), dates[0].c_str());
        const std::vector<std::string> encoders = report.Starting("ffprobe encoder=");
        QCOMPARE(encoders.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(encoders[0]).contains(QRegularExpression("libmp3lame 3\\.\\d+$")),
                 encoders[0].c_str());
        QVERIFY(LabelFileText(bench->Output()).isEmpty());  // no marks, no label file
    }

private:
    dialogUnderTest& dialog() { return *bench->dialog; }

    std::unique_ptr<recordingFixture> bench;
};

QTEST_MAIN(dialogMarkTest)
#include "dialogMarkTest.moc"
