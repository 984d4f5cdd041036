// The road of a task between three users over real HTTP: deposit, download, open, complete,
// close and confirm, with stamps, read flags and counts checked at every step; notes,
// proposals, kills and tasks to oneself; and a third user who can neither read nor change it.
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

#include <QTest>

namespace {

// A test user: the id comes from addUser and the token from login; idText gives the id as a form
// value.
struct User
{
    qint64 id = 0;
    QString token;
    QString idText() const { return QString::number(id); }
};

} // namespace

// TestTaskRoad runs real task flows with m_ana as initiator, m_bob as performer and m_cid as a
// user with no relation to either. Each test reads its counts and stamps at the start and compares
// against them, so tasks left by earlier tests do not change the results.
class TestTaskRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void acceptanceRoad();
    void notesAndProposalsMakeTheOtherSideUnread();
    void killRoad();
    void taskToOneself();
    void sendingNeedsAnActiveRelation();

private:
    // Sends an operation as the given user with that user's token, and puts the user's id in front
    // of the given fields.
    ServiceClient::Answer call(const User& user, const QString& operation, ServiceClient::Fields fields = {});
    qint64 newTask(const User& initiator, const User& performer, const QString& title);
    // With an empty since it fetches the full list; otherwise only changes after that stamp.
    DataPacket tasksOf(const User& user, const QString& since = {});
    int rowOf(const DataPacket& rows, qint64 taskId);
    QString lastChange(const User& user);
    qint64 activeTasks(const User& user);
    // read sets the caller's own read flag; the default 1 marks the task as read by the sender.
    ServiceClient::Answer update(const User& user, qint64 taskId, int status, const User& turn,
                                 const QString& result = {}, int read = 1);

    ServiceProcess m_service;
    std::unique_ptr<ServiceClient> m_client;
    User m_ana, m_bob, m_cid;
};

ServiceClient::Answer TestTaskRoad::call(const User& user, const QString& operation,
                                         ServiceClient::Fields fields)
{
    // fields is taken by value, so prepending userid never changes the caller's list.
    fields.prepend({QStringLiteral("userid"), user.idText()});
    return m_client->post(operation, fields, user.token);
}

void TestTaskRoad::initTestCase()
{
    m_ana.id = m_service.addUser(QStringLiteral("ana@road.plomo"), QStringLiteral("pw-a"),
                                 QStringLiteral("Ana"), QStringLiteral("A"));
    m_bob.id = m_service.addUser(QStringLiteral("bob@road.plomo"), QStringLiteral("pw-b"),
                                 QStringLiteral("Bob"), QStringLiteral("B"));
    m_cid.id = m_service.addUser(QStringLiteral("cid@road.plomo"), QStringLiteral("pw-c"),
                                 QStringLiteral("Cid"), QStringLiteral("C"));
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    m_client = std::make_unique<ServiceClient>(m_service.baseUrl());
    m_ana.token = m_client->login(QStringLiteral("ana@road.plomo"), QStringLiteral("pw-a"));
    m_bob.token = m_client->login(QStringLiteral("bob@road.plomo"), QStringLiteral("pw-b"));
    m_cid.token = m_client->login(QStringLiteral("cid@road.plomo"), QStringLiteral("pw-c"));
    QVERIFY(!m_ana.token.isEmpty() && !m_bob.token.isEmpty() && !m_cid.token.isEmpty());
    // Adds m_bob as a co-worker of m_ana and expects RESULT "Ok". m_cid is never added, and
    // sendingNeedsAnActiveRelation depends on that.
    const auto added = call(m_ana, QStringLiteral("searchuser"),
                            {{QStringLiteral("email"), QStringLiteral("bob@road.plomo")},
                             {QStringLiteral("MODIFY"), QStringLiteral("0")},
                             {QStringLiteral("STATUSID"), QStringLiteral("1")}});
    QCOMPARE(added.rows().text(0, u"RESULT"), QStringLiteral("Ok"));
}

qint64 TestTaskRoad::newTask(const User& initiator, const User& performer, const QString& title)
{
    // A task to oneself is created already open (30); a task to someone else starts at 10.
    const bool self = initiator.id == performer.id;
    const auto answer = m_client->postMultipart(
        QStringLiteral("savenewtask"),
        {{QStringLiteral("INITIATORID"), initiator.idText()},
         {QStringLiteral("PERFORMERID"), performer.idText()},
         {QStringLiteral("ACTIONBELONGSTO"), performer.idText()},
         {QStringLiteral("TASKSTATUS"), self ? QStringLiteral("30") : QStringLiteral("10")},
         {QStringLiteral("TITLE"), title},
         {QStringLiteral("DUEDATE"), QStringLiteral("2030/03/07 18:00:00")},
         {QStringLiteral("HOURSTOSPEND"), QStringLiteral("2")},
         {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("30")},
         {QStringLiteral("BODY"), QStringLiteral("Line one\nLine two & more = fine")},
         {QStringLiteral("RESULTCONTROL"), QStringLiteral("1")},
         {QStringLiteral("RESULTACTION"), QStringLiteral("0")},
         {QStringLiteral("RESULTNOTIFY"), QStringLiteral("0")},
         {QStringLiteral("NOTIFYEMAIL"), QString()},
         {QStringLiteral("CREATIONDT"), QStringLiteral("2030/03/01 09:00:00")},
         {QStringLiteral("MODIFIEDBY"), initiator.idText()},
         {QStringLiteral("SENDCOPYBYMAIL"), QString()},
         {QStringLiteral("LANGID"), QStringLiteral("1")}},
        initiator.token);
    // A failure returns the negated status, e.g. 403 becomes -403; a 200 with an empty body gives
    // -200.
    if (answer.status != 200 || answer.body.isEmpty())
        return -answer.status;
    const DataPacket rows = answer.rows();
    // The new id is only trusted when DTSTAMP has 14 characters; otherwise 0 is returned, which
    // fails the callers' id > 0 checks.
    return rows.text(0, u"DTSTAMP").size() == 14 ? rows.integer(0, u"NEWID") : 0;
}

DataPacket TestTaskRoad::tasksOf(const User& user, const QString& since)
{
    ServiceClient::Fields fields;
    // LASTSYNCHROTS is sent only for an incremental download.
    if (!since.isEmpty())
        fields.append({QStringLiteral("LASTSYNCHROTS"), since});
    return call(user, QStringLiteral("getnewtasks"), fields).rows();
}

int TestTaskRoad::rowOf(const DataPacket& rows, qint64 taskId)
{
    // Linear search; -1 means the task is not in the rows.
    for (int i = 0; i < rows.rowCount(); ++i) {
        if (rows.integer(i, u"TASKID") == taskId)
            return i;
    }
    return -1;
}

QString TestTaskRoad::lastChange(const User& user)
{
    // The stamp of the user's latest change, read from the first row.
    return call(user, QStringLiteral("getlastchange")).rows().text(0, u"LASTCHANGETS");
}

qint64 TestTaskRoad::activeTasks(const User& user)
{
    // Number of active tasks, read from the first row.
    return call(user, QStringLiteral("getactivetasks")).rows().integer(0, u"ACTIVETASKS");
}

ServiceClient::Answer TestTaskRoad::update(const User& user, qint64 taskId, int status, const User& turn,
                                           const QString& result, int read)
{
    // Only m_ana counts as initiator, so every other user, m_cid included, sends PERFORMERREAD.
    const bool initiatorSide = user.id == m_ana.id;
    return call(user, QStringLiteral("updatetask"),
                {{QStringLiteral("TASKID"), QString::number(taskId)},
                 {QStringLiteral("ACTIONBELONGSTO"), turn.idText()},
                 {QStringLiteral("TASKSTATUS"), QString::number(status)},
                 {QStringLiteral("DUEDATE"), QStringLiteral("2030/03/07 18:00:00")},
                 {QStringLiteral("HOURSTOSPEND"), QStringLiteral("2")},
                 {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("30")},
                 {QStringLiteral("RESULTVALUE"), result},
                 {QStringLiteral("MODIFIEDBY"), user.idText()},
                 {initiatorSide ? QStringLiteral("INITIATORREAD") : QStringLiteral("PERFORMERREAD"),
                  QString::number(read)}});
}

void TestTaskRoad::acceptanceRoad()
{
    // Baselines taken before the task exists; later checks compare against them.
    const QString anaBefore = lastChange(m_ana);
    const qint64 anaActive = activeTasks(m_ana);
    const qint64 bobActive = activeTasks(m_bob);

    // Ana deposits a task for Bob: both see a newer change and one more active task.
    const qint64 id = newTask(m_ana, m_bob, QStringLiteral("Quarterly report"));
    QVERIFY(id > 0);
    const QString afterDeposit = lastChange(m_bob);
    // Stamps are compared as strings, and a newer change must sort after an older one.
    QVERIFY(afterDeposit > anaBefore);
    // A deposit moves both users' last change to the same stamp.
    QCOMPARE(lastChange(m_ana), afterDeposit);
    QCOMPARE(activeTasks(m_ana), anaActive + 1);
    QCOMPARE(activeTasks(m_bob), bobActive + 1);

    // Bob downloads it unread, with every field as sent.
    DataPacket rows = tasksOf(m_bob);
    int row = rowOf(rows, id);
    QVERIFY(row >= 0);
    // A new task to someone else arrives with status 10, unread by the performer and read by the
    // initiator.
    QCOMPARE(rows.integer(row, u"TASKSTATUS"), 10);
    QCOMPARE(rows.integer(row, u"PERFORMERREAD"), 0);
    QCOMPARE(rows.integer(row, u"INITIATORREAD"), 1);
    QCOMPARE(rows.integer(row, u"ACTIONBELONGSTO"), m_bob.id);
    QCOMPARE(rows.text(row, u"BODY"), QStringLiteral("Line one\nLine two & more = fine"));
    // DUEDATE was sent as "2030/03/07 18:00:00" and must come back as that moment in UTC.
    QCOMPARE(rows.dateTime(row, u"DUEDATE"), QDateTime(QDate(2030, 3, 7), QTime(18, 0), Qt::UTC));
    QCOMPARE(rows.text(row, u"DTSTAMP"), afterDeposit);

    // Cid can neither see nor touch it.
    QCOMPARE(rowOf(tasksOf(m_cid), id), -1);
    // m_cid is refused with 403 for update, kill and note alike, not with a not-found answer.
    QCOMPARE(update(m_cid, id, 30, m_cid).status, 403);
    QCOMPARE(call(m_cid, QStringLiteral("killtask"),
                  {{QStringLiteral("TASKID"), QString::number(id)},
                   {QStringLiteral("TASKSTATUS"), QStringLiteral("75")},
                   {QStringLiteral("MODIFIEDBY"), m_cid.idText()}})
                 .status,
             403);
    QCOMPARE(m_client
                 ->postMultipart(QStringLiteral("savenewnote"),
                                 {{QStringLiteral("TASKID"), QString::number(id)},
                                  {QStringLiteral("USERID"), m_cid.idText()},
                                  {QStringLiteral("TASKNOTE"), QStringLiteral("mine?")}},
                                 m_cid.token)
                 .status,
             403);
    // Only the initiator kills; the performer closing it himself is the initiator's move.
    QCOMPARE(update(m_bob, id, 80, m_bob).status, 403);

    // Bob opens it (30): a change Ana must see, unread on her side.
    auto answer = update(m_bob, id, 30, m_bob);
    QCOMPARE(answer.status, 200);
    const QString opened = answer.rows().text(0, u"DTSTAMP");
    QVERIFY(opened > afterDeposit);
    // Incremental download after the deposit stamp must include the opened task.
    rows = tasksOf(m_ana, afterDeposit);
    row = rowOf(rows, id);
    QVERIFY(row >= 0);
    QCOMPARE(rows.integer(row, u"TASKSTATUS"), 30);
    QCOMPARE(rows.integer(row, u"INITIATORREAD"), 0);
    QCOMPARE(rows.integer(row, u"PERFORMERREAD"), 1);
    QCOMPARE(rows.text(row, u"DTSTAMP"), opened);

    // Ana's plain read marking: her flag only; Bob's last change and read flag stay.
    const QString bobBeforeRead = lastChange(m_bob);
    // Same status and turn, sent by m_ana with read 1, only sets her read flag and leaves m_bob's
    // last change as it was.
    QCOMPARE(update(m_ana, id, 30, m_bob).status, 200);
    QCOMPARE(lastChange(m_bob), bobBeforeRead);
    rows = tasksOf(m_ana);
    QCOMPARE(rows.integer(rowOf(rows, id), u"INITIATORREAD"), 1);
    QCOMPARE(rows.integer(rowOf(rows, id), u"PERFORMERREAD"), 1);

    // Bob completes it with a result: Ana's turn, unread for her; nothing new for Bob to read.
    answer = update(m_bob, id, 50, m_ana, QStringLiteral("42"));
    const QString completed = answer.rows().text(0, u"DTSTAMP");
    QVERIFY(completed > opened);
    rows = tasksOf(m_ana, opened);
    row = rowOf(rows, id);
    QCOMPARE(rows.integer(row, u"TASKSTATUS"), 50);
    QCOMPARE(rows.integer(row, u"ACTIONBELONGSTO"), m_ana.id);
    QCOMPARE(rows.text(row, u"RESULTVALUE"), QStringLiteral("42"));
    QCOMPARE(rows.integer(row, u"INITIATORREAD"), 0);
    // A completed task (50) still counts as active for the initiator.
    QCOMPARE(activeTasks(m_ana), anaActive + 1);

    // Ana closes it: no longer active on either side; Bob downloads 80, unread.
    answer = update(m_ana, id, 80, m_ana, QStringLiteral("42"));
    const QString closed = answer.rows().text(0, u"DTSTAMP");
    QVERIFY(closed > completed);
    QCOMPARE(activeTasks(m_ana), anaActive);
    QCOMPARE(activeTasks(m_bob), bobActive);
    rows = tasksOf(m_bob, completed);
    row = rowOf(rows, id);
    QCOMPARE(rows.integer(row, u"TASKSTATUS"), 80);
    QCOMPARE(rows.integer(row, u"PERFORMERREAD"), 0);

    // Bob confirms (90): gone from his full download, and Ana is told so she confirms too.
    answer = update(m_bob, id, 90, m_ana, QStringLiteral("42"));
    const QString bobConfirmed = answer.rows().text(0, u"DTSTAMP");
    QVERIFY(bobConfirmed > closed);
    QCOMPARE(rowOf(tasksOf(m_bob), id), -1);
    QCOMPARE(lastChange(m_ana), bobConfirmed);
    rows = tasksOf(m_ana, closed);
    // m_ana still sees 80 until she confirms herself.
    QCOMPARE(rows.integer(rowOf(rows, id), u"TASKSTATUS"), 80);
    // Ana confirms: gone from her full download; Bob sees 90 (not 80), so he never confirms twice.
    QCOMPARE(update(m_ana, id, 90, m_ana, QStringLiteral("42")).status, 200);
    QCOMPARE(rowOf(tasksOf(m_ana), id), -1);
    rows = tasksOf(m_bob, bobConfirmed);
    // After both confirm, m_bob's incremental download shows 90, so he does not confirm again.
    QCOMPARE(rows.integer(rowOf(rows, id), u"TASKSTATUS"), 90);
    QCOMPARE(activeTasks(m_ana), anaActive);
}

void TestTaskRoad::notesAndProposalsMakeTheOtherSideUnread()
{
    const qint64 id = newTask(m_ana, m_bob, QStringLiteral("Notes"));
    QVERIFY(id > 0);
    QCOMPARE(update(m_bob, id, 30, m_bob).status, 200);
    // After this, m_ana's read flag is 1, so the 0 checked after the note comes from the note.
    QCOMPARE(update(m_ana, id, 30, m_bob).status, 200); // Ana has read everything

    auto answer =
        m_client->postMultipart(QStringLiteral("savenewnote"),
                                {{QStringLiteral("TASKID"), QString::number(id)},
                                 {QStringLiteral("USERID"), m_bob.idText()},
                                 {QStringLiteral("TASKNOTE"), QStringLiteral("Half done\nmore soon")}},
                                m_bob.token);
    QCOMPARE(answer.status, 200);
    const qint64 noteId = answer.rows().integer(0, u"NOTEID");
    QVERIFY(noteId > 0);
    // The answer to a note carries its new id and a valid date.
    QVERIFY(answer.rows().dateTime(0, u"NOTEDATE").isValid());
    DataPacket rows = tasksOf(m_ana);
    QCOMPARE(rows.integer(rowOf(rows, id), u"INITIATORREAD"), 0);
    QCOMPARE(rows.integer(rowOf(rows, id), u"PERFORMERREAD"), 1);
    rows = call(m_ana, QStringLiteral("getnewtaskcomments")).rows();
    bool found = false;
    for (int i = 0; i < rows.rowCount(); ++i)
        found = found || (rows.integer(i, u"NOTEID") == noteId &&
                          rows.text(i, u"TASKNOTE") == QStringLiteral("Half done\nmore soon"));
    QVERIFY(found);
    // m_cid gets an empty body, not other users' notes.
    QVERIFY(call(m_cid, QStringLiteral("getnewtaskcomments")).body.isEmpty());

    // A proposal is the performer's: Ana may not, Bob may, and Ana downloads it.
    const ServiceClient::Fields proposal = {
        {QStringLiteral("TASKID"), QString::number(id)},
        {QStringLiteral("DUEDATE"), QStringLiteral("2030/04/01 12:00:00")},
        {QStringLiteral("HOURSTOSPEND"), QStringLiteral("5")},
        {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")}};
    // The initiator may not propose; the same fields from the performer succeed.
    QCOMPARE(call(m_ana, QStringLiteral("savenewproposal"), proposal).status, 403);
    const QString before = lastChange(m_ana);
    answer = call(m_bob, QStringLiteral("savenewproposal"), proposal);
    QCOMPARE(answer.status, 200);
    const QString proposed = answer.rows().text(0, u"DTSTAMP");
    QVERIFY(proposed > before);
    // The proposal is downloaded with the stamp taken just before it, and exactly one row must
    // come back.
    rows = call(m_ana, QStringLiteral("getnewtaskproposals"), {{QStringLiteral("LASTSYNCHROTS"), before}})
               .rows();
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.integer(0, u"HOURSTOSPEND"), 5);
    QCOMPARE(rows.dateTime(0, u"DUEDATE"), QDateTime(QDate(2030, 4, 1), QTime(12, 0), Qt::UTC));
    // Nothing newer than the latest stamp.
    QVERIFY(call(m_ana, QStringLiteral("getnewtaskproposals"), {{QStringLiteral("LASTSYNCHROTS"), proposed}})
                .body.isEmpty());
}

void TestTaskRoad::killRoad()
{
    const qint64 id = newTask(m_ana, m_bob, QStringLiteral("To be killed"));
    QVERIFY(id > 0);
    const qint64 bobActive = activeTasks(m_bob);
    const ServiceClient::Fields kill = {{QStringLiteral("TASKID"), QString::number(id)},
                                        {QStringLiteral("TASKSTATUS"), QStringLiteral("75")},
                                        {QStringLiteral("MODIFIEDBY"), m_ana.idText()}};
    // The kill fields name m_ana as MODIFIEDBY, yet m_bob sending them is still refused.
    QCOMPARE(call(m_bob, QStringLiteral("killtask"), kill).status, 403); // the performer does not kill
    auto answer = call(m_ana, QStringLiteral("killtask"), kill);
    QCOMPARE(answer.status, 200);
    const QString killed = answer.rows().text(0, u"DTSTAMP");
    // A successful kill answers with an ATTFREESPACE field as well as the stamp.
    QVERIFY(answer.rows().hasField(u"ATTFREESPACE"));
    QCOMPARE(activeTasks(m_bob), bobActive - 1);
    DataPacket rows = tasksOf(m_bob);
    // The kill was sent as 75, but the performer downloads the task as 80, unread.
    QCOMPARE(rows.integer(rowOf(rows, id), u"TASKSTATUS"), 80);
    QCOMPARE(rows.integer(rowOf(rows, id), u"PERFORMERREAD"), 0);

    // Bob completes it off line before he learns of the kill: the task stays killed, and the stamp
    // he gets back differs from the task's, so his next download brings him status 80.
    answer = update(m_bob, id, 50, m_ana, QStringLiteral("7"));
    QCOMPARE(answer.status, 200);
    const QString bobStamp = answer.rows().text(0, u"DTSTAMP");
    rows = tasksOf(m_bob, killed);
    const int row = rowOf(rows, id);
    QVERIFY(row >= 0);
    QCOMPARE(rows.integer(row, u"TASKSTATUS"), 80);
    QVERIFY(rows.text(row, u"DTSTAMP") != bobStamp);
    // The result "7" sent with the late completion is not stored.
    QCOMPARE(rows.text(row, u"RESULTVALUE"), QString());
}

void TestTaskRoad::taskToOneself()
{
    // A new task with only INITIATORID is refused with 400.
    QCOMPARE(m_client
                 ->postMultipart(QStringLiteral("savenewtask"),
                                 {{QStringLiteral("INITIATORID"), m_ana.idText()}}, m_ana.token)
                 .status,
             400);
    const qint64 id = newTask(m_ana, m_ana, QStringLiteral("Renew passport"));
    QVERIFY(id > 0);
    DataPacket rows = tasksOf(m_ana);
    int row = rowOf(rows, id);
    // A task to oneself arrives open (30) and already read by the performer.
    QCOMPARE(rows.integer(row, u"TASKSTATUS"), 30);
    QCOMPARE(rows.integer(row, u"PERFORMERREAD"), 1);
    const qint64 active = activeTasks(m_ana);
    // Killing a task to oneself removes it (81) through an ordinary change.
    QCOMPARE(update(m_ana, id, 81, m_ana).status, 200);
    QCOMPARE(activeTasks(m_ana), active - 1);
    QCOMPARE(rowOf(tasksOf(m_ana), id), -1);
}

void TestTaskRoad::sendingNeedsAnActiveRelation()
{
    const qint64 tasksBefore = tasksOf(m_ana).rowCount();
    const QString before = lastChange(m_ana);
    // newTask returns the negated status, so -403 means the service refused the task for m_cid;
    // the checks below show nothing was stored and m_ana's last change stayed the same.
    QCOMPARE(newTask(m_ana, m_cid, QStringLiteral("Not a co-worker")), -403);
    QCOMPARE(tasksOf(m_ana).rowCount(), tasksBefore);
    QCOMPARE(lastChange(m_ana), before);
}

QTEST_GUILESS_MAIN(TestTaskRoad)
#include "tst_taskroad.moc"
