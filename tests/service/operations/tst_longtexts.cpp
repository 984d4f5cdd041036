// Long free texts sent as multipart forms (a url-encoded body of 8 KiB or more is refused by the
// HTTP library): a task's body, a result and a note of 100,000 characters are stored whole and
// downloaded whole by the other side.
#include "OpsWorld.h"

#include <QTest>

namespace {

// 100,000 characters with multi-byte letters, line breaks and the characters that form and
// multipart encodings treat specially.
QString longText(const QString& seed)
{
    // The seed starts every piece, so body, result and note differ from the first character, and a
    // text stored in the wrong column fails the comparison.
    const QString piece = seed + QStringLiteral(": año, Größe, 東京 & a=b+c %20 --boundary\r\nnext line\n");
    QString text;
    while (text.size() < 100000)
        text += piece;
    // Whole pieces overshoot the target, so the text is cut back to exactly 100,000 code units.
    // Every letter in the piece is a single UTF-16 unit, so the cut can never leave half a
    // surrogate pair.
    text.truncate(100000);
    return text;
}

} // namespace

class TestLongTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void longBodyAndResultRoundTrip();
    void longNoteRoundTrip();

private:
    OpsWorld m_world;
};

void TestLongTexts::initTestCase()
{
    QString error;
    // Starts the service with two users; on failure the error text becomes the test's message.
    QVERIFY2(m_world.start({QStringLiteral("ana"), QStringLiteral("bob")}, &error), qPrintable(error));
    // Makes Bob Ana's co-worker, so that she can name him performer.
    QVERIFY(m_world.relate(m_world.user(0), m_world.user(1)));
}

void TestLongTexts::longBodyAndResultRoundTrip()
{
    const OpsWorld::User& ana = m_world.user(0);
    const OpsWorld::User& bob = m_world.user(1);
    const QString body = longText(QStringLiteral("body"));
    const QString result = longText(QStringLiteral("result"));

    // Ana creates a task for Bob with his turn to act, and the long text goes in BODY. A
    // url-encoded body of this size would be refused, so the fields travel as a multipart form.
    const auto created =
        m_world.client().postMultipart(QStringLiteral("savenewtask"),
                                       {{QStringLiteral("INITIATORID"), ana.idText()},
                                        {QStringLiteral("PERFORMERID"), bob.idText()},
                                        {QStringLiteral("ACTIONBELONGSTO"), bob.idText()},
                                        {QStringLiteral("TASKSTATUS"), QStringLiteral("10")},
                                        {QStringLiteral("TITLE"), QStringLiteral("Write it all down")},
                                        {QStringLiteral("DUEDATE"), QStringLiteral("2030/03/07 18:00:00")},
                                        {QStringLiteral("HOURSTOSPEND"), QStringLiteral("1")},
                                        {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")},
                                        {QStringLiteral("BODY"), body},
                                        {QStringLiteral("RESULTCONTROL"), QStringLiteral("3")},
                                        {QStringLiteral("RESULTACTION"), QStringLiteral("0")},
                                        {QStringLiteral("RESULTNOTIFY"), QStringLiteral("0")},
                                        {QStringLiteral("MODIFIEDBY"), ana.idText()}},
                                       ana.token);
    QCOMPARE(created.status, 200);
    // The new task's id comes back as NEWID in the first row of the answer.
    const qint64 id = created.rows().integer(0, u"NEWID");
    QVERIFY(id > 0);

    // Bob opens and completes it with a free-text result, in one change.
    const auto completed =
        m_world.client().postMultipart(QStringLiteral("updatetask"),
                                       {{QStringLiteral("userid"), bob.idText()},
                                        {QStringLiteral("TASKID"), QString::number(id)},
                                        {QStringLiteral("ACTIONBELONGSTO"), ana.idText()},
                                        {QStringLiteral("TASKSTATUS"), QStringLiteral("50")},
                                        {QStringLiteral("DUEDATE"), QStringLiteral("2030/03/07 18:00:00")},
                                        {QStringLiteral("HOURSTOSPEND"), QStringLiteral("1")},
                                        {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")},
                                        {QStringLiteral("RESULTVALUE"), result},
                                        {QStringLiteral("MODIFIEDBY"), bob.idText()},
                                        {QStringLiteral("PERFORMERREAD"), QStringLiteral("1")}},
                                       bob.token);
    QCOMPARE(completed.status, 200);

    // Ana holds only this task because this slot runs before longNoteRoundTrip, which creates a
    // second one.
    const DataPacket tasks = m_world.tasksOf(ana);
    QCOMPARE(tasks.rowCount(), 1);
    QCOMPARE(tasks.integer(0, u"TASKSTATUS"), 50);
    const QString storedBody = tasks.text(0, u"BODY");
    const QString storedResult = tasks.text(0, u"RESULTVALUE");
    // The sizes are compared first so that a truncation shows as two counts. The full equality
    // uses QVERIFY so that a mismatch does not print 100,000 characters.
    QCOMPARE(storedBody.size(), body.size());
    QVERIFY(storedBody == body);
    QCOMPARE(storedResult.size(), result.size());
    QVERIFY(storedResult == result);
}

void TestLongTexts::longNoteRoundTrip()
{
    const OpsWorld::User& ana = m_world.user(0);
    const OpsWorld::User& bob = m_world.user(1);
    // A fresh task from the helper, because only the note's own path is under test here.
    const qint64 id = m_world.newTask(ana, bob, QStringLiteral("Comment at length"));
    QVERIFY(id > 0);
    const QString note = longText(QStringLiteral("note"));

    const auto sent = m_world.client().postMultipart(QStringLiteral("savenewnote"),
                                                     {{QStringLiteral("TASKID"), QString::number(id)},
                                                      {QStringLiteral("USERID"), bob.idText()},
                                                      {QStringLiteral("TASKNOTE"), note}},
                                                     bob.token);
    QCOMPARE(sent.status, 200);
    const qint64 noteId = sent.rows().integer(0, u"NOTEID");

    // A download without a LASTSYNCHROTS stamp. Ana is expected to receive exactly the one note
    // Bob has just written.
    const DataPacket notes = m_world.call(ana, QStringLiteral("getnewtaskcomments")).rows();
    QCOMPARE(notes.rowCount(), 1);
    // The note downloaded is the one whose id the save returned.
    QCOMPARE(notes.integer(0, u"NOTEID"), noteId);
    const QString stored = notes.text(0, u"TASKNOTE");
    QCOMPARE(stored.size(), note.size());
    QVERIFY(stored == note);
}

QTEST_GUILESS_MAIN(TestLongTexts)
#include "tst_longtexts.moc"
