// The program speaks the user's language: the system locale chooses it at
// the start, the dialog and the command line show it, and a translation
// keeps what the code fills into it. English is what the other tests see.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include "app/dialog/CSonavelDlg.h"
#include "app/programLanguage.h"
#include "app/session/engineText.h"
#include "app/takes/takesWindow.h"
#include "dialogUnderTest.h"
#include "settingsFolder.h"
#include "simSoundCard.h"

namespace {

struct message {
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

std::vector<message> Messages(const QString& tsFile) {
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"message")
            messages.push_back(message{context, {}, {}, false});
        else if (xml.name() == u"source")
            messages.back().source = xml.readElementText();
        else if (xml.name() == u"translation") {
            messages.back().finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
            messages.back().translation = xml.readElementText();
        }
    }
    return messages;
}

// The numbered places arg() fills, each as often as it stands.
QStringList Places(const QString& text) {
    QStringList places;
    for (const QRegularExpressionMatch& match : QRegularExpression(QStringLiteral("%\\d+")).globalMatch(text))
        places << match.captured();
    places.sort();
    return places;
}

// The mnemonic markers of a text: single '&'s, a doubled one being a
// literal ampersand.
int Mnemonics(const QString& text) {
    return int(text.count(u'&')) - 2 * int(text.count(QStringLiteral("&&")));
}

QStringList TranslationFiles() {
    return QDir(QStringLiteral(SONAVEL_TRANSLATION_SOURCES)).entryList({QStringLiteral("sonavel_*.ts")});
}

// The first line `sonavel --help` prints in env.
QString HelpFirstLine(const QStringList& env) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& entry : env)
        environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SONAVEL_PROGRAM), {QStringLiteral("--help")});
    if (!program.waitForFinished(30000))
        return QStringLiteral("(no answer)");
    return QString::fromUtf8(program.readAllStandardOutput()).section(u'\n', 0, 0);
}

}  // namespace

class dialogLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    void germanLocaleShowsTheDialogInGerman() {
        programLanguage::Install(*qApp, QLocale(QLocale::German, QLocale::Germany));
        settingsFolder folder;
        simSoundCard card;
        card.waveIn.SetServerAnswering(false);
        dialogUnderTest dialog;
        dialog.show();
        QCOMPARE(dialog.Caption(), QStringLiteral("Aufnahme starten"));
        QCOMPARE(dialog.Button(CSonavelDlg::IDC_EXIT)->text(), QStringLiteral("Beenden"));
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        for (const char* text : {"&Gerät:", "&Eingang:", "&Bitrate:", "Ab&tastrate:", "&Lautstärke:", "MP3-&Datei:"})
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
        // What the engine's side of the program says is shown in German too.
        QVERIFY2(labels.contains(QStringLiteral("Es läuft kein Soundserver")), qPrintable(labels.join(u'|')));
    }

    // Each locale finds its own translation, a territory's name included.
    void eachLocaleShowsTheDialogInItsLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("startCaption");
        QTest::addColumn<QString>("exitText");
        QTest::addRow("ru_RU") << "ru_RU" << QStringLiteral("Начать запись") << QStringLiteral("Выход");
        QTest::addRow("zh_CN") << "zh_CN" << QStringLiteral("开始录音") << QStringLiteral("退出");
        QTest::addRow("ja_JP") << "ja_JP" << QStringLiteral("録音開始") << QStringLiteral("終了");
    }
    void eachLocaleShowsTheDialogInItsLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, startCaption);
        QFETCH(QString, exitText);
        programLanguage::Install(*qApp, QLocale(locale));
        settingsFolder folder;
        simSoundCard card;
        dialogUnderTest dialog;
        QCOMPARE(dialog.Caption(), startCaption);
        QCOMPARE(dialog.Button(CSonavelDlg::IDC_EXIT)->text(), exitText);
    }

    // A control is named by its label's words alone: French sets the colon
    // apart with a no-break space, which the name does not keep.
    void frenchControlsAreNamedByTheirLabelsWords() {
        programLanguage::Install(*qApp, QLocale(QLocale::French, QLocale::France));
        settingsFolder folder;
        simSoundCard card;
        dialogUnderTest dialog;
        QCOMPARE(dialog.Control(CSonavelDlg::IDC_DEVICE)->accessibleName(), QString::fromUtf8("Périphérique"));
        QCOMPARE(dialog.Control(CSonavelDlg::IDC_PATH)->accessibleName(), QStringLiteral("Fichier MP3"));
    }

    // C and English mean the program's own texts, whatever LANGUAGE lists.
    void englishLocaleKeepsTheEnglishTexts_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addRow("C") << QLocale::c();
        QTest::addRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    void englishLocaleKeepsTheEnglishTexts() {
        QFETCH(QLocale, locale);
        programLanguage::Install(*qApp, locale);
        settingsFolder folder;
        simSoundCard card;
        dialogUnderTest dialog;
        QCOMPARE(dialog.Caption(), QStringLiteral("Start Recording"));
    }

    // The environment's variables choose as they do for every program:
    // LC_ALL over LC_MESSAGES over LANG, LANGUAGE first among languages
    // except in the C locale.
    void commandLineFollowsTheLocaleVariables_data() {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QString>("firstLine");
        const QString german = QStringLiteral("Aufruf: sonavel [OPTION]");
        const QString english = QStringLiteral("Usage: sonavel [OPTION]");
        QTest::addRow("LANG=de") << QStringList{"LANG=de_DE.UTF-8"} << german;
        QTest::addRow("LC_ALL=de over LANG=en") << QStringList{"LANG=en_US.UTF-8", "LC_ALL=de_DE.UTF-8"} << german;
        QTest::addRow("LC_MESSAGES=de") << QStringList{"LANG=en_US.UTF-8", "LC_MESSAGES=de_DE.UTF-8"} << german;
        QTest::addRow("LANGUAGE=de with LANG=en") << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=de"} << german;
        QTest::addRow("LANGUAGE=xx:de") << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=xx:de"} << german;
        // A language without a translation gives way to the next one listed.
        QTest::addRow("LANGUAGE=nl:de") << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=nl:de"} << german;
        QTest::addRow("LC_ALL=C over LANGUAGE=de") << QStringList{"LC_ALL=C", "LANGUAGE=de"} << english;
        QTest::addRow("LC_ALL=en over LANG=de") << QStringList{"LANG=de_DE.UTF-8", "LC_ALL=en_US.UTF-8"} << english;
        QTest::addRow("LANG=C.UTF-8, LANGUAGE=de") << QStringList{"LANG=C.UTF-8", "LANGUAGE=de"} << english;
        QTest::addRow("nothing set") << QStringList{} << english;
        QTest::addRow("LANG=ru") << QStringList{"LANG=ru_RU.UTF-8"} << QStringLiteral("Использование: sonavel [ПАРАМЕТР]");
        QTest::addRow("LANG=zh_CN") << QStringList{"LANG=zh_CN.UTF-8"} << QStringLiteral("用法：sonavel [选项]");
        QTest::addRow("LANGUAGE=zh_CN with LANG=en")
            << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=zh_CN"} << QStringLiteral("用法：sonavel [选项]");
        QTest::addRow("LANG=ja") << QStringList{"LANG=ja_JP.UTF-8"} << QStringLiteral("使い方: sonavel [オプション]");
    }
    void commandLineFollowsTheLocaleVariables() {
        QFETCH(QStringList, env);
        QFETCH(QString, firstLine);
        QCOMPARE(HelpFirstLine(env), firstLine);
    }

    // Every fault the engine can have is told in German: a kind whose text
    // the translations do not know would be told in English.
    void everyEngineFaultHasItsGermanText() {
        programLanguage::Install(*qApp, QLocale(QLocale::German));
        for (int kind = int(engineFault::deviceNotFound); kind <= int(engineFault::outOfDescriptors); ++kind) {
            const auto fault = engineFault(kind);
            QVERIFY2(ShownFaultText(fault) != QString::fromUtf8(FaultText(fault)), FaultText(fault));
        }
        const QString written = QString::fromUtf8(FaultText(engineFault::writeFailed)) + "No space left on device";
        QCOMPARE(ShownEngineText(engineFault::writeFailed, written),
                 QStringLiteral("Aufnahme beendet: No space left on device"));
    }

    // German is the model for the others; each language here is finished:
    // every message translated.
    void finishedTranslationsAreComplete_data() {
        QTest::addColumn<QString>("file");
        for (const char* language : {"de", "fr", "es", "it", "pt_BR", "ru", "zh_CN", "ja"})
            QTest::newRow(language) << QStringLiteral("sonavel_%1.ts").arg(QLatin1String(language));
    }
    void finishedTranslationsAreComplete() {
        QFETCH(QString, file);
        const std::vector<message> messages =
            Messages(QStringLiteral(SONAVEL_TRANSLATION_SOURCES "/") + file);
        QVERIFY(!messages.empty());
        for (const message& each : messages)
            QVERIFY2(each.finished && !each.translation.isEmpty(),
                     qPrintable(each.context + ": " + each.source));
    }

    // A control whose translated text lost its mnemonic, or gained a
    // second, is out of reach of Alt and its letter.
    void translationsKeepTheirMnemonics_data() { translationsKeepTheirPlaces_data(); }
    void translationsKeepTheirMnemonics() {
        QFETCH(QString, file);
        for (const message& each : Messages(QStringLiteral(SONAVEL_TRANSLATION_SOURCES "/") + file))
            if (each.finished)
                QVERIFY2(Mnemonics(each.translation) == Mnemonics(each.source),
                         qPrintable(each.context + ": " + each.source + " / " + each.translation));
    }

    // Alt and a letter reaches one control of the dialog, one entry of its
    // window menu and one button of the Takes window, in every language: a
    // letter marked twice leaves the second control out of reach. A button
    // whose text changes (Pause to Resume, Play to Pause) counts in each of
    // its texts.
    void mnemonicsAreUniqueInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addRow("en") << QString();
        for (const QString& file : TranslationFiles())
            QTest::newRow(qPrintable(file)) << file.section(u'_', 1).section(u'.', 0, 0);
    }
    void mnemonicsAreUniqueInEachLanguage() {
        QFETCH(QString, language);
        if (!language.isEmpty())
            programLanguage::Install(*qApp, QLocale(language));
        settingsFolder folder;
        simSoundCard card;
        card.waveIn.SetServerAnswering(false);
        dialogUnderTest dialog;
        dialog.show();
        QStringList controls;
        for (const QLabel* label : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy())
                controls << label->text();
        for (const QPushButton* button : dialog.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            controls << button->text();
        CheckMnemonicsUnique(controls);
        CheckMnemonicsUnique(WithText(controls, "dialogControls", "&Pause", "&Resume"));

        const QMenu* menu = dialog.findChild<QMenu*>();
        QVERIFY(menu);
        QStringList entries;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                entries << action->text();
        CheckMnemonicsUnique(entries);

        takesWindow takes;
        QStringList buttons;
        for (const QPushButton* button : takes.findChildren<QPushButton*>())
            buttons << button->text();
        CheckMnemonicsUnique(buttons);
        CheckMnemonicsUnique(WithText(buttons, "takesWindow", "&Play", "&Pause"));
    }

    // A translation fills the same places as its English, or arg() would
    // put a name where a time belongs, or leave "%2" on screen.
    void translationsKeepTheirPlaces_data() {
        QTest::addColumn<QString>("file");
        for (const QString& file : TranslationFiles())
            QTest::newRow(qPrintable(file)) << file;
    }
    void translationsKeepTheirPlaces() {
        QFETCH(QString, file);
        for (const message& each : Messages(QStringLiteral(SONAVEL_TRANSLATION_SOURCES "/") + file))
            if (each.finished)
                QVERIFY2(Places(each.translation) == Places(each.source),
                         qPrintable(each.context + ": " + each.source + " / " + each.translation));
    }

private:
    // The texts with one button's text as it reads in its other state.
    static QStringList WithText(QStringList texts, const char* context, const char* shown, const char* other) {
        const QString shownText = QCoreApplication::translate(context, shown);
        if (!texts.contains(shownText))
            QTest::qFail(qPrintable(shownText + " is not among " + texts.join(", ")), __FILE__, __LINE__);
        for (QString& text : texts)
            if (text == shownText)
                text = QCoreApplication::translate(context, other);
        return texts;
    }
    static void CheckMnemonicsUnique(const QStringList& texts) {
        QMap<QKeySequence, QString> marked;
        for (const QString& text : texts) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (key.isEmpty())
                continue;
            QVERIFY2(!marked.contains(key), qPrintable(text + " and " + marked.value(key) + " mark one letter"));
            marked.insert(key, text);
        }
    }
};

QTEST_MAIN(dialogLanguageTest)
#include "dialogLanguageTest.moc"
