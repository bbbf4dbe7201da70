// Every label of the dialogs shows its whole text in whatever face the
// desktop gives them. CTest runs this program under two font configurations:
// one with a face of the templates' metrics, one with only a wider face
// (DejaVu Sans, as on a desktop without the metric-compatible fonts). Each
// run lays the dialogs out at several sizes of the desktop font, since the
// rounding of the dialog units differs from size to size. Each language with
// a translation has its runs too (SONAVEL_TEST_LANGUAGE), the texts to find
// looked up in it.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <climits>
#include <memory>

#include "app/choiceTables.h"
#include "app/dialog/CAboutDlg.h"
#include "app/programLanguage.h"
#include "app/session/takeText.h"
#include "dialogUnderTest.h"
#include "settingsFolder.h"
#include "simSoundCard.h"

class labelFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QString language = qEnvironmentVariable("SONAVEL_TEST_LANGUAGE");
        if (!language.isEmpty())
            programLanguage::Install(*qApp, QLocale(language));
    }
    void cleanup() { QApplication::setFont(originalFont); }

    void mainDialogLabelsShowTheirWholeText_data() { PointSizes(); }
    void mainDialogLabelsShowTheirWholeText() {
        UseDesktopPointSize();
        settingsFolder folder;
        simSoundCard card;
        dialogUnderTest dialog;
        dialog.show();
        QStringList labels;
        for (const char* text : {"&Device:", "L&ine:", "&Bit Rate:", "&Sample Rate:", "&Volume:", "Save mp3 &to:",
                                 "kbps", "Hz"})
            labels << Shown("dialogControls", text);
        CheckLabels(dialog, labels);
    }

    // The status strip holds its longest fixed text and the silence warning
    // for a line with a long name (the server's sink monitors are named
    // "Monitor of " and the sink's description), the take's figures a long
    // take's.
    void statusTextsShowWhole_data() { PointSizes(); }
    void statusTextsShowWhole() {
        UseDesktopPointSize();
        settingsFolder folder;
        simSoundCard card;
        card.waveIn.SetServerAnswering(false);
        dialogUnderTest dialog;
        dialog.show();
        auto* figures = qobject_cast<QLabel*>(dialog.Control(CSonavelDlg::IDC_TAKE));
        figures->setText(QStringLiteral("99:59:59 \u00b7 8888.8 MB"));
        CheckLabels(dialog, {Shown("engineText", "No sound server is running"), figures->text()});

        auto* strip = qobject_cast<QLabel*>(dialog.Control(CSonavelDlg::IDC_STATUS));
        strip->setText(Shown("takeText", "No sound from %1: check the input and the volume")
                           .arg(QStringLiteral("Monitor of Built-in Audio Analog Stereo")));
        CheckLabels(dialog, {strip->text()});

        // The strip's other long texts, the longest a take can give them.
        const QString gap = Shown("takeText", "%1 min %2 s").arg(59).arg(59);
        for (const QString& text :
             {Shown("takeText", "Input lost at %1: waiting for %2 to come back")
                  .arg(QStringLiteral("00:12:05"), QStringLiteral("UsbMic")),
              Shown("takeText", "Input back after %1; the gap lies in the pause, which the file leaves out").arg(gap),
              Shown("takeText", "Input back after %1; the gap is kept as silence where the take was not paused").arg(gap),
              Shown("takeText", "%1.%2 s of sound were lost: the file could not be written fast enough").arg(59).arg(9),
              Shown("takeText", "The file was removed during the take: it was written again with everything recorded"),
              Shown("takeText", "No sound from the microphone: check the input and the volume"),
              Shown("takeText", "The speakers are clipping: lower what they play"),
              Shown("takeText", "%1 is clipping: lower what it plays").arg(QStringLiteral("Firefox Developer Edition")),
              Shown("engineFault", "Recording stopped: the file has reached the size limit")}) {
            strip->setText(text);
            CheckLabels(dialog, {text});
        }
    }

    // The note beside the bit rate, for each choice that records at a rate
    // other than the one listed.
    void bitRateNoteShowsWhole_data() { PointSizes(); }
    void bitRateNoteShowsWhole() {
        UseDesktopPointSize();
        settingsFolder folder;
        simSoundCard card;
        dialogUnderTest dialog;
        dialog.show();
        auto* note = qobject_cast<QLabel*>(dialog.Control(CSonavelDlg::IDC_BITRATENOTE));
        QVERIFY(note);
        for (const std::int32_t bitRate : choiceTables::bitRates)
            for (const std::int32_t sampleRate : choiceTables::sampleRates) {
                const QString text = BitRateNote(bitRate, sampleRate);
                if (text.isEmpty()) continue;
                note->setText(text);
                CheckLabels(dialog, {text});
            }
    }

    // A button's text fits across inside the style's frame and margins,
    // the saved take's buttons included before they are shown. (Their
    // height is the template's, as for every button.)
    void mainDialogButtonsShowTheirWholeText_data() { PointSizes(); }
    void mainDialogButtonsShowTheirWholeText() {
        UseDesktopPointSize();
        settingsFolder folder;
        simSoundCard card;
        dialogUnderTest dialog;
        dialog.show();
        QStringList seen;
        for (const QPushButton* button : dialog.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            CheckButtonText(*button, button->text());
            seen << button->text();
        }
        for (const QString& text : {Shown("dialogControls", "Browse\u2026"), Shown("dialogControls", "P&lay"),
                                    Shown("dialogControls", "Show in &folder")})
            QVERIFY2(seen.contains(text), qPrintable(text + " is not among " + seen.join(", ")));
        // The texts a take gives the same buttons, the longer words of some
        // languages among them.
        const QPushButton& startStop = *dialog.Button(CSonavelDlg::IDC_STARTSTOP);
        for (const char* text : {"Stop Recording", "Stopping..."})
            CheckButtonText(startStop, Shown("dialogControls", text));
        CheckButtonText(*dialog.Button(CSonavelDlg::IDC_PAUSE), Shown("dialogControls", "&Resume"));
    }

    void aboutBoxLabelsShowTheirWholeText_data() { PointSizes(); }
    void aboutBoxLabelsShowTheirWholeText() {
        UseDesktopPointSize();
        CAboutDlg about;
        about.show();
        CheckLabels(about, {"Sonavel Version 1.0"});
    }

private:
    const QFont originalFont = QApplication::font();

    // A button's text fits across inside the style's frame and margins. The
    // style's own size for a button has a floor of its own, wider than a
    // short text needs; the margins and frame are what the text must clear.
    static void CheckButtonText(const QPushButton& button, const QString& text) {
        const QStyle& style = *button.style();
        const int around = 2 * (style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                                style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button));
        const int needed = button.fontMetrics().size(Qt::TextShowMnemonic, text).width() + around;
        QVERIFY2(button.width() >= needed,
                 qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(button.width())));
    }

    static QString Shown(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

    static void UseDesktopPointSize() {
        QFETCH(int, pointSize);
        QFont desktop = QApplication::font();
        desktop.setPointSize(pointSize);
        QApplication::setFont(desktop);
    }

    static void PointSizes() {
        QTest::addColumn<int>("pointSize");
        for (int size : {8, 9, 10, 11, 12, 14, 18})
            QTest::addRow("%d pt", size) << size;
    }

    // Each text label is at least as wide and as tall as its text, and no
    // other control covers it (the splash is a window of its own).
    static void CheckLabels(const QWidget& dialog, const QStringList& mustBePresent) {
        // The run's font configuration names the one face it holds; a run
        // in any other face would not test what it claims to.
        const QString expectedFace = qEnvironmentVariable("SONAVEL_EXPECTED_FACE");
        if (!expectedFace.isEmpty())
            QCOMPARE(QFontInfo(dialog.font()).family(), expectedFace);
        QStringList seen;
        const auto children = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            const auto* label = qobject_cast<QLabel*>(child);
            if (!label || label->text().isEmpty()) continue;
            seen << label->text();
            // Glyphs reach from the ascent to the descent, and across the
            // text's advance; the box must hold both. A label that names a
            // control draws its mnemonic's marker as an underline.
            const QFontMetrics metrics(label->font());
            const QSize has = label->contentsRect().size();
            const QString drawn = label->buddy() ? QString(label->text()).remove(u'&') : label->text();
            const QSize needed = label->wordWrap()
                ? metrics.boundingRect(QRect(0, 0, has.width(), INT_MAX / 2), Qt::TextWordWrap, drawn).size()
                : QSize(metrics.horizontalAdvance(drawn), metrics.ascent() + metrics.descent());
            QVERIFY2(has.width() >= needed.width() && has.height() >= needed.height(),
                     qPrintable(QStringLiteral("\"%1\" needs %2 x %3 px, has %4 x %5")
                                    .arg(label->text())
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(has.width())
                                    .arg(has.height())));
            for (QWidget* other : children)
                if (other != child && !other->isWindow() && !qobject_cast<QLabel*>(other))
                    QVERIFY2(!other->geometry().intersects(label->geometry()),
                             qPrintable(label->text() + " lies under another control"));
        }
        for (const QString& text : mustBePresent)
            QVERIFY2(seen.contains(text), qPrintable(text + " is not shown"));
    }
};

QTEST_MAIN(labelFitTest)
#include "labelFitTest.moc"
