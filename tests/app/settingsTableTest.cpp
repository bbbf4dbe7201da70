// The settings file and the table of values the dialog keeps in it, without
// a dialog: what the first run writes, what a load applies and reports,
// what a save stores, and how stored text reads as a number.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <climits>
#include <optional>
#include <vector>

#include "app/settingsFile.h"
#include "app/settingsTable.h"

namespace {

// Two values, A and B, applied into applied and saved from current.
struct twoValues {
    // Grows in the order the setters run and is kept across loads, so a test that loads twice
    // clears it in between.
    std::vector<std::pair<QString, QString>> applied;
    // An empty optional stands for a value with no text at the moment, which a save skips.
    std::optional<QString> currentA = QStringLiteral("a now");
    std::optional<QString> currentB = QStringLiteral("b now");

    // Each call builds a fresh table over the same path, so a load after CreateDefaults or Save
    // goes through the file and not through state left in an earlier table. The callbacks point
    // back into this object, so it has to outlive the tables it hands out.
    settingsTable Table(const QString& path) {
        // Takes current by reference, so a change a test makes to currentA or currentB after this
        // is what the next save sees.
        const auto value = [this](const QString& name, std::optional<QString>& current) {
            // In order: the name, the first-run text, what a load does with the stored text, and
            // what a save asks for. The name A gives the first-run text "a first".
            return settingsTable::value{
                name, [name] { return name.toLower() + QStringLiteral(" first"); },
                [this, name](const QString& text) { applied.emplace_back(name, text); },
                [&current] { return current; }};
        };
        return settingsTable({value(QStringLiteral("A"), currentA),
                              value(QStringLiteral("B"), currentB)},
                             path);
    }
};

// Opening a file does not create its folder, so tests make Halvick before they call this. A failed
// QVERIFY leaves only this helper; the test is marked failed but its own lines still run.
void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A file that cannot be opened reads as empty, the same as one with nothing in it.
QByteArray ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class settingsTableTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so no settings file carries over. Only the
    // temporary folder exists at this point: Halvick does not, and CreateDefaults has to manage
    // without it.
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        path = folder->filePath(QStringLiteral("Halvick/Sonavel.conf"));
    }

    void theFirstRunWritesEveryDefaultInOrder() {
        twoValues values;
        values.Table(path).CreateDefaults();
        // Compared byte for byte, so the section header, the order of the values and the lack of
        // quotes all count.
        QCOMPARE(ReadText(path), QByteArray("[General]\nA=a first\nB=b first\n"));
        QVERIFY(values.Table(path).Load());
        QCOMPARE(values.applied, (std::vector<std::pair<QString, QString>>{
                                     {"A", "a first"}, {"B", "b first"}}));
    }

    void defaultsNeverReplaceWhatStandsThere_data() {
        QTest::addColumn<bool>("aFolder");
        QTest::newRow("a file without the values") << false;
        QTest::newRow("a folder in the file's place") << true;
    }
    // In both rows something already stands at the path, so CreateDefaults must leave it alone:
    // the file keeps its bytes and the folder stays a folder.
    void defaultsNeverReplaceWhatStandsThere() {
        QFETCH(bool, aFolder);
        QVERIFY(QDir().mkpath(folder->filePath("Halvick")));
        if (aFolder)
            QVERIFY(QDir().mkpath(path));
        else
            WriteText(path, "[General]\nOTHER=1\n");
        twoValues values;
        values.Table(path).CreateDefaults();
        QCOMPARE(QFileInfo(path).isDir(), aFolder);
        if (!aFolder)
            QCOMPARE(ReadText(path), QByteArray("[General]\nOTHER=1\n"));
        // Neither row offers A or B, so the load reports failure and calls no setter.
        QVERIFY(!values.Table(path).Load());
        QVERIFY(values.applied.empty());
    }

    void aMissingValueFailsTheLoadButTheOthersApply() {
        QVERIFY(QDir().mkpath(folder->filePath("Halvick")));
        WriteText(path, "[General]\nB=kept\n");
        twoValues values;
        QVERIFY(!values.Table(path).Load());
        // A comes first in the table and is missing, yet B is still applied: the load goes on past
        // a gap and reports it through its result.
        QCOMPARE(values.applied, (std::vector<std::pair<QString, QString>>{{"B", "kept"}}));
    }

    // A file from before a value was kept loads as it always did.
    void aValueAddedLaterIsNotMissedAndWaitsForASave() {
        twoValues values;
        const auto table = [&values, this] {
            // The closing true marks C as added later. CreateDefaults then leaves it out and a
            // load does not count it as missing, while a save writes it like the others.
            settingsTable::value later{
                QStringLiteral("C"), [] { return QStringLiteral("c first"); },
                [&values](const QString& text) { values.applied.emplace_back("C", text); },
                [] { return std::optional<QString>(QStringLiteral("c now")); }, true};
            settingsTable::value a{
                QStringLiteral("A"), [] { return QStringLiteral("a first"); },
                [&values](const QString& text) { values.applied.emplace_back("A", text); },
                [] { return std::optional<QString>(QStringLiteral("a now")); }};
            // C stands before A, so the last comparison shows that values are applied in the
            // table's order, although C reached the file after A.
            return settingsTable({later, a}, path);
        };
        table().CreateDefaults();
        QCOMPARE(ReadText(path), QByteArray("[General]\nA=a first\n"));
        QVERIFY(table().Load());
        QCOMPARE(table().LoadFailureReason(), QString());
        QCOMPARE(values.applied, (std::vector<std::pair<QString, QString>>{{"A", "a first"}}));

        table().Save();
        values.applied.clear();
        QVERIFY(table().Load());
        QCOMPARE(values.applied, (std::vector<std::pair<QString, QString>>{{"C", "c now"}, {"A", "a now"}}));
    }

    void aSaveStoresWhatHasATextAndOnlyIntoAnExistingFile() {
        twoValues values;
        // With no file there, a save creates none; only CreateDefaults brings the file into being.
        values.Table(path).Save();
        QVERIFY(!QFile::exists(path));

        values.Table(path).CreateDefaults();
        values.currentA.reset();  // a list with nothing selected
        values.currentB = QStringLiteral("b, with a comma");
        values.Table(path).Save();

        QString text;
        QVERIFY(settingsFile(path).Read("A", text));
        // A had no current text at the save, so its first-run text stays in the file instead of
        // being blanked or removed.
        QCOMPARE(text, QString("a first"));
        QVERIFY(settingsFile(path).Read("B", text));
        // An INI reader such as QSettings takes an unquoted comma as a list separator, so this
        // checks that the text comes back in one piece.
        QCOMPARE(text, QString("b, with a comma"));
    }

    void handWrittenValuesReadAsWritten_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QByteArray("FILE=/music/take.mp3") << "/music/take.mp3";
        QTest::newRow("commas unquoted") << QByteArray("FILE=/music/a, b, c.mp3") << "/music/a, b, c.mp3";
        QTest::newRow("empty") << QByteArray("FILE=") << "";
    }
    void handWrittenValuesReadAsWritten() {
        QFETCH(QByteArray, line);
        QFETCH(QString, text);
        QVERIFY(QDir().mkpath(folder->filePath("Halvick")));
        WriteText(path, "[General]\n" + line + "\n");
        // Starts as a text no row expects, so the empty row passes only if Read really sets it to
        // empty.
        QString read = QStringLiteral("untouched");
        QVERIFY(settingsFile(path).Read("FILE", read));
        QCOMPARE(read, text);
        // A name that is not in the file gives false and leaves the caller's text as it was.
        QVERIFY(!settingsFile(path).Read("VOLUME", read));
        QCOMPARE(read, text);
    }

    // White space in front and one sign are accepted, and reading stops at the first character
    // that is not a digit: "12abc" gives 12. With no digits the result is 0, and a number beyond
    // the range of int is held at the nearer end, so 99999999999 gives INT_MAX.
    void storedTextReadsAsANumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("digits") << "42" << 42;
        QTest::newRow("white space before") << " \t\n7" << 7;
        QTest::newRow("a plus sign") << "+5" << 5;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("digits then other text") << "12abc" << 12;
        QTest::newRow("no digits") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("overflow") << "99999999999" << INT_MAX;
        QTest::newRow("negative overflow") << "-99999999999" << INT_MIN;
        // U+0665 is a digit to Unicode, but only 0 to 9 count here.
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0665") << 0;
    }
    void storedTextReadsAsANumber() {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(settingsFile::ToNumber(text), number);
    }

private:
    // Replacing or destroying the QTemporaryDir deletes the folder with everything in it.
    std::unique_ptr<QTemporaryDir> folder;
    QString path;
};

QTEST_GUILESS_MAIN(settingsTableTest)
#include "settingsTableTest.moc"
