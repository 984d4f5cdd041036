// The attachment group of the task windows, offscreen over a real local database: copies of a
// listed name, removal of new entries only, files dropped from the desktop, stored rows and the
// free space they take in the task window.
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "session/dmData.h"
#include "store/TADOQueryPool.h"
#include "support/client/ClientCore.h"
#include "tasks/windows/AttachmentListBox.h"
#include "util/Errors.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

// Each test builds its own AttachmentListBox on screen and answers its message boxes through
// MessageDlgResponder, pushing each answer before the action that raises the box.
class TestAttachmentListBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void copyOfAListedNameAndRemoval();
    void droppedFilesAttachInOrderUntilOneIsRefused();
    void storedRowsAreKeptAndCountTowardFreeSpace();

private:
    QString makeFile(const QString& relative, qint64 size);
    void pressDelete(AttachmentListBox& box, int row);

    // Held for the whole run so the language can be switched while a window is open.
    LanguageTable m_languages;
    QTemporaryDir m_dir;
    // Recreated by init, so every test starts from a fresh core and database.
    std::unique_ptr<ClientCore> m_client;
};

// Clearing the responder stops answers and recorded questions from one test leaking into the next.
// User id 7 is the owner the stored rows refer to, and the large free space keeps the space check
// out of the way unless a test lowers it.
void TestAttachmentListBox::init()
{
    MessageDlgResponder::clear();
    m_client = std::make_unique<ClientCore>();
    TUserProfile me;
    me.userId = 7;
    m_client->data().session().setProfile(me);
    m_client->data().session().AttachmentFreeSpace = 1e9;
}

// Creates missing folders first, so the same file name can exist in two folders.
QString TestAttachmentListBox::makeFile(const QString& relative, qint64 size)
{
    const QString path = m_dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Selects the row, then sends Delete to the list itself, as a user would.
void TestAttachmentListBox::pressDelete(AttachmentListBox& box, int row)
{
    box.list()->setCurrentRow(row);
    QTest::keyClick(box.list(), Qt::Key_Delete);
}

void TestAttachmentListBox::copyOfAListedNameAndRemoval()
{
    AttachmentListBox box(m_client->data(), nullptr, AttachmentListBox::Kind::Composer,
                          QStringLiteral("fTask"));
    box.show();
    const QString first = makeFile(QStringLiteral("one/Report.doc"), 1024);
    const QString second = makeFile(QStringLiteral("two/Report.doc"), 2048);
    // The first file with this name is added without a question.
    QVERIFY(box.attach(first));
    MessageDlgResponder::push(MessageResult::Ok);
    // The same name again asks first; Ok adds it as a copy.
    QVERIFY(box.attach(second));
    MessageDlgResponder::push(MessageResult::Cancel);
    // Cancel on the same question adds nothing, and attach reports false.
    QVERIFY(!box.attach(second));

    QCOMPARE(MessageDlgResponder::answered().size(), 2);
    QCOMPARE(MessageDlgResponder::answered().at(0).text,
             QStringLiteral("A file with that name already exists! Do you want to add a copy of it anyway?"));
    QCOMPARE(box.list()->count(), 2);
    QCOMPARE(box.list()->item(1)->text(), QStringLiteral("Report(1).doc"));
    // The copy is listed under its own caption, but stored and sent under the file's own name.
    QCOMPARE(box.newFilePaths(), (QStringList{first, second}));
    // 1,024 plus 2,048 bytes is 3,072, shown as 3 Kb.
    QCOMPARE(box.title(), QStringLiteral(" Attachments (2 Files 3 Kb)"));

    MessageDlgResponder::push(MessageResult::Cancel);
    // Cancel on the delete question keeps both entries.
    pressDelete(box, 0);
    QCOMPARE(box.entries().size(), 2);
    MessageDlgResponder::push(MessageResult::Ok);
    pressDelete(box, 0);
    QCOMPARE(MessageDlgResponder::answered().last().text,
             QStringLiteral("Do you want to delete the selected file?"));
    // Row 0, the first file, is gone, and only the copy's path is left.
    QCOMPARE(box.newFilePaths(), QStringList{second});
    QCOMPARE(box.title(), QStringLiteral(" Attachment (1 File 2 Kb)"));

    // German while the window is open: the caption follows.
    QVERIFY(m_languages.setLanguage(Language::German));
    // The caption may change only after the language change is delivered, hence the retrying
    // compare.
    QTRY_COMPARE(box.title(), QStringLiteral(" Anhang (1 Datei 2 Kb)"));
    // English is restored because later tests compare English texts.
    QVERIFY(m_languages.setLanguage(Language::English));
}

void TestAttachmentListBox::droppedFilesAttachInOrderUntilOneIsRefused()
{
    AttachmentListBox box(m_client->data(), nullptr, AttachmentListBox::Kind::Composer,
                          QStringLiteral("fTask"));
    box.show();
    // The drag events are sent only once the window is actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The mime data is created on the heap and deleted by the test itself at the end.
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(makeFile(QStringLiteral("a.txt"), 10)),
                   QUrl::fromLocalFile(makeFile(QStringLiteral("b.exe"), 10)),
                   QUrl::fromLocalFile(makeFile(QStringLiteral("c.txt"), 10))});
    QWidget* viewport = box.list()->viewport();
    const QPoint where = viewport->rect().center();
    // The drop is delivered only after the drag-enter has been accepted, as in a real drag.
    QDragEnterEvent enter(where, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    // The answer is queued before the drop because the refusal raises an error box during it.
    MessageDlgResponder::push(MessageResult::Ok); // the refusal's error box
    QDropEvent drop(where, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // Waits until the error box has been answered, since the drop may finish after sendEvent
    // returns.
    QTRY_COMPARE(MessageDlgResponder::answered().size(), 1);
    QVERIFY(MessageDlgResponder::answered().at(0).text.contains(QLatin1String("extension .exe")));
    // a.txt is attached, b.exe is refused, and c.txt after it is not attached: the files are taken
    // in order and the first refusal stops the drop.
    QCOMPARE(box.list()->count(), 1);
    QCOMPARE(box.list()->item(0)->text(), QStringLiteral("a.txt"));
    delete mime;
}

void TestAttachmentListBox::storedRowsAreKeptAndCountTowardFreeSpace()
{
    TdtmAppData& data = m_client->data();
    // A small free space makes the stored files decide the space check below.
    data.session().AttachmentFreeSpace = 4000;
    m_client->exec(QStringLiteral("INSERT INTO TASKS (OWNERID, TASKID, TITLE) VALUES (%ME, 55, 'T')"));
    const int localTaskId = m_client->value(QStringLiteral("SELECT MAX(LOCALTASKID) FROM TASKS")).toInt();
    const QString here = makeFile(QStringLiteral("stored/here.pdf"), 1000);
    // Four rows: one whose file exists in the test folder, one not yet downloaded (no local name
    // or path), one tied to the task only by LOCALTASKID, and one belonging to owner 99 that must
    // not appear.
    m_client->exec(QStringLiteral("INSERT INTO TASKATTACHMENTS (OWNERID, ATTACHMENTID, TASKID, LOCALTASKID, "
                                  "ORIGINALFILENAME, LOCALFILENAME, LOCALPATH, FILESIZE) VALUES "
                                  "(%ME, 1, 55, 0, 'here.pdf', 'here.pdf', '%1/', 1000), "
                                  "(%ME, 2, 55, 0, 'there.pdf', '', '', 1000), "
                                  "(%ME, 0, 0, %2, 'mine.pdf', 'mine.pdf', '/nowhere/', 1000), "
                                  "(99, 4, 55, 0, 'other owner.pdf', '', '', 1000)")
                       .arg(QFileInfo(here).absolutePath())
                       .arg(localTaskId));

    AttachmentListBox box(data, nullptr, AttachmentListBox::Kind::TaskWindow, QStringLiteral("fEditTask"));
    box.show();
    box.loadTask(localTaskId);
    QCOMPARE(box.entries().size(), 3);
    // The three owned rows are 3,000 bytes, shown as 2 Kb.
    QCOMPARE(box.title(), QStringLiteral(" Attachments (3 Files 2 Kb)"));
    QCOMPARE(box.newEntryCount(), 0);
    // A stored file found on disk gets its full path.
    QCOMPARE(box.entries().at(0).fullPath, here);
    // The not-yet-downloaded row has no path.
    QVERIFY(box.entries().at(1).fullPath.isEmpty());
    // The role UserRole + 2 of the first row is expected to hold "O".
    QCOMPARE(box.list()->item(0)->data(Qt::UserRole + 2).toString(), QStringLiteral("O"));

    // 3,000 stored bytes + 1,500 exceed 4,000; in the task window the stored files count.
    QVERIFY_THROWS_EXCEPTION(EBusinessRuleException, box.attach(makeFile(QStringLiteral("new.pdf"), 1500)));
    // 3,000 stored plus 1,000 new is exactly 4,000, so it is accepted.
    QVERIFY(box.attach(makeFile(QStringLiteral("small.pdf"), 1000)));
    QCOMPARE(box.newEntryCount(), 1);

    // A stored entry cannot be removed: no question, nothing gone.
    pressDelete(box, 0);
    QVERIFY(MessageDlgResponder::answered().isEmpty());
    // Three stored entries plus the one new entry.
    QCOMPARE(box.entries().size(), 4);

    // Opening a stored entry whose file is here hands it to the desktop.
    QUrl opened;
    // The opener stands in for the desktop hand-off; it records the URL and reports success.
    box.setOpener([&opened](const QUrl& url) {
        opened = url;
        return true;
    });
    box.openEntry(0);
    QCOMPARE(opened, QUrl::fromLocalFile(here));
    // From the keyboard as well: Enter on the current entry opens it.
    opened.clear();
    // The list needs focus and a current row for the Return key to reach it.
    box.list()->setFocus();
    box.list()->setCurrentRow(0);
    QTest::keyClick(box.list(), Qt::Key_Return);
    QCOMPARE(opened, QUrl::fromLocalFile(here));
}

QTEST_MAIN(TestAttachmentListBox)
#include "tst_attachmentlistbox.moc"
