/*
 * Tests UpdaterFiles on its own: ReplaceUpdater, which brings a fresh Updater into place as
 * ActualUpdater within a folder, and UpdaterArguments, which builds the updater's command line.
 * Folder contents are written and read back as name=content strings, so a whole folder compares as
 * one sorted list.
 */
#include "lang/LanguageTable.h"
#include "update/UpdaterFiles.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TestUpdaterFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_language = std::make_unique<LanguageTable>(); }

    void replaceUpdater_data();
    void replaceUpdater();
    void oldCopyThatCannotMoveAsideIsReported();
    void titleSpansSeveralArguments();

private:
    std::unique_ptr<LanguageTable> m_language;
};

namespace {

// Files as "name=content"; a missing name is an absent file.
void writeFiles(const QDir& folder, const QStringList& files)
{
    // Section 0 is the name and everything after the first '=' the content, so content may itself
    // contain '='.
    for (const QString& entry : files) {
        QFile file(folder.filePath(entry.section(QLatin1Char('='), 0, 0)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(entry.section(QLatin1Char('='), 1).toUtf8());
    }
}

// Lists only files, sorted by name, as name=content; subfolders, such as a blocking Updater.bkp,
// are left out.
QStringList readFiles(const QDir& folder)
{
    QStringList files;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files << name + QLatin1Char('=') + QString::fromUtf8(file.readAll());
    }
    return files;
}

} // namespace

// before is written into an empty folder, after is its expected file list, and readOnly strips
// write permission from every file before the call.
void TestUpdaterFiles::replaceUpdater_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("readOnly");

    // A leftover Updater.bkp is removed even when there is nothing new to put in place.
    QTest::newRow("nothing new -> unchanged, old backup removed")
        << QStringList{"ActualUpdater=old", "Updater.bkp=older"} << QStringList{"ActualUpdater=old"} << false;
    QTest::newRow("only a new Updater -> takes the running name")
        << QStringList{"Updater=new"} << QStringList{"ActualUpdater=new"} << false;
    QTest::newRow("both -> new replaces old, no backup left")
        << QStringList{"ActualUpdater=old", "Updater=new", "Updater.bkp=older"}
        << QStringList{"ActualUpdater=new"} << false;
    QTest::newRow("read-only files -> replaced all the same")
        << QStringList{"ActualUpdater=old", "Updater=new"} << QStringList{"ActualUpdater=new"} << true;
}

void TestUpdaterFiles::replaceUpdater()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, readOnly);

    QTemporaryDir dir;
    const QDir folder(dir.path());
    writeFiles(folder, before);
    if (readOnly) {
        for (const QString& name : folder.entryList(QDir::Files))
            QFile::setPermissions(folder.filePath(name), QFileDevice::ReadOwner);
    }
    // The folder is given with a trailing slash here and without one in the failure test, so both
    // forms are exercised.
    UpdaterFiles::ReplaceUpdater(dir.path() + QLatin1Char('/'));
    QCOMPARE(readFiles(folder), after);
    // ActualUpdater must end writable, even in the read-only row.
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("ActualUpdater"))).isWritable());
}

void TestUpdaterFiles::oldCopyThatCannotMoveAsideIsReported()
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    writeFiles(folder, {QStringLiteral("ActualUpdater=old"), QStringLiteral("Updater=new")});
    // A folder in the backup's place can be neither deleted as a file nor renamed onto.
    QVERIFY(folder.mkpath(QStringLiteral("Updater.bkp/kept")));

    // ReplaceUpdater must throw EPlomoError asking to delete the old ActualUpdater by its full
    // path, and leave both files as they were.
    try {
        UpdaterFiles::ReplaceUpdater(dir.path());
        QFAIL("no error for an old copy that cannot be moved aside");
    } catch (const EPlomoError& e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("In order to update version, please manually delete")),
                 qPrintable(e.message()));
        QVERIFY(e.message().contains(folder.filePath(QStringLiteral("ActualUpdater"))));
    }
    QCOMPARE(readFiles(folder), (QStringList{"ActualUpdater=old", "Updater=new"}));
}

void TestUpdaterFiles::titleSpansSeveralArguments()
{
    // A trailing blank in the title is dropped and each word becomes its own argument; with an
    // empty service URL no --service pair comes first, and the mode is followed by "0".
    QCOMPARE(UpdaterFiles::UpdaterArguments(QString(), QStringLiteral("Tarvix™ "), QStringLiteral("2")),
             (QStringList{"Tarvix™", "2", "0"}));
    QCOMPARE(UpdaterFiles::UpdaterArguments(QStringLiteral("https://tasks.example:8417"),
                                            QStringLiteral("Tarvix Team Edition"), QStringLiteral("0")),
             (QStringList{"--service", "https://tasks.example:8417", "Tarvix", "Team", "Edition", "0", "0"}));
}

QTEST_GUILESS_MAIN(TestUpdaterFiles)
#include "tst_updatefiles.moc"
