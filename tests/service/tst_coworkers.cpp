// Co-worker relations through the service: adding, blocking, banning, the download of both
// sides' statuses with SHOW and LASTSTATUSID, and the acknowledgement of shown changes.
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

#include <QTest>

// Four users share one service. QTest runs these slots in declaration order, and each slot builds
// on the relations left by the ones before it, so reordering or skipping slots changes the answers
// they expect.
class TestCoworkers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void searchUserResults_data();
    void searchUserResults();
    void relationRowsShowBothSides();
    void blockingStopsTasksAndIsShown();
    void banKeepsTheOtherSideOut();
    void downloadSinceStamp();

private:
    // Id and bearer token of one seeded user, both filled in initTestCase.
    struct User
    {
        qint64 id = 0;
        QString token;
    };
    // Prepends userid to the fields and posts them with that user's token, so each call speaks for
    // the user passed in.
    ServiceClient::Answer call(const User& user, const QString& operation, ServiceClient::Fields fields = {});
    // Calls searchuser and returns the first row's RESULT. The tests use MODIFY 0 to add a
    // co-worker by address and MODIFY 1 to change the status of an existing relation.
    QString relate(const User& user, const QString& email, int modify, int status);
    // The row of the co-worker in the user's relation download; -1 when absent.
    int rowOf(const DataPacket& rows, qint64 coworkerId);
    // An empty since sends no LASTSYNCHROTS, which returns the user's whole relation list; a stamp
    // returns only the changes after it.
    DataPacket relationsOf(const User& user, const QString& since = {});

    ServiceProcess m_service;
    std::unique_ptr<ServiceClient> m_client;
    // Ana, Bob, Cid and Dan get the addresses numbered 1 to 4, in that order; the slots refer to
    // them by those addresses.
    User m_ana, m_bob, m_cid, m_dan;
};

ServiceClient::Answer TestCoworkers::call(const User& user, const QString& operation,
                                          ServiceClient::Fields fields)
{
    fields.prepend({QStringLiteral("userid"), QString::number(user.id)});
    return m_client->post(operation, fields, user.token);
}

QString TestCoworkers::relate(const User& user, const QString& email, int modify, int status)
{
    return call(user, QStringLiteral("searchuser"),
                {{QStringLiteral("email"), email},
                 {QStringLiteral("MODIFY"), QString::number(modify)},
                 {QStringLiteral("STATUSID"), QString::number(status)}})
        .rows()
        .text(0, u"RESULT");
}

int TestCoworkers::rowOf(const DataPacket& rows, qint64 coworkerId)
{
    for (int i = 0; i < rows.rowCount(); ++i) {
        // Returns the first matching row; a missing co-worker gives -1, which some callers then
        // pass straight into the row getters.
        if (rows.integer(i, u"COWORKERID") == coworkerId)
            return i;
    }
    return -1;
}

DataPacket TestCoworkers::relationsOf(const User& user, const QString& since)
{
    ServiceClient::Fields fields;
    if (!since.isEmpty())
        fields.append({QStringLiteral("LASTSYNCHROTS"), since});
    return call(user, QStringLiteral("getcoworkerlistchanges"), fields).rows();
}

void TestCoworkers::initTestCase()
{
    // n counts from 1 to 4 in the same order in both loops, so each user logs in with the address
    // and password created for that user.
    int n = 0;
    // All users are added before start(), while the service is not yet running.
    for (User* user : {&m_ana, &m_bob, &m_cid, &m_dan}) {
        const QString email = QStringLiteral("user%1@rel.plomo").arg(++n);
        user->id = m_service.addUser(email, QStringLiteral("pw"), QStringLiteral("First%1").arg(n),
                                     QStringLiteral("Last"));
        QVERIFY(user->id > 0);
    }
    // If start fails, the process output is shown with the failure.
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    m_client = std::make_unique<ServiceClient>(m_service.baseUrl());
    n = 0;
    for (User* user : {&m_ana, &m_bob, &m_cid, &m_dan}) {
        user->token = m_client->login(QStringLiteral("user%1@rel.plomo").arg(++n), QStringLiteral("pw"));
        QVERIFY(!user->token.isEmpty());
    }
}

void TestCoworkers::searchUserResults_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("result");
    // In order: the first add succeeds, the second finds the relation there.
    QTest::newRow("unknown address -> NotExist") << "nobody@rel.plomo"
                                                 << "NotExist";
    // Ana's own address already counts as a co-worker, so searching for it answers IsCoworker
    // rather than Ok.
    QTest::newRow("own address -> IsCoworker") << "user1@rel.plomo"
                                               << "IsCoworker";
    QTest::newRow("new co-worker -> Ok") << "user2@rel.plomo"
                                         << "Ok";
    // The upper-case variant still matches the second user, so the address lookup ignores letter
    // case.
    QTest::newRow("added again, other letter case -> IsCoworker") << "USER2@rel.plomo"
                                                                  << "IsCoworker";
}

void TestCoworkers::searchUserResults()
{
    QFETCH(QString, email);
    QFETCH(QString, result);
    // Every row calls as Ana with MODIFY 0 and STATUSID 1, which adds the address as a co-worker.
    QCOMPARE(relate(m_ana, email, 0, 1), result);
}

void TestCoworkers::relationRowsShowBothSides()
{
    // Bob was added by Ana: he has her as an active co-worker, with the change still to show.
    DataPacket rows = relationsOf(m_bob);
    // Bob's row for Ana exists because of Ana's add in searchUserResults.
    int row = rowOf(rows, m_ana.id);
    QVERIFY(row >= 0);
    QCOMPARE(rows.integer(row, u"USERID"), m_bob.id);
    QCOMPARE(rows.integer(row, u"OWNSTATUS"), 1);
    QCOMPARE(rows.integer(row, u"HISSTATUS"), 1);
    // A fresh relation has LASTSTATUSID 0, and SHOW is true because the change came from the other
    // side.
    QCOMPARE(rows.integer(row, u"LASTSTATUSID"), 0);
    QCOMPARE(rows.boolean(row, u"SHOW"), true);
    QCOMPARE(rows.text(row, u"EMAIL"), QStringLiteral("user1@rel.plomo"));
    QCOMPARE(rows.text(row, u"FIRSTNAME"), QStringLiteral("First1"));
    // COWORKERTS is a 14-character stamp.
    QCOMPARE(rows.text(row, u"COWORKERTS").size(), 14);
    QVERIFY(rows.hasField(u"TIMEZONEID") && rows.hasField(u"INITIALS") && rows.hasField(u"LASTNAME"));
    // His own row is there too, active on both sides, so he can send tasks to himself.
    row = rowOf(rows, m_bob.id);
    QVERIFY(row >= 0);
    QCOMPARE(rows.integer(row, u"OWNSTATUS"), 1);
    QCOMPARE(rows.integer(row, u"HISSTATUS"), 1);
    // Ana acted herself: nothing to show her.
    rows = relationsOf(m_ana);
    QCOMPARE(rows.boolean(rowOf(rows, m_bob.id), u"SHOW"), false);

    // Acknowledged: the next download no longer shows it.
    const auto reset = call(m_bob, QStringLiteral("resetusershowns"));
    QCOMPARE(reset.status, 200);
    QVERIFY(reset.body.isEmpty());
    rows = relationsOf(m_bob);
    QCOMPARE(rows.boolean(rowOf(rows, m_ana.id), u"SHOW"), false);
    // Cid has no relation with either of them.
    QCOMPARE(rowOf(relationsOf(m_cid), m_ana.id), -1);
}

void TestCoworkers::blockingStopsTasksAndIsShown()
{
    // Bob changes his relation to Ana to status 2. Ana's row for Bob then has HISSTATUS 2,
    // LASTSTATUSID 1 (his status before the change) and SHOW set.
    QCOMPARE(relate(m_bob, QStringLiteral("user1@rel.plomo"), 1, 2), QStringLiteral("Ok"));
    DataPacket rows = relationsOf(m_ana);
    int row = rowOf(rows, m_bob.id);
    QCOMPARE(rows.integer(row, u"OWNSTATUS"), 1);
    QCOMPARE(rows.integer(row, u"HISSTATUS"), 2);
    QCOMPARE(rows.integer(row, u"LASTSTATUSID"), 1);
    QCOMPARE(rows.boolean(row, u"SHOW"), true);

    // A task from Ana to Bob, sent as multipart; only the HTTP status is checked. It is refused
    // with 403 while Bob's status toward Ana is 2.
    const auto sendTask = [this] {
        return m_client
            ->postMultipart(QStringLiteral("savenewtask"),
                            {{QStringLiteral("INITIATORID"), QString::number(m_ana.id)},
                             {QStringLiteral("PERFORMERID"), QString::number(m_bob.id)},
                             {QStringLiteral("ACTIONBELONGSTO"), QString::number(m_bob.id)},
                             {QStringLiteral("TASKSTATUS"), QStringLiteral("10")},
                             {QStringLiteral("TITLE"), QStringLiteral("t")},
                             {QStringLiteral("DUEDATE"), QStringLiteral("2030/01/01 10:00:00")},
                             {QStringLiteral("HOURSTOSPEND"), QStringLiteral("0")},
                             {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("0")},
                             {QStringLiteral("RESULTCONTROL"), QStringLiteral("0")},
                             {QStringLiteral("RESULTACTION"), QStringLiteral("0")},
                             {QStringLiteral("RESULTNOTIFY"), QStringLiteral("0")},
                             {QStringLiteral("MODIFIEDBY"), QString::number(m_ana.id)}},
                            m_ana.token)
            .status;
    };
    QCOMPARE(sendTask(), 403);
    // Unblocked: tasks go through again, and Ana sees "unlocked" (his 1 after 2).
    QCOMPARE(relate(m_bob, QStringLiteral("user1@rel.plomo"), 1, 1), QStringLiteral("Ok"));
    rows = relationsOf(m_ana);
    row = rowOf(rows, m_bob.id);
    QCOMPARE(rows.integer(row, u"HISSTATUS"), 1);
    // LASTSTATUSID keeps the status from before the latest change: 2 after Bob moves from 2 back
    // to 1.
    QCOMPARE(rows.integer(row, u"LASTSTATUSID"), 2);
    QCOMPARE(sendTask(), 200);
}

void TestCoworkers::banKeepsTheOtherSideOut()
{
    // Cid adds Dan first, so Dan has a relation that he can then change.
    QCOMPARE(relate(m_cid, QStringLiteral("user4@rel.plomo"), 0, 1), QStringLiteral("Ok"));
    // Dan deletes Cid and blocks him (ban): Cid cannot add him back on his own.
    QCOMPARE(relate(m_dan, QStringLiteral("user3@rel.plomo"), 1, 4), QStringLiteral("Ok"));
    // After Dan's status 4, Cid's own add answers Banned instead of Ok.
    QCOMPARE(relate(m_cid, QStringLiteral("user4@rel.plomo"), 0, 1), QStringLiteral("Banned"));
    DataPacket rows = relationsOf(m_cid);
    // Cid's download shows Dan's side of the relation as 4.
    QCOMPARE(rows.integer(rowOf(rows, m_dan.id), u"HISSTATUS"), 4);
    // Dan himself may restore the relation; a delete by Cid is then undone by Dan's add.
    QCOMPARE(relate(m_dan, QStringLiteral("user3@rel.plomo"), 0, 1), QStringLiteral("Ok"));
    QCOMPARE(relate(m_cid, QStringLiteral("user4@rel.plomo"), 1, 3), QStringLiteral("Ok"));
    rows = relationsOf(m_dan);
    // Cid's status 3 appears as HISSTATUS on Dan's side; Dan's next add resets both sides to 1.
    QCOMPARE(rows.integer(rowOf(rows, m_cid.id), u"HISSTATUS"), 3);
    QCOMPARE(relate(m_dan, QStringLiteral("user3@rel.plomo"), 0, 1), QStringLiteral("Ok"));
    rows = relationsOf(m_dan);
    QCOMPARE(rows.integer(rowOf(rows, m_cid.id), u"HISSTATUS"), 1);
    QCOMPARE(rows.integer(rowOf(rows, m_cid.id), u"OWNSTATUS"), 1);
    // Changing a relation that does not exist, or one's own, is refused.
    QCOMPARE(call(m_ana, QStringLiteral("searchuser"),
                  {{QStringLiteral("email"), QStringLiteral("user4@rel.plomo")},
                   {QStringLiteral("MODIFY"), QStringLiteral("1")},
                   {QStringLiteral("STATUSID"), QStringLiteral("2")}})
                 .status,
             400);
    // Changing her own relation to status 3 is also refused with 400.
    QCOMPARE(call(m_ana, QStringLiteral("searchuser"),
                  {{QStringLiteral("email"), QStringLiteral("user1@rel.plomo")},
                   {QStringLiteral("MODIFY"), QStringLiteral("1")},
                   {QStringLiteral("STATUSID"), QStringLiteral("3")}})
                 .status,
             400);
}

void TestCoworkers::downloadSinceStamp()
{
    // The stamp is read before any further change, so a download since that stamp has an empty
    // body.
    const QString latest = call(m_ana, QStringLiteral("getlastchange")).rows().text(0, u"LASTCHANGETS");
    QVERIFY(call(m_ana, QStringLiteral("getcoworkerlistchanges"), {{QStringLiteral("LASTSYNCHROTS"), latest}})
                .body.isEmpty());
    // Ana's add of Cid is the only change after that stamp, so exactly one row comes back, and it
    // is Cid's.
    QCOMPARE(relate(m_ana, QStringLiteral("user3@rel.plomo"), 0, 1), QStringLiteral("Ok"));
    const DataPacket rows = relationsOf(m_ana, latest);
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.integer(0, u"COWORKERID"), m_cid.id);
    // The same add also moves Cid's last-change stamp past the one read before it; the stamps are
    // compared as strings.
    QVERIFY(call(m_cid, QStringLiteral("getlastchange")).rows().text(0, u"LASTCHANGETS") > latest);
}

QTEST_GUILESS_MAIN(TestCoworkers)
#include "tst_coworkers.moc"
