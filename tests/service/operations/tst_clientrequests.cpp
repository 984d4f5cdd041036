// Retries of creating requests: a repeated CLIENTREQUESTID answers the first answer and writes
// nothing, for each creating operation; ids are the sender's own and per operation; a refused
// request keeps no answer; requests without the field create a row each time, as before.
#include "OpsWorld.h"

#include <QTest>

// Slots share m_world and m_taskId, and each slot leaves rows behind. For that reason every check
// compares a count taken before the requests with the count taken after them.
class TestClientRequests : public QObject
{
    Q_OBJECT

private slots:
    // Relates the two users and has ana create one task for bob. Notes, proposals and attachments
    // in the tests below are all made on that task.
    void initTestCase();
    void retryAnswersTheFirstAnswer_data();
    void retryAnswersTheFirstAnswer();
    void idsAreTheSendersAndPerOperation();
    void refusedRequestKeepsNoAnswer();
    void withoutAnIdEveryRequestCreates();
    void malformedIds_data();
    void malformedIds();

private:
    // The fields of a valid creating request of `operation` by `sender` on m_taskId.
    ServiceClient::Fields creating(const QString& operation, const OpsWorld::User& sender);
    // Adds CLIENTREQUESTID only when requestId is non-null. A null QString sends no field, while
    // "" sends an empty one, and withoutAnIdEveryRequestCreates uses both. multipart picks which
    // client call sends the fields.
    ServiceClient::Answer post(const QString& operation, const OpsWorld::User& sender,
                               const QString& requestId, bool multipart = false);
    // How many rows the user downloads with the listing operation (every row of his, since zero).
    int countOf(const OpsWorld::User& user, const QString& listing);

    OpsWorld m_world;
    // Zero until initTestCase stores the id of the task it creates.
    qint64 m_taskId = 0;
};

void TestClientRequests::initTestCase()
{
    QString error;
    QVERIFY2(m_world.start({QStringLiteral("ana"), QStringLiteral("bob")}, &error), qPrintable(error));
    QVERIFY(m_world.relate(m_world.user(0), m_world.user(1)));
    m_taskId = m_world.newTask(m_world.user(0), m_world.user(1), QStringLiteral("Retried"));
    QVERIFY(m_taskId > 0);
}

ServiceClient::Fields TestClientRequests::creating(const QString& operation, const OpsWorld::User& sender)
{
    const QString task = QString::number(m_taskId);
    // The performer is always bob (user 1).
    const QString performer = m_world.user(1).idText();
    // TASKSTATUS is 30 when the sender is the performer and 10 otherwise. The data rows only send
    // tasks as ana, so it is 10.
    if (operation == QLatin1String("savenewtask")) {
        return {{QStringLiteral("INITIATORID"), sender.idText()},
                {QStringLiteral("PERFORMERID"), performer},
                {QStringLiteral("ACTIONBELONGSTO"), performer},
                {QStringLiteral("TASKSTATUS"),
                 sender.idText() == performer ? QStringLiteral("30") : QStringLiteral("10")},
                {QStringLiteral("TITLE"), QStringLiteral("Sent twice")},
                {QStringLiteral("DUEDATE"), QStringLiteral("2030/03/07 18:00:00")},
                {QStringLiteral("HOURSTOSPEND"), QStringLiteral("1")},
                {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")},
                {QStringLiteral("RESULTCONTROL"), QStringLiteral("0")},
                {QStringLiteral("RESULTACTION"), QStringLiteral("0")},
                {QStringLiteral("RESULTNOTIFY"), QStringLiteral("0")},
                {QStringLiteral("MODIFIEDBY"), sender.idText()}};
    }
    if (operation == QLatin1String("savenewnote")) {
        return {{QStringLiteral("TASKID"), task},
                {QStringLiteral("USERID"), sender.idText()},
                {QStringLiteral("TASKNOTE"), QStringLiteral("Said twice")}};
    }
    if (operation == QLatin1String("savenewproposal")) {
        return {{QStringLiteral("TASKID"), task},
                {QStringLiteral("DUEDATE"), QStringLiteral("2030/04/01 12:00:00")},
                {QStringLiteral("HOURSTOSPEND"), QStringLiteral("5")},
                {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")}};
    }
    // Registers an attachment by its metadata only. No file content is among these fields.
    if (operation == QLatin1String("savenewattachment")) {
        return {{QStringLiteral("TASKID"), task},
                {QStringLiteral("DTSTAMP"), QStringLiteral("20300101000000")},
                {QStringLiteral("USERID"), sender.idText()},
                {QStringLiteral("ORIGINALFILENAME"), QStringLiteral("twice.txt")},
                {QStringLiteral("FILESIZE"), QStringLiteral("100")},
                {QStringLiteral("LASTMODIFIED"), QStringLiteral("2030/01/02 03:04:06")}};
    }
    // savenewtaskrecurrence: weekly on Mondays from 2030, so no task falls due today.
    return {{QStringLiteral("INITIATORID"), sender.idText()},
            {QStringLiteral("PERFORMERID"), performer},
            {QStringLiteral("TASKSTATUS"), QStringLiteral("0")},
            {QStringLiteral("TITLE"), QStringLiteral("Weekly, sent twice")},
            {QStringLiteral("DUETIME"), QStringLiteral("1899/12/30 17:00:00")},
            {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")},
            {QStringLiteral("HOURSTOSPEND"), QStringLiteral("1")},
            {QStringLiteral("BODY"), QString()},
            {QStringLiteral("RESULTCONTROL"), QStringLiteral("0")},
            {QStringLiteral("RESULTACTION"), QStringLiteral("0")},
            {QStringLiteral("RESULTNOTIFY"), QStringLiteral("0")},
            {QStringLiteral("FRECUENCY"), QStringLiteral("2")},
            {QStringLiteral("CRITERIA1"), QStringLiteral("1")},
            {QStringLiteral("CRITERIA2"), QStringLiteral("1")},
            {QStringLiteral("CRITERIA3"), QStringLiteral("0")},
            {QStringLiteral("CRITERIA4"), QStringLiteral("0")},
            {QStringLiteral("DATESTART"), QStringLiteral("2030/03/04 00:00:00")},
            {QStringLiteral("ENDTYPE"), QStringLiteral("1")},
            {QStringLiteral("REPETITIONS"), QStringLiteral("0")},
            {QStringLiteral("ENDDATE"), QString()},
            {QStringLiteral("RECURRENCYSTRING"), QStringLiteral("Each week on Monday")},
            {QStringLiteral("DEPOSITDAYSBEFORE"), QStringLiteral("0")},
            {QStringLiteral("NOTIFYEMAIL"), QString()}};
}

ServiceClient::Answer TestClientRequests::post(const QString& operation, const OpsWorld::User& sender,
                                               const QString& requestId, bool multipart)
{
    ServiceClient::Fields fields = creating(operation, sender);
    if (!requestId.isNull())
        fields.append({QStringLiteral("CLIENTREQUESTID"), requestId});
    return multipart ? m_world.client().postMultipart(operation, fields, sender.token)
                     : m_world.client().post(operation, fields, sender.token);
}

int TestClientRequests::countOf(const OpsWorld::User& user, const QString& listing)
{
    // Counts the rows in the answer packet. The callers use it as a before-and-after measure,
    // never as an absolute number.
    return m_world.call(user, listing, {{QStringLiteral("LASTSYNCHROTS"), QStringLiteral("00000000000000")}})
        .rows()
        .rowCount();
}

void TestClientRequests::retryAnswersTheFirstAnswer_data()
{
    QTest::addColumn<QString>("operation");
    // User 0 (ana) sends tasks and recurrences, and user 1 (bob) sends notes, proposals and
    // attachments. Proposals come from bob because ana, as the task's initiator, is refused.
    QTest::addColumn<int>("sender"); // index of the user in the world
    QTest::addColumn<QString>("listing");
    // Picks the encoding of the first two posts. The post after the restart uses the other one.
    QTest::addColumn<bool>("multipart");
    QTest::newRow("new task") << "savenewtask" << 0 << "getnewtasks" << true;
    QTest::newRow("new note") << "savenewnote" << 1 << "getnewtaskcomments" << true;
    QTest::newRow("new proposal") << "savenewproposal" << 1 << "getnewtaskproposals" << false;
    QTest::newRow("attachment registration") << "savenewattachment" << 1 << "getnewtaskattachments" << false;
    QTest::newRow("new recurrence") << "savenewtaskrecurrence" << 0 << "getnewtaskrecurrences" << true;
}

void TestClientRequests::retryAnswersTheFirstAnswer()
{
    QFETCH(QString, operation);
    QFETCH(int, sender);
    QFETCH(QString, listing);
    QFETCH(bool, multipart);
    const OpsWorld::User& user = m_world.user(sender);
    // Index 1 - sender turns 0 into 1 and 1 into 0, so `other` is always the remaining user.
    const OpsWorld::User& other = m_world.user(1 - sender);
    // Every row uses this same id. Bob sends it for a note, a proposal and an attachment, and each
    // first post must still add a row, which shows stored answers are kept per operation.
    const QString requestId = QStringLiteral("3f2a9c0e-instance:17");
    const int rows = countOf(user, listing);

    const auto first = post(operation, user, requestId, multipart);
    QCOMPARE(first.status, 200);
    QVERIFY(!first.body.isEmpty());
    QCOMPARE(countOf(user, listing), rows + 1);
    // Snapshots taken after the first post. Comparing them at the end fails the row if a retry
    // wrote anything visible to either user.
    const QString userChange = m_world.writtenChange(user);
    const QString otherChange = m_world.writtenChange(other);

    // The reply was lost; the client sends the same row again, even after a restart.
    const auto retry = post(operation, user, requestId, multipart);
    QCOMPARE(retry.status, 200);
    QCOMPARE(retry.body, first.body);
    // After the restart, and sent in the other encoding, the retry must return a byte-identical
    // body. So the stored answer survives a restart and does not depend on how the request was
    // encoded.
    QVERIFY(m_world.restart());
    QCOMPARE(post(operation, user, requestId, !multipart).body, first.body);
    QCOMPARE(countOf(user, listing), rows + 1);
    QCOMPARE(m_world.writtenChange(user), userChange);
    QCOMPARE(m_world.writtenChange(other), otherChange);
}

void TestClientRequests::idsAreTheSendersAndPerOperation()
{
    const OpsWorld::User& ana = m_world.user(0);
    const OpsWorld::User& bob = m_world.user(1);
    const QString requestId = QStringLiteral("shared-instance:5");
    const int notes = countOf(ana, QStringLiteral("getnewtaskcomments"));

    const auto anas = post(QStringLiteral("savenewnote"), ana, requestId);
    const auto bobs = post(QStringLiteral("savenewnote"), bob, requestId);
    QCOMPARE(anas.status, 200);
    QCOMPARE(bobs.status, 200);
    // Both users send the same id for a note, and each gets its own NOTEID. Ana's listing then
    // grows by two, so one sender's id never matches another's.
    QVERIFY(anas.rows().integer(0, u"NOTEID") != bobs.rows().integer(0, u"NOTEID"));
    QCOMPARE(countOf(ana, QStringLiteral("getnewtaskcomments")), notes + 2);

    // A client's local ids are per table: its proposal 5 is not its note 5.
    const auto proposal = post(QStringLiteral("savenewproposal"), bob, requestId);
    QCOMPARE(proposal.status, 200);
    QVERIFY(proposal.rows().hasField(u"PROPOSALID"));
}

void TestClientRequests::refusedRequestKeepsNoAnswer()
{
    const OpsWorld::User& ana = m_world.user(0);
    const int proposals = countOf(ana, QStringLiteral("getnewtaskproposals"));
    // Ana is the initiator: her proposal is refused, and nothing is kept under the id...
    QCOMPARE(post(QStringLiteral("savenewproposal"), ana, QStringLiteral("ana-instance:9")).status, 403);
    // The repeated attempt is refused the same way, and the proposal count stays unchanged.
    QCOMPARE(post(QStringLiteral("savenewproposal"), ana, QStringLiteral("ana-instance:9")).status, 403);
    QCOMPARE(countOf(ana, QStringLiteral("getnewtaskproposals")), proposals);

    // ...so the same id on a request that is valid this time creates its row.
    ServiceClient::Fields note = creating(QStringLiteral("savenewnote"), ana);
    note.append({QStringLiteral("CLIENTREQUESTID"), QStringLiteral("ana-instance:10")});
    // Index 2 is TASKNOTE in creating()'s savenewnote order (TASKID, USERID, TASKNOTE). The
    // appended CLIENTREQUESTID is index 3. A blank note gets 400, and the same id with text then
    // creates its row.
    note[2].second = QStringLiteral("   ");
    QCOMPARE(m_world.client().post(QStringLiteral("savenewnote"), note, ana.token).status, 400);
    note[2].second = QStringLiteral("Now with text");
    const auto created = m_world.client().post(QStringLiteral("savenewnote"), note, ana.token);
    QCOMPARE(created.status, 200);
    QVERIFY(created.rows().integer(0, u"NOTEID") > 0);
}

void TestClientRequests::withoutAnIdEveryRequestCreates()
{
    const OpsWorld::User& ana = m_world.user(0);
    const int tasks = countOf(ana, QStringLiteral("getnewtasks"));
    // A missing field and an empty one are both treated as no id. Each post gets its own NEWID,
    // and the task count grows by two.
    const auto first = post(QStringLiteral("savenewtask"), ana, QString());
    const auto second = post(QStringLiteral("savenewtask"), ana, QStringLiteral(""));
    QCOMPARE(first.status, 200);
    QCOMPARE(second.status, 200);
    QVERIFY(first.rows().integer(0, u"NEWID") != second.rows().integer(0, u"NEWID"));
    QCOMPARE(countOf(ana, QStringLiteral("getnewtasks")), tasks + 2);
}

void TestClientRequests::malformedIds_data()
{
    QTest::addColumn<QString>("requestId");
    // A valid id is instance:number, with a non-empty instance of at most 64 characters and no
    // blanks. The last row has 65 'a' characters before ":1", one more than the limit.
    QTest::newRow("no colon -> 400") << "3f2a17";
    QTest::newRow("no instance -> 400") << ":17";
    QTest::newRow("local id not a number -> 400") << "3f2a:seventeen";
    QTest::newRow("blank inside -> 400") << "3f 2a:17";
    QTest::newRow("instance longer than 64 -> 400") << QString(65, QLatin1Char('a')) + QStringLiteral(":1");
}

void TestClientRequests::malformedIds()
{
    QFETCH(QString, requestId);
    const OpsWorld::User& ana = m_world.user(0);
    const int tasks = countOf(ana, QStringLiteral("getnewtasks"));
    // Each malformed id gets 400, and the task count stays the same, so nothing was written.
    QCOMPARE(post(QStringLiteral("savenewtask"), ana, requestId).status, 400);
    QCOMPARE(countOf(ana, QStringLiteral("getnewtasks")), tasks);
}

// Supplies main() with a QCoreApplication. The .moc include is needed because this Q_OBJECT class
// is declared inside the .cpp file.
QTEST_GUILESS_MAIN(TestClientRequests)
#include "tst_clientrequests.moc"
