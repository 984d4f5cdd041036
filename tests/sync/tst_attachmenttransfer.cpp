// Attachments between two clients' cores and the real service: the bytes travel on transfer
// threads and arrive identical, an upload that did not get through leaves its row unsent and is
// sent again without a second attachment on the service, and a download that does not complete
// never leaves a file under its final name.
#include "lang/TransferNotifier.h"
#include "net/ServiceRequests.h"
#include "protocol/AnswerColumns.h"
#include "protocol/DataPacket.h"
#include "store/TADOQueryPool.h"
#include "support/FakeHttpServer.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "support/client/ClientCore.h"
#include "sync/AttachmentExchange.h"
#include "sync/TAttachmentDownloadThread.h"
#include "tasks/TaskCreation.h"
#include "util/DayCount.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both users added in initTestCase sign in with this password, through ServiceClient and through
// each ClientCore.
const QString Password = QStringLiteral("pass-word-1");

// Stops the transfer at its first progress notice, on the transfer's own thread, as the progress
// box's Cancel would midway.
class CancellingFollower : public TransferFollower
{
public:
    // The direct connection runs Stop on whichever thread emits progressStep, at the very first
    // step, instead of queuing it to the thread that owns `thread`; tying it to `thread` drops the
    // connection along with the transfer.
    void Follow(TAttachmentTransferThread& thread, Direction direction, const QString& fileName) override
    {
        QObject::connect(
            &thread.notifier(), &TransferNotifier::progressStep, &thread, [&thread] { thread.Stop(); },
            Qt::DirectConnection);
        // The rest of the following, including the wait for the end, is left to the ordinary
        // waiting follower.
        WaitingTransferFollower().Follow(thread, direction, fileName);
    }
};

// The fixed seed makes every call with the same size return the same bytes, so the `good` built in
// incompleteDownloadLeavesNoFile_data equals the one built in the test function. fillRange writes
// size / 4 words (65536 bytes gives 16384 words), and every size used here is a multiple of 4.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator(20260101).fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// QByteArray::toHex gives lowercase hex, the form compared with bob's SHA256 column and handed to
// the download thread as the expected hash.
QString sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

// One service process and two client cores are shared by every test function, so the link from ana
// to bob made in initTestCase and the rows left by earlier tests carry over.
class TestAttachmentTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileArrivesIdenticalAfterAnInterruptedUpload();
    void refusedUploadLeavesTheRowUnsent();
    // Supplies the rows that the next function runs once each.
    void incompleteDownloadLeavesNoFile_data();
    void incompleteDownloadLeavesNoFile();
    void namesFromTheServiceAreCleaned();

private:
    // A new task from ana to bob with one attached file, deposited by ana's cycle.
    int sendTask(const QString& fileName, const QByteArray& bytes);
    QString writeFile(const QString& name, const QByteArray& bytes);
    // One attachment row of the service's list; `available` is true when AVAILABLE is non-zero.
    struct Listed
    {
        int attachmentId;
        bool available;
    };
    // The service's attachments of the task, as getnewtaskattachments lists them to the client.
    QList<Listed> serviceAttachments(ClientCore& client, int taskId);

    // Members are destroyed in reverse order, so both client cores go before the temporary folder
    // and the service process.
    ServiceProcess m_service;
    QTemporaryDir m_files;
    std::unique_ptr<ClientCore> m_ana;
    std::unique_ptr<ClientCore> m_bob;
};

void TestAttachmentTransfer::initTestCase()
{
    QVERIFY(m_service.addUser(QStringLiteral("ana@files.plomo"), Password, QStringLiteral("Ana"),
                              QStringLiteral("A")) > 0);
    QVERIFY(m_service.addUser(QStringLiteral("bob@files.plomo"), Password, QStringLiteral("Bob"),
                              QStringLiteral("B")) > 0);
    // On failure the service's output is printed to help find the reason.
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    ServiceClient client(m_service.baseUrl());
    qint64 anaId = 0;
    // login returns an empty token on failure and fills anaId with ana's user id, which the
    // searchuser post needs.
    const QString token = client.login(QStringLiteral("ana@files.plomo"), Password, &anaId);
    QVERIFY(!token.isEmpty());
    QCOMPARE(client
                 .post(QStringLiteral("searchuser"),
                       {{QStringLiteral("userid"), QString::number(anaId)},
                        {QStringLiteral("email"), QStringLiteral("bob@files.plomo")},
                        {QStringLiteral("MODIFY"), QStringLiteral("0")},
                        {QStringLiteral("STATUSID"), QStringLiteral("1")}},
                       token)
                 .status,
             200);
    // The cores are made only after the service has started, because they are given its base URL.
    const QString base = m_service.baseUrl().toString();
    m_ana = std::make_unique<ClientCore>(base, QStringLiteral("ana@files.plomo"), Password);
    m_bob = std::make_unique<ClientCore>(base, QStringLiteral("bob@files.plomo"), Password);
}

QString TestAttachmentTransfer::writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(m_files.filePath(name));
    // QIODevice::WriteOnly truncates, so writing an existing name replaces its content; a short
    // write ends the whole test program.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

// One cycle of ana's deposits the task and the attachment, and the TASKID that the cycle stored
// for the local row is read back.
int TestAttachmentTransfer::sendTask(const QString& fileName, const QByteArray& bytes)
{
    NewTaskValues values;
    values.performerId = m_bob->me();
    values.title = fileName;
    values.dueLocal = DayCount::fromDateTime(QDateTime(QDate(2031, 5, 6), QTime(17, 30), Qt::UTC));
    values.hours = 1;
    values.attachments = {writeFile(fileName, bytes)};
    const int local =
        CreateLocalTask(m_ana->data().queries(), m_ana->data().session(), m_ana->data().clock(), 1, values);
    m_ana->cycle().Synchronize(false);
    // %1 is the local id returned by CreateLocalTask.
    return m_ana->count(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(local));
}

QList<TestAttachmentTransfer::Listed> TestAttachmentTransfer::serviceAttachments(ClientCore& client,
                                                                                 int taskId)
{
    DataPacket all;
    ServiceRequests& requests = client.data().requests();
    requests.BeginUserRequest();
    // Every new attachment the service lists to this client is fetched, then filtered by task
    // below.
    requests.PostRows(QStringLiteral("/operations/getnewtaskattachments.dbsp"), all);
    QList<Listed> listed;
    for (int r = 0; r < all.rowCount(); ++r) {
        if (all.integer(r, u"TASKID") == taskId)
            listed.append({int(all.integer(r, u"ATTACHMENTID")), all.integer(r, u"AVAILABLE") != 0});
    }
    return listed;
}

void TestAttachmentTransfer::fileArrivesIdenticalAfterAnInterruptedUpload()
{
    const QByteArray bytes = randomBytes(1024 * 1024);
    // The cancelling follower is in place only for the first cycle; it is removed at once so that
    // later cycles upload in full.
    CancellingFollower cancel;
    m_ana->cycle().setTransferFollower(&cancel);
    const int taskId = sendTask(QStringLiteral("big.bin"), bytes);
    m_ana->cycle().setTransferFollower(nullptr);
    QVERIFY(taskId > 0);
    // arg replaces only numbered markers, so anaRow.arg("ATTACHMENTID") fills %1 and leaves %ME
    // untouched for the client core.
    const QString anaRow =
        QStringLiteral("SELECT %1 FROM TASKATTACHMENTS WHERE OWNERID = %ME AND ORIGINALFILENAME = 'big.bin'");
    // The cancelled upload leaves ana's row with attachment id 0, even though the service has
    // already registered the file without its bytes.
    QCOMPARE(m_ana->count(anaRow.arg("ATTACHMENTID")), 0);
    const QList<Listed> registered = serviceAttachments(*m_ana, taskId);
    QCOMPARE(registered.size(), 1);
    QVERIFY(!registered.first().available);

    // The next cycle registers it again under the same retry key and uploads it.
    m_ana->cycle().Synchronize(false);
    const QList<Listed> uploaded = serviceAttachments(*m_ana, taskId);
    QCOMPARE(uploaded.size(), 1);
    QVERIFY(uploaded.first().available);
    const int attachmentId = uploaded.first().attachmentId;
    QCOMPARE(attachmentId, registered.first().attachmentId);
    QCOMPARE(m_ana->count(anaRow.arg("ATTACHMENTID")), attachmentId);
    QCOMPARE(m_ana->count(anaRow.arg("TASKID")), taskId);

    // Bob's cycle receives the list, and his row records the hash that the service holds for ana's
    // bytes.
    m_bob->cycle().Synchronize(false);
    // The first arg puts %1 back in place of the column, so bobRow.arg("SHA256") gives "SELECT
    // SHA256 FROM ... ATTACHMENTID = <id>".
    const QString bobRow =
        QStringLiteral("SELECT %1 FROM TASKATTACHMENTS WHERE OWNERID = %ME AND ATTACHMENTID = %2")
            .arg(QStringLiteral("%1"), QString::number(attachmentId));
    QCOMPARE(m_bob->value(bobRow.arg("SHA256")).toString(), sha256Hex(bytes));

    // Bob cancels a first download midway: nothing under the final name, nothing recorded.
    QTemporaryDir downloads;
    // The target name is chosen by the caller; nothing is taken from the service.
    const QString target = downloads.filePath(QStringLiteral("big copy.bin"));
    AttachmentExchange& exchange = m_bob->cycle().attachments();
    exchange.setFollower(&cancel);
    QCOMPARE(exchange.DownloadAttachment(attachmentId, target).outcome, TransferOutcome::Cancelled);
    exchange.setFollower(nullptr);
    QVERIFY(!QFile::exists(target));
    // QDir::Hidden also lists dot-named files, so a partial file left beside the target would show
    // up here.
    QCOMPARE(QDir(downloads.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(m_bob->value(bobRow.arg("LOCALFILENAME")).toString(), QString());

    // Without a follower the download runs to the end; if it fails, its reason becomes the failure
    // message.
    const TransferResult result = exchange.DownloadAttachment(attachmentId, target);
    QVERIFY2(result.done(), qPrintable(result.reason));
    QFile copy(target);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QVERIFY(copy.readAll() == bytes);
    // The column concatenation equals the absolute path, so LOCALPATH keeps its trailing
    // separator.
    QCOMPARE(m_bob->value(bobRow.arg("LOCALPATH || LOCALFILENAME")).toString(),
             QFileInfo(target).absoluteFilePath());
}

void TestAttachmentTransfer::refusedUploadLeavesTheRowUnsent()
{
    // The file grows after it was attached: the service refuses bytes of another size than registered.
    NewTaskValues values;
    values.performerId = m_bob->me();
    values.title = QStringLiteral("grows");
    values.dueLocal = DayCount::fromDateTime(QDateTime(QDate(2031, 5, 6), QTime(17, 30), Qt::UTC));
    // The service registers 3 bytes when the task is created; the rewrite below makes the file 4
    // bytes long before any cycle runs.
    values.attachments = {writeFile(QStringLiteral("grows.txt"), "abc")};
    const int local =
        CreateLocalTask(m_ana->data().queries(), m_ana->data().session(), m_ana->data().clock(), 1, values);
    writeFile(QStringLiteral("grows.txt"), "abcd");
    // An attachment id of 0 marks a row that has not been sent.
    const QString unsent = QStringLiteral(
        "SELECT COUNT(*) FROM TASKATTACHMENTS WHERE OWNERID = %ME AND ORIGINALFILENAME = 'grows.txt' AND "
        "ATTACHMENTID = 0");

    m_ana->cycle().Synchronize(false);
    const int taskId =
        m_ana->count(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(local));
    // The task itself is deposited even though its attachment is refused.
    QVERIFY(taskId > 0);
    QCOMPARE(m_ana->count(unsent), 1);
    m_ana->cycle().Synchronize(false); // tried again: the same registration, refused again
    QCOMPARE(m_ana->count(unsent), 1);
    // The retry reused the first registration: there is still one attachment on the service, and
    // it is still unavailable.
    const QList<Listed> onService = serviceAttachments(*m_ana, taskId);
    QCOMPARE(onService.size(), 1);
    QVERIFY(!onService.first().available);
}

void TestAttachmentTransfer::incompleteDownloadLeavesNoFile_data()
{
    QTest::addColumn<QByteArray>("ticketAnswer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("targetExisted");

    // The downloadfile answer names the URL from which the bytes are then fetched.
    const QByteArray ticket = "/operations/attachmentfile.dbsp?ticket=t1\n";
    // Its size is 65536, the same as the good bytes in the test function, which has the same seed.
    const QByteArray good = randomBytes(64 * 1024);
    QByteArray other = good;
    // Flipping the low bit of byte 100 keeps the size at 65536 but changes the hash.
    other[100] = char(other[100] ^ 1);
    // The row named "not available" answers downloadfile with an empty body.
    QTest::newRow("not available -> no file") << QByteArray() << 200 << good << false;
    // 40000 bytes against 65536 registered; the next row sends 131072.
    QTest::newRow("fewer bytes than registered -> no file") << ticket << 200 << good.left(40000) << false;
    QTest::newRow("more bytes than registered -> no file") << ticket << 200 << good + good << false;
    QTest::newRow("other bytes of the same size -> no file") << ticket << 200 << other << false;
    QTest::newRow("ticket refused -> no file") << ticket << 403 << QByteArray("Unknown ticket") << false;
    QTest::newRow("other bytes -> earlier file kept") << ticket << 200 << other << true;
}

void TestAttachmentTransfer::incompleteDownloadLeavesNoFile()
{
    QFETCH(QByteArray, ticketAnswer);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, targetExisted);
    const QByteArray good = randomBytes(64 * 1024);

    // Requests for downloadfile get the ticket answer; any other request, such as the ticket URL,
    // gets the row's status and body.
    FakeHttpServer server([&](const FakeHttpServer::Request& request) {
        if (request.target.startsWith("/operations/downloadfile.dbsp"))
            return FakeHttpServer::Response{200, "OK", ticketAnswer};
        return FakeHttpServer::Response{status, status == 200 ? "OK" : "Forbidden", body};
    });
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("report.pdf"));
    if (targetExisted) {
        // 7 bytes that no row's body matches, so a replaced file would be noticed.
        QFile earlier(target);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    TransferEndpoint endpoint;
    endpoint.baseUrl = server.baseUrl().toString();
    // Attachment 7 is expected with the size and hash of `good`, so every row's answer is refused,
    // cut short, too long or wrong.
    TAttachmentDownloadThread download(endpoint, 7, target, good.size(), sha256Hex(good));
    WaitingTransferFollower().Follow(download, TransferFollower::Direction::Download,
                                     QStringLiteral("report.pdf"));

    // Every row ends in Failed, whatever part of the exchange goes wrong.
    QCOMPARE(download.result().outcome, TransferOutcome::Failed);
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    if (targetExisted) {
        QCOMPARE(left, QStringList{QStringLiteral("report.pdf")});
        QFile earlier(target);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    } else {
        QCOMPARE(left, QStringList());
    }
}

// A service that lists names meant to mislead or to escape a folder: the mirror keeps them cleaned,
// and they are what the save dialog offers.
void TestAttachmentTransfer::namesFromTheServiceAreCleaned()
{
    using namespace AnswerColumns::NewAttachments;
    DataPacket listed(AnswerColumns::fields(columns));
    // A bare "..", a path that climbs two folders, and a name containing U+202E, the right-to-left
    // override.
    const QStringList names = {QStringLiteral(".."), QStringLiteral("../../.bashrc"),
                               QStringLiteral("bill") + QChar(0x202E) + QStringLiteral("fdp.exe")};
    // Each row belongs to task 900, has attachment id 9000 + i, a size of 4 and is marked
    // available.
    for (int i = 0; i < names.size(); ++i) {
        QVariantList row(Count);
        row[TaskId] = qint64(900);
        row[AttachmentId] = qint64(9000 + i);
        row[Stamp] = QStringLiteral("20300101000000");
        row[UserId] = qint64(m_ana->me());
        row[Name] = names.at(i);
        row[Size] = qint64(4);
        row[Available] = qint64(1);
        listed.addRow(row);
    }
    const QByteArray body = WriteDataPacket(listed);
    FakeHttpServer hostile([&body](const FakeHttpServer::Request&) {
        return FakeHttpServer::Response{200, "OK", body};
    });
    // The reference lets bob's session be pointed at the fake server for this one call and then
    // restored, so that later tests reach the real service again.
    QString& baseUrl = m_bob->data().session().BaseUrl;
    const QString real = baseUrl;
    baseUrl = hostile.baseUrl().toString();
    m_bob->cycle().attachments().ReceiveAttachmentList();
    baseUrl = real;

    const QString stored =
        QStringLiteral("SELECT ORIGINALFILENAME FROM TASKATTACHMENTS WHERE OWNERID = %ME AND "
                       "ATTACHMENTID = %1");
    // Expected values: ".." becomes "attachment", slashes in the second name become underscores,
    // and the override character is dropped from the third.
    QCOMPARE(m_bob->value(stored.arg(9000)).toString(), QStringLiteral("attachment"));
    QCOMPARE(m_bob->value(stored.arg(9001)).toString(), QStringLiteral(".._.._.bashrc"));
    QCOMPARE(m_bob->value(stored.arg(9002)).toString(), QStringLiteral("billfdp.exe"));
}

// The test needs no GUI, so it runs under a plain core application.
QTEST_GUILESS_MAIN(TestAttachmentTransfer)
#include "tst_attachmenttransfer.moc"
