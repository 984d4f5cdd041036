/*
 * Tests the language table behind the program's texts. It covers lookups by table and key in each
 * language, keys in any letter case, and fallback first to English and then to the key itself. It
 * also covers language switches with their signal and the application's LanguageChange events, and
 * the rule of one live table at a time. Some tests use the tests' own small tables from
 * testLanguageDirectory, others the program's default ones. Several also ask qtTrId directly,
 * because the table's translators serve the whole application under ids made of the lower-cased
 * table and key joined by a dot. The last two tests read the program's .ts sources through
 * readTsFile and check them for complete, finished and correctly spelled texts.
 */
#include "lang/LanguageTable.h"
#include "lang/TestLanguages.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Counts the LanguageChange events that reach the application object.
class LanguageChangeCounter : public QObject
{
public:
    // This is the number of LanguageChange events seen since the filter was installed; it only
    // grows.
    int count = 0;

protected:
    // The filter counts the event, then hands it on, so watching never keeps the event from the
    // application.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Holds one message of a .ts file: its id, its translation text, and whether that translation is
// marked unfinished.
struct TsEntry
{
    QString id;
    QString translation;
    bool unfinished = false;
};

// Walks the start elements in order: each message opens a new entry with its id, and the next
// translation element fills the last entry. A translation seen before any message is ignored. An
// unreadable file or malformed XML ends the run with qFatal instead of returning a partial list.
QList<TsEntry> readTsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(path));
    QList<TsEntry> entries;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"message") {
            entries.append({xml.attributes().value(QLatin1String("id")).toString(), {}, false});
        } else if (xml.name() == u"translation" && !entries.isEmpty()) {
            entries.last().unfinished = xml.attributes().value(QLatin1String("type")) == u"unfinished";
            // readElementText reads up to the translation's end tag, so the loop carries on after
            // it.
            entries.last().translation = xml.readElementText();
        }
    }
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return entries;
}

} // namespace

class TestLanguageTable : public QObject
{
    Q_OBJECT

private slots:
    void eachLanguageGivesItsOwnText_data();
    void eachLanguageGivesItsOwnText();
    void lookupIgnoresLetterCase_data();
    void lookupIgnoresLetterCase();
    void textMissingInActiveLanguageFallsBackToEnglish_data();
    void textMissingInActiveLanguageFallsBackToEnglish();
    void unknownKeyShowsTheKey();
    void setLanguage_data();
    void setLanguage();
    void switchNotifiesTheApplicationOnlyOnChange();
    void languageNamesAreEachLanguagesOwn();
    void onlyOneTableAtATimeAndEnglishIsRequired();
    void programTablesHaveEveryTextInEveryLanguage();
    void programTextsHaveNoKnownMisspellings();
};

// Languages 1, 2 and 3 are English, Spanish and German, as the row names show. The last row checks
// that a leading blank in a stored text comes back as written, not trimmed.
void TestLanguageTable::eachLanguageGivesItsOwnText_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("English shared error") << 1 << "dtmAppData"
                                          << "stERRMSG005"
                                          << "No internet connection is available!";
    QTest::newRow("Spanish shared error") << 2 << "dtmAppData"
                                          << "stERRMSG005"
                                          << "¡No hay ninguna conexión a Internet disponible!";
    QTest::newRow("German shared error") << 3 << "dtmAppData"
                                         << "stERRMSG005"
                                         << "Es ist keine Internetverbindung verfügbar!";
    QTest::newRow("English dialog kind") << 1 << "fMyMessageDlg"
                                         << "stCONFIRMATION"
                                         << "Confirmation";
    QTest::newRow("Spanish dialog kind") << 2 << "fMyMessageDlg"
                                         << "stCONFIRMATION"
                                         << "Confirmación";
    QTest::newRow("German dialog kind") << 3 << "fMyMessageDlg"
                                        << "stCONFIRMATION"
                                        << "Bestätigung";
    QTest::newRow("German options caption") << 3 << "fOptions"
                                            << "chkHintsOnTray"
                                            << "Aufgabenhinweise am Symbol im Infobereich anzeigen";
    QTest::newRow("Spanish keeps leading blank")
        << 2 << "dtmAppData"
        << "stERRMSG003"
        << " o usted no ha iniciado sesión con esta cuenta en este equipo";
}

void TestLanguageTable::eachLanguageGivesItsOwnText()
{
    QFETCH(int, language);
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    LanguageTable languages;
    QVERIFY(languages.setLanguage(language));
    QCOMPARE(languages.lookup(table, key), expected);
    // The static text call answers through the live table, so it must agree with the instance's
    // lookup.
    QCOMPARE(LanguageTable::text(table, key), expected);
}

// Each spelling of the same table and key must reach the one Spanish text.
void TestLanguageTable::lookupIgnoresLetterCase_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");

    QTest::newRow("as written") << "fMyMessageDlg"
                                << "stAnErrorOccurred";
    QTest::newRow("upper case") << "FMYMESSAGEDLG"
                                << "STANERROROCCURRED";
    QTest::newRow("lower case") << "fmymessagedlg"
                                << "stanerroroccurred";
    QTest::newRow("mixed") << "FmYmEsSaGeDlG"
                           << "sTaNeRrOrOcCuRrEd";
}

void TestLanguageTable::lookupIgnoresLetterCase()
{
    QFETCH(QString, table);
    QFETCH(QString, key);

    LanguageTable languages;
    QVERIFY(languages.setLanguage(Language::Spanish));
    QCOMPARE(languages.lookup(table, key), QStringLiteral("Se ha producido un error. Código de error"));
}

// In the tests' German table one text is empty and one is absent; both must give the English text,
// while a present German text is kept.
void TestLanguageTable::textMissingInActiveLanguageFallsBackToEnglish_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty in German -> English") << "stEmptyInGerman"
                                                << "Only English here";
    QTest::newRow("absent from German -> English") << "stMissingInGerman"
                                                   << "Not in German";
    QTest::newRow("present in German -> German") << "stGreeting"
                                                 << "Hallo";
}

void TestLanguageTable::textMissingInActiveLanguageFallsBackToEnglish()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);

    LanguageTable languages(testLanguageDirectory());
    QVERIFY(languages.setLanguage(Language::German));
    // find returns an optional, which here holds the text chosen after fallback.
    QCOMPARE(languages.find(u"fTest", key), std::optional<QString>(expected));
    // The application's translator stack gives the same answer to code that asks Qt directly.
    const QByteArray id = (QStringLiteral("ftest.") + key.toLower()).toUtf8();
    QCOMPARE(qtTrId(id.constData()), expected);
}

void TestLanguageTable::unknownKeyShowsTheKey()
{
    // With no table alive, text gives back the key itself.
    QCOMPARE(LanguageTable::text(u"fTest", u"stGreeting"), QStringLiteral("stGreeting"));

    LanguageTable languages(testLanguageDirectory());
    QVERIFY(languages.setLanguage(Language::Spanish));
    // An unknown key makes find return nullopt, while lookup and text return the key. An unknown
    // table such as "fOther" does the same.
    QCOMPARE(languages.find(u"fTest", u"stNoSuchKey"), std::nullopt);
    QCOMPARE(languages.lookup(u"fTest", u"stNoSuchKey"), QStringLiteral("stNoSuchKey"));
    QCOMPARE(LanguageTable::text(u"fOther", u"stGreeting"), QStringLiteral("stGreeting"));
    // The static call now follows the table built just above.
    QCOMPARE(LanguageTable::text(u"fTest", u"stGreeting"), QStringLiteral("Hola"));
}

// A fresh table starts in English (1). Asking for English again is accepted but emits no signal.
// The ids 0, 4 and -1 are refused and leave English active.
void TestLanguageTable::setLanguage_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("active");
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<int>("signalCount");

    QTest::newRow("Spanish -> switched") << 2 << true << 2 << "Hola" << 1;
    QTest::newRow("German -> switched") << 3 << true << 3 << "Hallo" << 1;
    QTest::newRow("English again -> no signal") << 1 << true << 1 << "Hello" << 0;
    QTest::newRow("0 -> refused") << 0 << false << 1 << "Hello" << 0;
    QTest::newRow("4 -> refused") << 4 << false << 1 << "Hello" << 0;
    QTest::newRow("-1 -> refused") << -1 << false << 1 << "Hello" << 0;
}

void TestLanguageTable::setLanguage()
{
    QFETCH(int, requested);
    QFETCH(bool, accepted);
    QFETCH(int, active);
    QFETCH(QString, greeting);
    QFETCH(int, signalCount);

    LanguageTable languages(testLanguageDirectory());
    QSignalSpy changed(&languages, &LanguageTable::languageChanged);
    QCOMPARE(languages.setLanguage(requested), accepted);
    QCOMPARE(languages.languageId(), active);
    QCOMPARE(languages.lookup(u"fTest", u"stGreeting"), greeting);
    QCOMPARE(changed.count(), signalCount);
    // The signal's first argument carries the new language id.
    if (signalCount > 0)
        QCOMPARE(changed.first().first().toInt(), active);
}

void TestLanguageTable::switchNotifiesTheApplicationOnlyOnChange()
{
    LanguageTable languages(testLanguageDirectory());
    LanguageChangeCounter counter;
    // The filter goes on qApp, so every LanguageChange event that a switch sends to the
    // application is counted.
    qApp->installEventFilter(&counter);

    QVERIFY(languages.setLanguage(Language::Spanish));
    // Only "more than zero" is checked, since a switch may send more than one event.
    QVERIFY(counter.count > 0);
    const int afterSwitch = counter.count;
    // Choosing the language already active must send no event.
    QVERIFY(languages.setLanguage(Language::Spanish));
    QCOMPARE(counter.count, afterSwitch);
    QVERIFY(languages.setLanguage(Language::German));
    QVERIFY(counter.count > afterSwitch);
    // The Spanish translator is no longer consulted: German falls back to English, not Spanish.
    QCOMPARE(qtTrId("ftest.stmissingingerman"), QStringLiteral("Not in German"));

    // The counter is detached so later tests run without it.
    qApp->removeEventFilter(&counter);
}

// languageIds lists 1 to 3, and each name is written in its own language even though German is
// active. An unknown id such as 4 gives an empty string.
void TestLanguageTable::languageNamesAreEachLanguagesOwn()
{
    LanguageTable languages;
    QVERIFY(languages.setLanguage(Language::German));
    QCOMPARE(LanguageTable::languageIds(), QList<int>({1, 2, 3}));
    QCOMPARE(languages.languageName(1), QStringLiteral("English"));
    QCOMPARE(languages.languageName(2), QStringLiteral("Español"));
    QCOMPARE(languages.languageName(3), QStringLiteral("Deutsch"));
    QCOMPARE(languages.languageName(4), QString());
}

void TestLanguageTable::onlyOneTableAtATimeAndEnglishIsRequired()
{
    // A folder without tables makes the constructor throw EPlomoError, and no current table is
    // left behind.
    QVERIFY_THROWS_EXCEPTION(EPlomoError, LanguageTable{QStringLiteral(":/no/such/folder")});
    QCOMPARE(LanguageTable::current(), nullptr);
    {
        LanguageTable languages;
        QCOMPARE(LanguageTable::current(), &languages);
        // A second table made while one lives also throws, and the first stays current.
        QVERIFY_THROWS_EXCEPTION(EPlomoError, LanguageTable{testLanguageDirectory()});
        QCOMPARE(LanguageTable::current(), &languages);
    }
    // Destroying the table clears current.
    QCOMPARE(LanguageTable::current(), nullptr);
    // The translators left the application with their table.
    QCOMPARE(qtTrId("dtmappdata.sterror"), QStringLiteral("dtmappdata.sterror"));
}

// Every id must have a text in every language, or a Spanish or German user meets English.
void TestLanguageTable::programTablesHaveEveryTextInEveryLanguage()
{
    // PLOMO_LANG_DIR is a string macro naming the folder of the program's .ts files.
    const QDir dir(QStringLiteral(PLOMO_LANG_DIR));
    QSet<QString> englishIds;
    for (const char* code : {"en", "es", "de"}) {
        const QString path = dir.filePath(QStringLiteral("plomo_%1.ts").arg(code));
        const QList<TsEntry> entries = readTsFile(path);
        QVERIFY2(!entries.isEmpty(), qPrintable(path));
        QSet<QString> ids;
        for (const TsEntry& entry : entries) {
            const QString where = path + QLatin1Char(' ') + entry.id;
            // Each id must be all lower case and contain a dot, matching the table.key form that
            // lookups build.
            QVERIFY2(entry.id == entry.id.toLower() && entry.id.contains(QLatin1Char('.')),
                     qPrintable(where));
            QVERIFY2(!ids.contains(entry.id), qPrintable(where + QStringLiteral(" twice")));
            // An empty translation or one still marked unfinished counts as missing.
            QVERIFY2(!entry.translation.isEmpty() && !entry.unfinished, qPrintable(where));
            ids.insert(entry.id);
        }
        // English is read first, so its id set becomes the reference. Spanish and German must
        // equal it exactly, with no id missing and none extra.
        if (qstrcmp(code, "en") == 0)
            englishIds = ids;
        else
            QCOMPARE(ids, englishIds);
    }
}

// Misspellings users met in the texts ("conection", "Tasks Founded", ...), and blanks before a
// question mark; none may come back in any language.
void TestLanguageTable::programTextsHaveNoKnownMisspellings()
{
    // The patterns are regular expressions matched without regard to case. \\b keeps a match to a
    // whole word, so "\\bfounded\\b" flags "Tasks Founded" but not "unfounded", and " \\?" flags a
    // blank before a question mark.
    static const char* const wrong[] = {"\\bconection",     "\\baready\\b",  "\\banually\\b",
                                        "\\bfounded\\b",    "\\baplication", "there is no updates",
                                        "unlocked you",     "\\bduetime\\b", "sychroniz",
                                        "existent account", " \\?"};
    const QDir dir(QStringLiteral(PLOMO_LANG_DIR));
    QStringList faults;
    for (const char* code : {"en", "es", "de"}) {
        const QString path = dir.filePath(QStringLiteral("plomo_%1.ts").arg(code));
        for (const TsEntry& entry : readTsFile(path)) {
            for (const char* word : wrong) {
                const QRegularExpression pattern(QLatin1String(word),
                                                 QRegularExpression::CaseInsensitiveOption);
                if (pattern.match(entry.translation).hasMatch())
                    faults << QStringLiteral("%1 %2: \"%3\"")
                                  .arg(QLatin1String(code), entry.id, entry.translation);
            }
        }
    }
    // All faults are gathered before this single check, so one run lists every bad text with its
    // language and id.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// QTEST_GUILESS_MAIN builds the QCoreApplication that qApp, the event filter and the installed
// translators need.
QTEST_GUILESS_MAIN(TestLanguageTable)
#include "tst_languagetable.moc"
