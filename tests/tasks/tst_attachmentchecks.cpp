// The checks a file passes before it joins an attachment list, on real files in a temporary
// folder, and the captions of copies and of the attachment group.
#include "lang/LanguageTable.h"
#include "tasks/AttachmentChecks.h"
#include "util/Errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/file.h>

// Data-driven rows feed the file checks and both caption builders. Every row writes its file under
// its own name in one shared temporary folder, so rows do not disturb each other.
class TestAttachmentChecks : public QObject
{
    Q_OBJECT

private slots:
    void checkFile_data();
    void checkFile();
    void fileLockedByAnotherProgramIsRefused();
    void copyCaption_data();
    void copyCaption();
    void groupCaption_data();
    void groupCaption();

private:
    QString makeFile(const QString& name, qint64 size);

    LanguageTable m_languages;
    QTemporaryDir m_dir;
};

// resize sets the file to the requested length, so a large size needs no written content; any
// failure stops the run.
QString TestAttachmentChecks::makeFile(const QString& name, qint64 size)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestAttachmentChecks::checkFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");      // -1: no such file
    QTest::addColumn<qint64>("listed");    // bytes already listed in the window
    QTest::addColumn<double>("freeSpace"); // the user's free attachment space
    QTest::addColumn<QString>("refusal");  // start of the message; empty when accepted

    const double plenty = 1e9;
    // With this row and the next, the size limit is inclusive: 10,000,000 bytes passes and one
    // more byte is refused.
    QTest::newRow("exactly 10,000,000 bytes -> accepted")
        << "big.pdf" << qint64(10'000'000) << qint64(0) << plenty << "";
    QTest::newRow("10,000,001 bytes -> too big")
        << "bigger.pdf" << qint64(10'000'001) << qint64(0) << plenty << "Invalid file size. The file";
    QTest::newRow(".exe -> refused extension")
        << "setup.exe" << qint64(10) << qint64(0) << plenty
        << "Invalid file extension! For security reasons files with extension .exe";
    // The trailing space in the expected prefix makes the message name exactly .c, so a refusal
    // that names .com would not match.
    QTest::newRow(".c (inside .com) -> refused")
        << "main.c" << qint64(10) << qint64(0) << plenty
        << "Invalid file extension! For security reasons files with extension .c ";
    // The extension is matched without regard to case and is reported in lower case.
    QTest::newRow(".EX upper case -> refused")
        << "data.EX" << qint64(10) << qint64(0) << plenty
        << "Invalid file extension! For security reasons files with extension .ex ";
    QTest::newRow(".txt -> accepted") << "notes.txt" << qint64(10) << qint64(0) << plenty << "";
    QTest::newRow("no extension -> accepted") << "README" << qint64(10) << qint64(0) << plenty << "";
    QTest::newRow("missing file -> invalid file")
        << "gone.txt" << qint64(-1) << qint64(0) << plenty << "Invalid File: ";
    // 3,000 listed plus 1,500 new is 4,500, over the 4,000 free; the message shows the 4,000 bytes
    // as 4 Kb.
    QTest::newRow("listed + file over free space -> refused")
        << "plan.doc" << qint64(1500) << qint64(3000) << 4000.0
        << "The files you are trying to attach exceed your free attachment available space (4 Kb).";
    // 3,000 plus 1,000 equals the 4,000 free, so the space limit is inclusive too.
    QTest::newRow("listed + file exactly the free space -> accepted")
        << "plan2.doc" << qint64(1000) << qint64(3000) << 4000.0 << "";
}

void TestAttachmentChecks::checkFile()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(qint64, listed);
    QFETCH(double, freeSpace);
    QFETCH(QString, refusal);

    // A size of -1 only builds the path, so CheckFile sees a file that does not exist.
    const QString path = size < 0 ? m_dir.filePath(name) : makeFile(name, size);
    try {
        const TAttachmentFile file = AttachmentChecks::CheckFile(path, listed, freeSpace, u"fTask");
        QVERIFY2(refusal.isEmpty(), "the file was accepted");
        QCOMPARE(file.fileName, name);
        QCOMPARE(file.size, size);
        // The folder comes back with a trailing slash, so folder plus fileName forms the full
        // path.
        QCOMPARE(file.folder, m_dir.path() + QLatin1Char('/'));
    } catch (const EBusinessRuleException& e) {
        // A refusal in a row that expects acceptance fails here, and the refusal text is printed.
        QVERIFY2(!refusal.isEmpty(), qPrintable(e.message()));
        QVERIFY2(e.message().startsWith(refusal), qPrintable(e.message()));
    }
}

void TestAttachmentChecks::fileLockedByAnotherProgramIsRefused()
{
    const QString path = makeFile(QStringLiteral("open.xls"), 100);
    // Before any lock the freshly written file counts as exclusive, so the refusal below is caused
    // by the lock alone.
    QVERIFY(AttachmentChecks::IsFileExclusive(path));
    QFile holder(path);
    QVERIFY(holder.open(QIODevice::ReadWrite));
    // flock on a second open of the same file takes an exclusive, non-blocking lock; 0 means the
    // lock was granted.
    QCOMPARE(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
    QVERIFY_THROWS_EXCEPTION(EBusinessRuleException, AttachmentChecks::CheckFile(path, 0, 1e9, u"fTask"));
    // The call is repeated because the throw check above does not expose the exception, and the
    // message has to be inspected.
    try {
        AttachmentChecks::CheckFile(path, 0, 1e9, u"fTask");
    } catch (const EBusinessRuleException& e) {
        QVERIFY(e.message().contains(QLatin1String("is being used by another application")));
    }
    ::flock(holder.handle(), LOCK_UN);
    // After the lock is released the file is exclusive again.
    QVERIFY(AttachmentChecks::IsFileExclusive(path));
}

void TestAttachmentChecks::copyCaption_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("free name -> itself") << "Report.doc" << QStringList{"Other.doc"} << "Report.doc";
    // Names are compared without regard to case, so report.DOC already occupies Report.doc.
    QTest::newRow("taken -> (1) before the dot")
        << "Report.doc" << QStringList{"report.DOC"} << "Report(1).doc";
    QTest::newRow("(1) taken too -> (2)")
        << "Report.doc" << QStringList{"Report.doc", "Report(1).doc"} << "Report(2).doc";
    // The counter goes before the first dot, so a double extension stays together.
    QTest::newRow("first dot, not the last") << "a.tar.gz" << QStringList{"a.tar.gz"} << "a(1).tar.gz";
    QTest::newRow("no dot -> in front") << "README" << QStringList{"README"} << "(1)README";
}

void TestAttachmentChecks::copyCaption()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, listed);
    QFETCH(QString, caption);
    QCOMPARE(AttachmentChecks::CaptionFor(fileName, listed), caption);
}

void TestAttachmentChecks::groupCaption_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("composer, one file")
        << "fTask" << 1 << qint64(2047) << true << " Attachment (1 File 1 Kb)";
    QTest::newRow("composer, none") << "fTask" << 0 << qint64(0) << false
                                    << " Attachments ( No Files Currently Attached )";
    // A single file in the task window has no leading space and spaces inside the brackets (5,000
    // bytes gives 4 Kb), unlike the composer form.
    QTest::newRow("task window, one file")
        << "fEditTask" << 1 << qint64(5000) << false << "Attachment ( 1 File 4 Kb )";
    QTest::newRow("task window, three files")
        << "fEditTask" << 3 << qint64(3 * 1024) << false << " Attachments (3 Files 3 Kb)";
    // With no files, the task window shows the short text only while the list is unchanged; after
    // a removal it shows the composer's text.
    QTest::newRow("task window, none loaded")
        << "fEditTask" << 0 << qint64(0) << false << " Attachments ( No Files )";
    QTest::newRow("task window, none after a removal")
        << "fEditTask" << 0 << qint64(0) << true << " Attachments ( No Files Currently Attached )";
}

void TestAttachmentChecks::groupCaption()
{
    QFETCH(QString, table);
    QFETCH(int, count);
    QFETCH(qint64, bytes);
    QFETCH(bool, changed);
    QFETCH(QString, caption);
    QCOMPARE(AttachmentChecks::GroupCaption(count, bytes, changed, table), caption);
}

QTEST_GUILESS_MAIN(TestAttachmentChecks)
#include "tst_attachmentchecks.moc"
