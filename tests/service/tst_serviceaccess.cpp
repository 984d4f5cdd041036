// Sign-in, sessions and the refusals every operation shares: 401, 403, 400, 413.
#include "RawHttp.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "support/TestWaits.h"

#include <QRegularExpression>
#include <QTest>

// Tests run in declaration order and share one service process. initTestCase fills the ids and
// Ana's token, and every test up to slowsDownRepeatedFailures uses m_client and m_anaToken against
// the service started with a 65536 payload limit. From slowsDownOneSourceGuessing on, each test
// stops the service and starts it again with its own option, then talks to it through a new
// ServiceClient or raw connections, so moving a test changes which service it meets.
class TestServiceAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void login_data();
    void login();
    void refusesWithoutSession_data();
    void refusesWithoutSession();
    void refusesAnotherUsersId();
    void badInput_data();
    void badInput();
    void payloadOverLimit();
    void slowsDownRepeatedFailures();
    void slowsDownOneSourceGuessing();
    void hashesOnePasswordAtATime();
    void restartKeepsDataAndIdleSessionsExpire();

private:
    // Users are added to it before start is called, and each later start reuses the same store,
    // which is how the last test finds Ana again.
    ServiceProcess m_service;
    std::unique_ptr<ServiceClient> m_client;
    // Both ids stay 0 until initTestCase runs. addUser returns 0 for an address that is already
    // taken, so a positive id marks a new account.
    qint64 m_anaId = 0;
    qint64 m_bobId = 0;
    // This is a live session of Ana's. The refusal tests send it so that a 403 or 400 cannot come
    // from a missing session.
    QString m_anaToken;
};

// Qt Test runs this once before any _data function, so badInput_data can read m_anaId. QVERIFY2
// prints the service's output when it fails to start.
void TestServiceAccess::initTestCase()
{
    m_anaId = m_service.addUser(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw"),
                                QStringLiteral("Ana"), QStringLiteral("Alba"));
    m_bobId = m_service.addUser(QStringLiteral("bob@test.plomo"), QStringLiteral("bob-pw"),
                                QStringLiteral("Bob"), QStringLiteral("Bell"));
    QVERIFY(m_anaId > 0 && m_bobId > 0);
    QCOMPARE(m_service.addUser(QStringLiteral("ANA@test.plomo"), QStringLiteral("x"), QStringLiteral("A"),
                               QStringLiteral("B")),
             0); // the same address in other letter case is taken
    // payloadOverLimit goes just past this limit with a note of 70000 characters.
    QVERIFY2(m_service.start({QStringLiteral("--max-payload"), QStringLiteral("65536")}),
             qPrintable(m_service.output()));
    m_client = std::make_unique<ServiceClient>(m_service.baseUrl());
    m_anaToken = m_client->login(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw"));
    QVERIFY(!m_anaToken.isEmpty());
}

// The wrong password differs from the right one only in letter case. The rows therefore show that
// passwords are compared case-sensitively while e-mail addresses are not.
void TestServiceAccess::login_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right password -> profile") << "ana@test.plomo"
                                               << "ana-pw" << true;
    QTest::newRow("e-mail in other letter case -> profile") << "Ana@Test.Plomo"
                                                            << "ana-pw" << true;
    QTest::newRow("wrong password -> no rows") << "ana@test.plomo"
                                               << "ana-PW" << false;
    QTest::newRow("unknown e-mail -> no rows") << "nobody@test.plomo"
                                               << "ana-pw" << false;
}

void TestServiceAccess::login()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    // APPCRC is sent here so that getlastchange below can report it back as the current build.
    const auto answer =
        m_client->post(QStringLiteral("login"), {{QStringLiteral("email"), email},
                                                 {QStringLiteral("password"), password},
                                                 {QStringLiteral("APPVERSION"), QStringLiteral("1.0.0.1")},
                                                 {QStringLiteral("APPCRC"), QStringLiteral("Build-7")}});
    // A refused sign-in still answers 200, with an empty body rather than an error status.
    QCOMPARE(answer.status, 200);
    if (!accepted) {
        QVERIFY(answer.body.isEmpty());
        return;
    }
    const DataPacket rows = answer.rows();
    QCOMPARE(rows.rowCount(), 1);
    // Each column must be present, even where its value is empty, as USERPASSWORD is.
    for (const char* column :
         {"LISTMYPROFILE", "SEX",       "TIMEZONEID", "USERID",   "COUNTRYID",    "USERPASSWORD", "CELLPHONE",
          "FIRSTNAME",     "INITIALS",  "ADDRESS",    "CITY",     "COMPANY",      "LASTNAME",     "EMAIL",
          "WEBPAGE",       "TELEPHONE", "BIRTHDATE",  "GMTDELTA", "ATTFREESPACE", "SESSIONTOKEN"})
        QVERIFY2(rows.hasField(QString::fromLatin1(column)), column);
    QCOMPARE(rows.integer(0, u"USERID"), m_anaId);
    QCOMPARE(rows.text(0, u"FIRSTNAME"), QStringLiteral("Ana"));
    // The initials come from the first letters of "Ana" and "Alba".
    QCOMPARE(rows.text(0, u"INITIALS"), QStringLiteral("AA"));
    QVERIFY(rows.text(0, u"USERPASSWORD").isEmpty()); // never sent back
    QVERIFY(rows.number(0, u"ATTFREESPACE") > 0);
    const QString token = rows.text(0, u"SESSIONTOKEN");
    // Each token must be 32 lowercase hex digits. A new sign-in gets a new token, never the one
    // initTestCase received.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(token).hasMatch());
    QVERIFY(token != m_anaToken);

    // The build the client signed in with is the current one while the service has none configured.
    const auto change = m_client->post(QStringLiteral("getlastchange"),
                                       {{QStringLiteral("userid"), QString::number(m_anaId)}}, token);
    QCOMPARE(change.status, 200);
    QCOMPARE(change.rows().text(0, u"CURRENTAPPCRC"), QStringLiteral("Build-7"));
    // Only the length of the stamp is checked here, not its value.
    QCOMPARE(change.rows().text(0, u"LASTCHANGETS").size(), 14);
}

// Each of the 13 operations gives two rows, 26 in all. One row sends an empty token. The other
// sends a well-formed 32-digit hex token that belongs to no session, so the refusal cannot come
// from the token's format.
void TestServiceAccess::refusesWithoutSession_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("token");
    for (const char* operation :
         {"getlastchange", "getactivetasks", "getnewtasks", "getnewtaskcomments", "getnewtaskproposals",
          "savenewtask", "killtask", "updatetask", "savenewnote", "savenewproposal", "searchuser",
          "getcoworkerlistchanges", "resetusershowns"}) {
        QTest::addRow("%s without token -> 401", operation) << operation << QString();
        QTest::addRow("%s with unknown token -> 401", operation)
            << operation << QStringLiteral("00112233445566778899aabbccddeeff");
    }
}

void TestServiceAccess::refusesWithoutSession()
{
    QFETCH(QString, operation);
    QFETCH(QString, token);
    // Only userid is sent, so operations such as savenewtask lack their required fields. Expecting
    // 401 for them shows that the session is checked before the fields that would otherwise give
    // 400.
    QCOMPARE(m_client->post(operation, {{QStringLiteral("userid"), QString::number(m_anaId)}}, token).status,
             401);
}

// Each operation is tried with both "userid" and "USERID". Either spelling must be checked against
// the session's own user, Bob's id against Ana's token.
void TestServiceAccess::refusesAnotherUsersId()
{
    for (const QString& operation : {QStringLiteral("getlastchange"), QStringLiteral("getnewtasks"),
                                     QStringLiteral("resetusershowns")}) {
        QCOMPARE(m_client->post(operation, {{QStringLiteral("userid"), QString::number(m_bobId)}}, m_anaToken)
                     .status,
                 403);
        QCOMPARE(m_client->post(operation, {{QStringLiteral("USERID"), QString::number(m_bobId)}}, m_anaToken)
                     .status,
                 403);
    }
    // A note whose author field names someone else is refused as well, in a multipart form.
    QCOMPARE(m_client
                 ->postMultipart(QStringLiteral("savenewnote"),
                                 {{QStringLiteral("TASKID"), QStringLiteral("1")},
                                  {QStringLiteral("USERID"), QString::number(m_bobId)},
                                  {QStringLiteral("TASKNOTE"), QStringLiteral("hi")}},
                                 m_anaToken)
                 .status,
             403);
}

// Every row except login sends Ana's token in badInput. Any status other than 401 therefore comes
// from the fields alone.
void TestServiceAccess::badInput_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<ServiceClient::Fields>("fields");
    QTest::addColumn<int>("status");
    const QString ana = QString::number(m_anaId);
    QTest::newRow("login without password -> 400")
        << "login" << ServiceClient::Fields{{"email", "ana@test.plomo"}} << 400;
    // A value that is not a plain number is refused rather than passed on.
    QTest::newRow("userid not a number -> 400")
        << "getlastchange" << ServiceClient::Fields{{"userid", "1 OR 1=1"}} << 400;
    QTest::newRow("LASTSYNCHROTS not a stamp -> 400")
        << "getnewtasks" << ServiceClient::Fields{{"userid", ana}, {"LASTSYNCHROTS", "2024' --"}} << 400;
    QTest::newRow("updatetask without TASKID -> 400")
        << "updatetask" << ServiceClient::Fields{{"userid", ana}} << 400;
    QTest::newRow("savenewproposal with a bad date -> 400")
        << "savenewproposal"
        << ServiceClient::Fields{{"userid", ana}, {"TASKID", "1"}, {"DUEDATE", "tomorrow"}} << 400;
    // The row's name marks a STATUSID of 9 as the value that is out of range.
    QTest::newRow("searchuser with STATUSID 9 -> 400") << "searchuser"
                                                       << ServiceClient::Fields{{"userid", ana},
                                                                                {"email", "bob@test.plomo"},
                                                                                {"MODIFY", "0"},
                                                                                {"STATUSID", "9"}}
                                                       << 400;
    // The task is given in full. Going by the row's name, RESULTCONTROL 7 is the value that makes
    // it 400.
    QTest::newRow("savenewtask with a result kind of 7 -> 400")
        << "savenewtask" << ServiceClient::Fields{{"INITIATORID", ana},
                                                  {"PERFORMERID", ana},
                                                  {"ACTIONBELONGSTO", ana},
                                                  {"TASKSTATUS", "30"},
                                                  {"TITLE", "t"},
                                                  {"DUEDATE", "2030/01/02 10:00:00"},
                                                  {"HOURSTOSPEND", "1"},
                                                  {"MINUTESTOSPEND", "0"},
                                                  {"BODY", ""},
                                                  {"RESULTCONTROL", "7"},
                                                  {"RESULTACTION", "0"},
                                                  {"RESULTNOTIFY", "0"},
                                                  {"MODIFIEDBY", ana}}
        << 400;
    // A name that is not an operation gives 404, not 400.
    QTest::newRow("unknown operation -> 404")
        << "nosuchthing" << ServiceClient::Fields{{"userid", ana}} << 404;
}

void TestServiceAccess::badInput()
{
    QFETCH(QString, operation);
    QFETCH(ServiceClient::Fields, fields);
    QFETCH(int, status);
    // Login has no session yet, so it is sent without a token.
    const QString token = operation == QLatin1String("login") ? QString() : m_anaToken;
    QCOMPARE(m_client->post(operation, fields, token).status, status);
    // A refused request wrote nothing: Ana still has no tasks.
    const auto tasks = m_client->post(QStringLiteral("getnewtasks"),
                                      {{QStringLiteral("userid"), QString::number(m_anaId)}}, m_anaToken);
    QCOMPARE(tasks.status, 200);
    QVERIFY(tasks.body.isEmpty());
}

void TestServiceAccess::payloadOverLimit()
{
    // 70000 characters exceed the 65536 set at start. The size refusal is expected whether or not
    // task 1 exists.
    const QString note(70000, QLatin1Char('n'));
    const auto answer = m_client->postMultipart(QStringLiteral("savenewnote"),
                                                {{QStringLiteral("TASKID"), QStringLiteral("1")},
                                                 {QStringLiteral("USERID"), QString::number(m_anaId)},
                                                 {QStringLiteral("TASKNOTE"), note}},
                                                m_anaToken);
    QCOMPARE(answer.status, 413);
}

void TestServiceAccess::slowsDownRepeatedFailures()
{
    // Five failed sign-ins are made on Bob's account alone.
    for (int i = 0; i < 5; ++i)
        QVERIFY(m_client->login(QStringLiteral("bob@test.plomo"), QStringLiteral("wrong")).isEmpty());
    // After five failures even the right password is refused for a while...
    QVERIFY(m_client->login(QStringLiteral("bob@test.plomo"), QStringLiteral("bob-pw")).isEmpty());
    // ...and accepted again once the one-second pause has passed.
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_client->login(QStringLiteral("bob@test.plomo"), QStringLiteral("bob-pw")).isEmpty(), 5000);
    // Another account was never slowed down.
    QVERIFY(!m_client->login(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw")).isEmpty());
}

// One source guessing different addresses reaches no address's limit, but its own: then even a
// right password from it waits, without a hash being computed, until the pause has passed.
void TestServiceAccess::slowsDownOneSourceGuessing()
{
    // The service is restarted with a per-source limit of 3. After this, m_client and m_anaToken
    // are no longer used.
    m_service.stop();
    QVERIFY2(m_service.start({QStringLiteral("--signin-failures-per-source"), QStringLiteral("3")}),
             qPrintable(m_service.output()));
    ServiceClient client(m_service.baseUrl());
    // Each guess names a different unknown address, so no single address fails more than once.
    // Only the source's count reaches 3.
    for (int i = 0; i < 3; ++i)
        QVERIFY(
            client.login(QStringLiteral("nobody%1@test.plomo").arg(i), QStringLiteral("guess")).isEmpty());
    // Ana's account has no failures of its own here, so this refusal can only come from the
    // source's limit.
    QVERIFY(client.login(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw")).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(
        !client.login(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw")).isEmpty(), 5000);
}

// Sign-ins that arrive together queue for the one hashing thread; each gets its own answer.
void TestServiceAccess::hashesOnePasswordAtATime()
{
    // A start with zero hashing threads must fail. The service is then started with exactly one.
    m_service.stop();
    QVERIFY(!m_service.start({QStringLiteral("--password-hashes"), QStringLiteral("0")}));
    QVERIFY2(m_service.start({QStringLiteral("--password-hashes"), QStringLiteral("1")}),
             qPrintable(m_service.output()));
    // The addresses are percent-encoded because they go straight into a form body, where "%40" is
    // "@". Rows 0, 1 and 4 hold right passwords. Ana's and the unknown address fail only once
    // each.
    const QList<QPair<QByteArray, QByteArray>> signIns = {{"ana%40test.plomo", "ana-pw"},
                                                          {"bob%40test.plomo", "bob-pw"},
                                                          {"ana%40test.plomo", "wrong"},
                                                          {"nobody%40test.plomo", "guess"},
                                                          {"bob%40test.plomo", "bob-pw"}};
    // All five requests are sent before any answer is read, so they reach the service together and
    // must queue for the one hashing thread.
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (const auto& [email, password] : signIns) {
        const QByteArray body = "email=" + email + "&password=" + password;
        auto connection = std::make_unique<RawConnection>();
        QVERIFY(connection->open("127.0.0.1", quint16(m_service.baseUrl().port())));
        QVERIFY(connection->send("POST /operations/login.dbsp HTTP/1.1\r\nHost: x\r\n"
                                 "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                 QByteArray::number(body.size()) + "\r\n\r\n" + body));
        connections.push_back(std::move(connection));
    }
    // Answers are read in the order the requests were sent. Each connection's answer is matched
    // against its own sign-in.
    for (size_t i = 0; i < connections.size(); ++i) {
        const RawAnswer answer = connections[i]->read(30000);
        QCOMPARE(answer.status, 200);
        // A right sign-in is one whose password ends in "-pw". Only those answers may carry a
        // session token.
        const bool right = signIns.at(qsizetype(i)).second.endsWith("-pw");
        QCOMPARE(answer.body.contains("SESSIONTOKEN=\""), right);
    }
}

// Ana signs in after the stop and restart. Her account outlived the earlier processes, which is
// the data the test's name says is kept.
void TestServiceAccess::restartKeepsDataAndIdleSessionsExpire()
{
    m_service.stop();
    QVERIFY(!m_service.isRunning());
    // With an idle limit of one second, the session must end within the wait allowed below.
    QVERIFY2(m_service.start({QStringLiteral("--session-idle-seconds"), QStringLiteral("1")}),
             qPrintable(m_service.output()));
    ServiceClient client(m_service.baseUrl());
    qint64 id = 0;
    const QString token = client.login(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw"), &id);
    QCOMPARE(id, m_anaId);
    // The list holds the field name and its value for building each request.
    const QStringList fields = {QStringLiteral("userid"), QString::number(m_anaId)};
    // Right after sign-in the session works, so the later 401 can only come from idling.
    QCOMPARE(client.post(QStringLiteral("getactivetasks"), {{fields[0], fields[1]}}, token).status, 200);
    // Asking again does not keep the session alive (its use is stored once a minute): it ends
    // once idle longer than the limit given above.
    QTRY_COMPARE_WITH_TIMEOUT(
        client.post(QStringLiteral("getactivetasks"), {{fields[0], fields[1]}}, token).status, 401,
        TestWaits::ServiceMs);
}

// The test needs no GUI application. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestServiceAccess)
#include "tst_serviceaccess.moc"
