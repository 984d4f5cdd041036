// Attachments through the service: registration against the quota, upload checked against the
// registered size and SHA-256, download by ticket, the list of new attachments, who may do what,
// and a database written before attachments had checksums.
#include "OpsWorld.h"
#include "support/PgCluster.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

namespace {

// Lower-case hexadecimal, the form the service lists back even for a hash registered in upper
// case.
QString sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

// The slots share one service, one task and the users' quotas, and Qt Test runs them in
// declaration order, so free space measured in one slot includes earlier uploads, and
// quotaCountsUploadedBytes, which uses up Ana's quota, comes after every other slot that uploads
// as her.
class TestAttachments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void uploadAndDownloadRoundTrip();
    void othersAreRefused();
    void badInput_data();
    void badInput();
    void namesAreCleaned_data();
    void namesAreCleaned();
    void uploadCheckedAgainstRegistration_data();
    void uploadCheckedAgainstRegistration();
    void quotaCountsUploadedBytes();
    void rowsFromBeforeChecksumsAnswerNoSha256();

private:
    ServiceClient::Fields registration(qint64 taskId, const OpsWorld::User& user, const QString& name,
                                       const QString& size) const;
    ServiceClient::Answer registerFile(const OpsWorld::User& user, qint64 taskId, const QString& name,
                                       qint64 size, const QString& sha256 = {});
    ServiceClient::Answer upload(const OpsWorld::User& user, qint64 attachmentId, const QByteArray& bytes);
    // downloadfile, then a plain GET of the path it answers; the status of the GET and its bytes.
    QPair<int, QByteArray> fetch(const QString& path);
    double freeSpace(const OpsWorld::User& user);
    // Files the service keeps in its attachment folder.
    qsizetype storedFileCount();

    OpsWorld m_world;
    // Task from Ana to Bob, created in initTestCase and used by most slots.
    qint64 m_taskId = 0;
};

// Ana and Bob become co-workers so Ana can give Bob a task; Cid stays unrelated and is the
// outsider in othersAreRefused.
void TestAttachments::initTestCase()
{
    QString error;
    QVERIFY2(m_world.start({QStringLiteral("ana"), QStringLiteral("bob"), QStringLiteral("cid")}, &error),
             qPrintable(error));
    QVERIFY(m_world.relate(m_world.user(0), m_world.user(1)));
    m_taskId = m_world.newTask(m_world.user(0), m_world.user(1), QStringLiteral("Send the invoice"));
    QVERIFY(m_taskId > 0);
}

ServiceClient::Fields TestAttachments::registration(qint64 taskId, const OpsWorld::User& user,
                                                    const QString& name, const QString& size) const
{
    // A complete registration; USERID names the user the file is registered as, and a token of
    // another user is refused.
    return {{QStringLiteral("TASKID"), QString::number(taskId)},
            {QStringLiteral("DTSTAMP"), QStringLiteral("20300101000000")},
            {QStringLiteral("USERID"), user.idText()},
            {QStringLiteral("ORIGINALFILENAME"), name},
            {QStringLiteral("FILESIZE"), size},
            {QStringLiteral("LASTMODIFIED"), QStringLiteral("2030/01/02 03:04:06")}};
}

ServiceClient::Answer TestAttachments::registerFile(const OpsWorld::User& user, qint64 taskId,
                                                    const QString& name, qint64 size, const QString& sha256)
{
    ServiceClient::Fields fields = registration(taskId, user, name, QString::number(size));
    // SHA256 is sent only when a hash is given, so registrations without one are exercised too.
    if (!sha256.isEmpty())
        fields.append({QStringLiteral("SHA256"), sha256});
    return m_world.client().post(QStringLiteral("savenewattachment"), fields, user.token);
}

ServiceClient::Answer TestAttachments::upload(const OpsWorld::User& user, qint64 attachmentId,
                                              const QByteArray& bytes)
{
    // The multipart body is assembled by hand so the form can carry a client-chosen SERVERFILENAME
    // and a file part whose filename climbs a folder.
    const QByteArray boundary = "----plomo-test-boundary";
    QByteArray body;
    const auto field = [&](const QByteArray& name, const QByteArray& value) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
                value + "\r\n";
    };
    field("ATTACHMENTID", QByteArray::number(attachmentId));
    // The client names the stored file itself; the service must not use that name.
    field("SERVERFILENAME", "../../escaped.dat");
    body += "--" + boundary +
            "\r\nContent-Disposition: form-data; name=\"ATTACHMENT\"; filename=\"../report.txt\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\n" +
            bytes + "\r\n--" + boundary + "--\r\n";
    return m_world.client().postRaw(QStringLiteral("uploadattachment"), body,
                                    "multipart/form-data; boundary=" + boundary, user.token);
}

QPair<int, QByteArray> TestAttachments::fetch(const QString& path)
{
    // The reply is declared after the manager so it is destroyed first, while the manager still
    // exists.
    QNetworkAccessManager manager;
    QUrl url = m_world.service().baseUrl();
    // The part before '?' becomes the URL path and the rest the query; no session token is sent.
    url.setPath(path.section(QLatin1Char('?'), 0, 0));
    url.setQuery(path.section(QLatin1Char('?'), 1));
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // Status 0 with no bytes means no answer within 10 seconds.
    if (!finished.wait(10000))
        return {0, {}};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

double TestAttachments::freeSpace(const OpsWorld::User& user)
{
    // Free attachment space in bytes, as getlastchange reports it.
    return m_world.call(user, QStringLiteral("getlastchange")).rows().number(0, u"ATTFREESPACE");
}

qsizetype TestAttachments::storedFileCount()
{
    // Counts regular files only, in the attachments folder under the service's data folder.
    return QDir(QDir(m_world.service().dataFolder()).filePath(QStringLiteral("attachments")))
        .entryList(QDir::Files)
        .size();
}

void TestAttachments::uploadAndDownloadRoundTrip()
{
    const OpsWorld::User& ana = m_world.user(0);
    const OpsWorld::User& bob = m_world.user(1);
    const double before = freeSpace(bob);
    const QString bobBefore = m_world.lastChange(bob);
    // The explicit length keeps the bytes after the embedded NUL, which a plain C string would cut
    // off.
    QByteArray bytes("report\0with\r\nbinary\xff bytes", 25);

    // Bob attaches to Ana's task: her side becomes unread and both stamps move. Nothing is
    // charged before the bytes arrive.
    const auto registered =
        registerFile(bob, m_taskId, QStringLiteral("report.txt"), bytes.size(), sha256Hex(bytes));
    QCOMPARE(registered.status, 200);
    const qint64 id = registered.rows().integer(0, u"ATTACHMENTID");
    QVERIFY(id > 0);
    QCOMPARE(registered.rows().number(0, u"ATTFREESPACE"), before);
    // QTRY_VERIFY retries because getlastchange may trail what was written.
    QTRY_VERIFY(m_world.lastChange(bob) > bobBefore);
    const DataPacket anaTasks = m_world.tasksOf(ana);
    // Ana has only this task so far, so row 0 is m_taskId; Bob's attachment marks it unread for
    // her as initiator.
    QCOMPARE(anaTasks.integer(0, u"INITIATORREAD"), 0);

    QCOMPARE(upload(bob, id, bytes).status, 200);
    // The upload charges the attachment's size to Bob.
    QCOMPARE(freeSpace(bob), before - bytes.size());
    // The login answer computes the same free space.
    const auto login =
        m_world.client().post(QStringLiteral("login"), {{QStringLiteral("email"), bob.email},
                                                        {QStringLiteral("password"), bob.password}});
    QCOMPARE(login.rows().number(0, u"ATTFREESPACE"), before - bytes.size());
    // The client-given SERVERFILENAME did not place a file beside the database.
    QVERIFY(!QFile::exists(QDir(m_world.service().dataFolder()).filePath(QStringLiteral("escaped.dat"))));

    // Ana learns of it and downloads the same bytes; a ticket serves once.
    const DataPacket list = m_world.call(ana, QStringLiteral("getnewtaskattachments")).rows();
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(list.integer(0, u"ATTACHMENTID"), id);
    QCOMPARE(list.integer(0, u"TASKID"), m_taskId);
    QCOMPARE(list.integer(0, u"USERID"), bob.id);
    QCOMPARE(list.text(0, u"ORIGINALFILENAME"), QStringLiteral("report.txt"));
    QCOMPARE(list.integer(0, u"FILESIZE"), bytes.size());
    QCOMPARE(list.dateTime(0, u"LASTMODIFIED"), QDateTime(QDate(2030, 1, 2), QTime(3, 4, 6), Qt::UTC));
    QCOMPARE(list.text(0, u"SHA256"), sha256Hex(bytes));
    // Asking again from the listed row's DTSTAMP returns nothing, so the attachment is not listed
    // as newer than its own stamp.
    QVERIFY(m_world
                .call(ana, QStringLiteral("getnewtaskattachments"),
                      {{QStringLiteral("LASTSYNCHROTS"), list.text(0, u"DTSTAMP")}})
                .body.isEmpty());
    const auto answer = m_world.call(ana, QStringLiteral("downloadfile"),
                                     {{QStringLiteral("ATTACHMENTID"), QString::number(id)}});
    QCOMPARE(answer.status, 200);
    // The first line of the answer is a server path starting with '/', fetched without any token.
    const QString path = QString::fromLatin1(answer.body).section(QLatin1Char('\n'), 0, 0);
    QVERIFY(path.startsWith(QLatin1Char('/')));
    QCOMPARE(fetch(path), qMakePair(200, bytes));
    QCOMPARE(fetch(path).first, 403);

    // Other bytes later are refused and the first stay; the same bytes again are not charged twice.
    QCOMPARE(upload(bob, id, "short").status, 400);
    QCOMPARE(upload(bob, id, bytes).status, 200);
    QCOMPARE(freeSpace(bob), before - bytes.size());
    const auto again = m_world.call(bob, QStringLiteral("downloadfile"),
                                    {{QStringLiteral("ATTACHMENTID"), QString::number(id)}});
    // downloadfile issues a fresh ticket, so the spent one does not stop this fetch; trimmed
    // strips the line break after the path.
    QCOMPARE(fetch(QString::fromLatin1(again.body).trimmed()).second, bytes);
}

void TestAttachments::othersAreRefused()
{
    const OpsWorld::User& ana = m_world.user(0);
    const OpsWorld::User& bob = m_world.user(1);
    const OpsWorld::User& cid = m_world.user(2);
    const qint64 id =
        registerFile(ana, m_taskId, QStringLiteral("plan.pdf"), 4).rows().integer(0, u"ATTACHMENTID");
    QVERIFY(id > 0);
    QCOMPARE(upload(ana, id, "plan").status, 200);
    const double cidSpace = freeSpace(cid);

    const QString idText = QString::number(id);
    // Cid is party to neither the task nor the attachment.
    QCOMPARE(
        m_world.call(cid, QStringLiteral("downloadfile"), {{QStringLiteral("ATTACHMENTID"), idText}}).status,
        403);
    // An attachment id that does not exist gets the same 403 as one Cid may not see.
    QCOMPARE(m_world
                 .call(cid, QStringLiteral("downloadfile"),
                       {{QStringLiteral("ATTACHMENTID"), QStringLiteral("99999")}})
                 .status,
             403);
    QCOMPARE(registerFile(cid, m_taskId, QStringLiteral("x.txt"), 1).status, 403);
    QCOMPARE(upload(cid, id, "overwritten").status, 403);
    QCOMPARE(upload(bob, id, "overwritten").status, 403); // only the user who attached uploads
    // Nothing is listed to Cid, and his free space is unchanged.
    QVERIFY(m_world.call(cid, QStringLiteral("getnewtaskattachments")).body.isEmpty());
    QCOMPARE(freeSpace(cid), cidSpace);
    // Registering in someone else's name is refused too.
    QCOMPARE(m_world.client()
                 .post(QStringLiteral("savenewattachment"),
                       registration(m_taskId, ana, QStringLiteral("x"), QStringLiteral("1")), bob.token)
                 .status,
             403);
    // A guessed ticket serves nothing; the file is still Ana's bytes.
    QCOMPARE(fetch(QStringLiteral("/operations/attachmentfile.dbsp?ticket=00000000000000000000000000000000"))
                 .first,
             403);
    const auto answer =
        m_world.call(bob, QStringLiteral("downloadfile"), {{QStringLiteral("ATTACHMENTID"), idText}});
    // Bob, the performer, may download what Ana attached, though he may not upload to it.
    QCOMPARE(fetch(QString::fromLatin1(answer.body).trimmed()).second, QByteArray("plan"));
}

void TestAttachments::badInput_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // A null value removes the field from the registration, while the "" rows keep it with empty
    // text, so null and empty are distinct here.
    QTest::newRow("missing size -> 400") << "FILESIZE" << QString();
    QTest::newRow("non-numeric size -> 400") << "FILESIZE"
                                             << "12kb";
    QTest::newRow("over 10,000,000 bytes -> 400") << "FILESIZE"
                                                  << "10000001";
    QTest::newRow("name with a folder -> 400") << "ORIGINALFILENAME"
                                               << "../../etc/passwd";
    QTest::newRow("empty name -> 400") << "ORIGINALFILENAME"
                                       << "";
    QTest::newRow("malformed date -> 400") << "LASTMODIFIED"
                                           << "yesterday";
    QTest::newRow("non-numeric task -> 400") << "TASKID"
                                             << "one";
    // Sixty-four characters that are not hex, then sixty-three valid ones: both must be refused.
    QTest::newRow("SHA256 not hexadecimal -> 400") << "SHA256" << QString(64, QLatin1Char('g'));
    QTest::newRow("SHA256 one digit short -> 400") << "SHA256" << QString(63, QLatin1Char('a'));
}

void TestAttachments::badInput()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    const OpsWorld::User& ana = m_world.user(0);
    ServiceClient::Fields fields =
        registration(m_taskId, ana, QStringLiteral("ok.txt"), QStringLiteral("10"));
    // Replaces, removes or adds the one field under test; SHA256 is not in the base registration,
    // so it is appended.
    const auto it =
        std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == field; });
    if (it == fields.end())
        fields.append({field, value});
    else if (value.isNull())
        fields.erase(it);
    else
        it->second = value;
    const double space = freeSpace(ana);
    QCOMPARE(m_world.client().post(QStringLiteral("savenewattachment"), fields, ana.token).status, 400);
    // A refused registration must not change free space.
    QCOMPARE(freeSpace(ana), space);
}

void TestAttachments::namesAreCleaned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    // A name that cleans to nothing usable becomes "attachment"; NUL, line breaks and the
    // right-to-left override are removed and outer spaces trimmed.
    QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("attachment");
    QTest::newRow("NUL") << QStringLiteral("a.pdf") + QChar(0) + QStringLiteral(".exe")
                         << QStringLiteral("a.pdf.exe");
    QTest::newRow("right-to-left override")
        << QStringLiteral("bill") + QChar(0x202E) + QStringLiteral("fdp.exe")
        << QStringLiteral("billfdp.exe");
    QTest::newRow("line break and spaces") << QStringLiteral(" notes\n.txt ") << QStringLiteral("notes.txt");
}

// What the other party is offered to save is the cleaned name.
void TestAttachments::namesAreCleaned()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    const OpsWorld::User& ana = m_world.user(0);
    // Each row makes its own task for its attachment.
    const qint64 taskId = m_world.newTask(ana, m_world.user(1), QStringLiteral("Names"));
    const auto registered = registerFile(ana, taskId, name, 4);
    QCOMPARE(registered.status, 200);
    const qint64 id = registered.rows().integer(0, u"ATTACHMENTID");
    const DataPacket list = m_world.call(ana, QStringLiteral("getnewtaskattachments")).rows();
    QString listed;
    // The list holds Ana's attachments from earlier rows too, so this row's is found by id.
    for (int r = 0; r < list.rowCount(); ++r) {
        if (list.integer(r, u"ATTACHMENTID") == id)
            listed = list.text(r, u"ORIGINALFILENAME");
    }
    QCOMPARE(listed, stored);
}

void TestAttachments::uploadCheckedAgainstRegistration_data()
{
    QTest::addColumn<QByteArray>("uploaded");
    QTest::addColumn<qint64>("registeredSize");
    QTest::addColumn<QString>("registeredSha256");
    QTest::addColumn<int>("status");
    const QByteArray bytes("minutes of the meeting");
    const QString hash = sha256Hex(bytes);
    QTest::newRow("size as registered, no hash -> kept") << bytes << qint64(bytes.size()) << QString() << 200;
    QTest::newRow("size and hash as registered -> kept") << bytes << qint64(bytes.size()) << hash << 200;
    QTest::newRow("hash registered in upper case -> kept")
        << bytes << qint64(bytes.size()) << hash.toUpper() << 200;
    // Registered one byte larger than sent, so the upload is one byte short.
    QTest::newRow("one byte fewer than registered -> 400")
        << bytes << qint64(bytes.size() + 1) << QString() << 400;
    QTest::newRow("one byte more than registered -> 400")
        << bytes << qint64(bytes.size() - 1) << QString() << 400;
    QTest::newRow("nothing of a registered file -> 400")
        << QByteArray() << qint64(bytes.size()) << QString() << 400;
    QTest::newRow("same size, other bytes -> 400")
        << QByteArray("minutes of the meetinG") << qint64(bytes.size()) << hash << 400;
}

void TestAttachments::uploadCheckedAgainstRegistration()
{
    QFETCH(QByteArray, uploaded);
    QFETCH(qint64, registeredSize);
    QFETCH(QString, registeredSha256);
    QFETCH(int, status);
    const OpsWorld::User& bob = m_world.user(1);
    const double before = freeSpace(bob);
    const auto registered =
        registerFile(bob, m_taskId, QStringLiteral("minutes.txt"), registeredSize, registeredSha256);
    QCOMPARE(registered.status, 200);
    const qint64 id = registered.rows().integer(0, u"ATTACHMENTID");
    // Counted before the upload, so a refused upload must leave the count unchanged.
    const qsizetype files = storedFileCount();

    const auto answer = upload(bob, id, uploaded);
    QCOMPARE(answer.status, status);
    const bool kept = status == 200;
    QCOMPARE(storedFileCount(), kept ? files + 1 : files);
    QCOMPARE(freeSpace(bob), kept ? before - uploaded.size() : before);
    const DataPacket list = m_world.call(bob, QStringLiteral("getnewtaskattachments")).rows();
    int row = -1;
    for (int i = 0; i < list.rowCount(); ++i) {
        if (list.integer(i, u"ATTACHMENTID") == id)
            row = i;
    }
    QVERIFY(row >= 0);
    // AVAILABLE shows whether bytes are stored; a refused upload leaves the row registered but
    // unavailable.
    QCOMPARE(list.integer(row, u"AVAILABLE"), kept ? 1 : 0);
    // The hash is listed lower-case, and as an empty string when none was registered.
    QCOMPARE(list.text(row, u"SHA256"), registeredSha256.toLower());
    const auto download = m_world.call(bob, QStringLiteral("downloadfile"),
                                       {{QStringLiteral("ATTACHMENTID"), QString::number(id)}});
    // downloadfile answers an empty body for an attachment without bytes.
    QCOMPARE(download.body.isEmpty(), !kept);
}

void TestAttachments::quotaCountsUploadedBytes()
{
    const OpsWorld::User& ana = m_world.user(0);
    // 10,000,000 bytes is the largest FILESIZE a registration accepts, as the badInput rows show.
    const qint64 big = 10000000;
    const QByteArray bigFile(big, 'x');
    int uploaded = 0;
    // Uploads full-size files until less than one fits; the cap of 20 ends the loop even if free
    // space never drops.
    while (freeSpace(ana) >= big && uploaded < 20) {
        const auto registered = registerFile(ana, m_taskId, QStringLiteral("big.bin"), big);
        QCOMPARE(registered.status, 200);
        QCOMPARE(upload(ana, registered.rows().integer(0, u"ATTACHMENTID"), bigFile).status, 200);
        ++uploaded;
    }
    // At least one file must have fit, and the quota must have run out before 20.
    QVERIFY(uploaded > 0 && uploaded < 20);
    const qint64 left = qint64(freeSpace(ana));
    // A registration larger than the remaining space is refused.
    QCOMPARE(registerFile(ana, m_taskId, QStringLiteral("big.bin"), big).status, 400);

    // Two files that each fit are registered; the first upload takes the space and the second is
    // refused, its row left without bytes.
    const QByteArray last(left, 'y');
    const auto first = registerFile(ana, m_taskId, QStringLiteral("first.bin"), left);
    const auto second = registerFile(ana, m_taskId, QStringLiteral("second.bin"), left);
    QCOMPARE(first.status, 200);
    QCOMPARE(second.status, 200);
    // Registering reserves nothing: after two registrations of `left` bytes the free space is
    // still `left`.
    QCOMPARE(freeSpace(ana), double(left));
    QCOMPARE(upload(ana, first.rows().integer(0, u"ATTACHMENTID"), last).status, 200);
    QCOMPARE(freeSpace(ana), 0.0);
    const qint64 secondId = second.rows().integer(0, u"ATTACHMENTID");
    const qsizetype files = storedFileCount();
    // The file count is taken just before, so the refused upload is shown to leave no file behind.
    QCOMPARE(upload(ana, secondId, last).status, 400);
    QCOMPARE(storedFileCount(), files);
    QCOMPARE(freeSpace(ana), 0.0);

    // Malformed multipart and an upload without its file part are bad input too.
    const QString ownId = QString::number(secondId);
    // A body with no part marked by the declared boundary.
    QCOMPARE(m_world.client()
                 .postRaw(QStringLiteral("uploadattachment"), "no parts here",
                          "multipart/form-data; boundary=zz", ana.token)
                 .status,
             400);
    // ATTACHMENTID alone, with no ATTACHMENT file part.
    QCOMPARE(m_world.client()
                 .postMultipart(QStringLiteral("uploadattachment"), {{QStringLiteral("ATTACHMENTID"), ownId}},
                                ana.token)
                 .status,
             400);
}

// A database written before attachment rows had a SHA256 column: the service adds the column,
// answers the old row with an empty SHA256, and takes new registrations with one.
void TestAttachments::rowsFromBeforeChecksumsAnswerNoSha256()
{
    if (PgCluster::requested())
        QSKIP("The old database here is a SQLite file; a PostgreSQL database starts with every column");
    // A separate service on its own data folder, apart from m_world.
    ServiceProcess service;
    QVERIFY(QFile::copy(QStringLiteral(PLOMO_TEST_DATA_DIR "/service/attachments-before-sha256.db"),
                        QDir(service.dataFolder()).filePath(QStringLiteral("plomo-service.db"))));
    // The copy is made owner-writable so the service can add the column to it.
    QFile::setPermissions(QDir(service.dataFolder()).filePath(QStringLiteral("plomo-service.db")),
                          QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY2(service.start(), qPrintable(service.output()));
    ServiceClient client(service.baseUrl());
    qint64 anaId = 0;
    // login also reports the signed-in user's id through its last argument.
    const QString token = client.login(QStringLiteral("ana@old.plomo"), QStringLiteral("ana-pw"), &anaId);
    QVERIFY(!token.isEmpty());
    const ServiceClient::Fields user = {{QStringLiteral("userid"), QString::number(anaId)}};

    DataPacket list = client.post(QStringLiteral("getnewtaskattachments"), user, token).rows();
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(list.text(0, u"ORIGINALFILENAME"), QStringLiteral("old.txt"));
    QCOMPARE(list.integer(0, u"AVAILABLE"), 1);
    QVERIFY(list.hasField(u"SHA256"));
    QCOMPARE(list.text(0, u"SHA256"), QString());

    const QByteArray bytes("new bytes");
    // registration reads only the id of this ad-hoc User; the task is the one of the old row.
    ServiceClient::Fields fields = registration(list.integer(0, u"TASKID"), {anaId, {}, {}, token},
                                                QStringLiteral("new.txt"), QString::number(bytes.size()));
    fields.append({QStringLiteral("SHA256"), sha256Hex(bytes)});
    QCOMPARE(client.post(QStringLiteral("savenewattachment"), fields, token).status, 200);
    list = client.post(QStringLiteral("getnewtaskattachments"), user, token).rows();
    QCOMPARE(list.rowCount(), 2);
    // The new registration is expected second, after the old row, and listed with its hash.
    QCOMPARE(list.text(1, u"SHA256"), sha256Hex(bytes));
}

QTEST_GUILESS_MAIN(TestAttachments)
#include "tst_attachments.moc"
