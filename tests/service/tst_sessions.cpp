// Ending sessions: the log-out operation, a password change signing out the user's other
// sessions, and the service's command line that lists and ends a user's sessions.
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

#include <QProcess>
#include <QTest>

// All slots share one service started in initTestCase; each signs in its own user so sessions
// ended in one slot do not affect another.
class TestSessions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void logoutEndsOnlyThatSession();
    void passwordChangeEndsTheOtherSessions();
    void commandLineListsAndEndsSessions();

private:
    // The status of a session request of the user with the token.
    int statusOf(const QString& token, qint64 userId);
    // Sends a whole profile for userId with Bob's names fixed in; CURRENTPASSWORD is sent only
    // when current is not empty.
    ServiceClient::Answer saveProfile(const QString& token, qint64 userId, const QString& email,
                                      const QString& password, const QString& current = {});
    // `plomo-service sessions ...` on the service's data; exit code and output.
    QPair<int, QString> sessionsCommand(const QStringList& arguments);

    ServiceProcess m_service;
    // Made only after start, since the service's base URL is known only then; shared by every
    // slot.
    std::unique_ptr<ServiceClient> m_client;
};

void TestSessions::initTestCase()
{
    // Users are added before the service starts; addUser gives a positive id on success.
    QVERIFY(m_service.addUser(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw"),
                              QStringLiteral("Ana"), QStringLiteral("Alba")) > 0);
    QVERIFY(m_service.addUser(QStringLiteral("bob@test.plomo"), QStringLiteral("bob-pw"),
                              QStringLiteral("Bob"), QStringLiteral("Bell")) > 0);
    QVERIFY(m_service.addUser(QStringLiteral("cid@test.plomo"), QStringLiteral("cid-pw"),
                              QStringLiteral("Cid"), QStringLiteral("Cano")) > 0);
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    m_client = std::make_unique<ServiceClient>(m_service.baseUrl());
}

int TestSessions::statusOf(const QString& token, qint64 userId)
{
    // getlastchange serves as a probe: 200 while the token's session lives, 401 once it is ended,
    // as the slots compare.
    return m_client
        ->post(QStringLiteral("getlastchange"), {{QStringLiteral("userid"), QString::number(userId)}}, token)
        .status;
}

ServiceClient::Answer TestSessions::saveProfile(const QString& token, qint64 userId, const QString& email,
                                                const QString& password, const QString& current)
{
    ServiceClient::Fields fields = {{QStringLiteral("USERID"), QString::number(userId)},
                                    {QStringLiteral("EMAIL"), email},
                                    {QStringLiteral("USERPASSWORD"), password},
                                    {QStringLiteral("FIRSTNAME"), QStringLiteral("Bob")},
                                    {QStringLiteral("LASTNAME"), QStringLiteral("Bell")},
                                    {QStringLiteral("INITIALS"), QStringLiteral("BB")},
                                    {QStringLiteral("COUNTRYID"), QStringLiteral("0")},
                                    {QStringLiteral("TIMEZONEID"), QStringLiteral("13")},
                                    {QStringLiteral("LISTMYPROFILE"), QStringLiteral("N")}};
    // Without it the first save in passwordChangeEndsTheOtherSessions keeps the same password and
    // must sign nobody out.
    if (!current.isEmpty())
        fields.append({QStringLiteral("CURRENTPASSWORD"), current});
    return m_client->post(QStringLiteral("updateuserinfo"), fields, token);
}

QPair<int, QString> TestSessions::sessionsCommand(const QStringList& arguments)
{
    QProcess process;
    // The storage options aim the command at the running service's data, so sessions made over
    // HTTP are the ones listed.
    process.start(ServiceProcess::programPath(),
                  QStringList{QStringLiteral("sessions")} + arguments + m_service.storageOptions());
    // A command that does not finish gives -1, which no slot expects.
    if (!process.waitForFinished(30000))
        return {-1, {}};
    // Both streams are joined, since messages such as "no user" are looked for in the same text as
    // listings.
    return {process.exitCode(),
            QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError())};
}

void TestSessions::logoutEndsOnlyThatSession()
{
    qint64 ana = 0;
    // Only the first sign-in asks for the user id; both are sessions of the same user.
    const QString laptop = m_client->login(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw"), &ana);
    const QString desktop = m_client->login(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw"));
    QVERIFY(!laptop.isEmpty() && !desktop.isEmpty());
    QCOMPARE(statusOf(laptop, ana), 200);

    // logout ends the session of the token it is sent with, so it needs no fields.
    QCOMPARE(m_client->post(QStringLiteral("logout"), {}, laptop).status, 200);
    QCOMPARE(statusOf(laptop, ana), 401);
    QCOMPARE(m_client->post(QStringLiteral("logout"), {}, laptop).status, 401); // nothing left to end
    // A request with no token is refused the same way.
    QCOMPARE(m_client->post(QStringLiteral("logout"), {}).status, 401);
    QCOMPARE(statusOf(desktop, ana), 200);
}

void TestSessions::passwordChangeEndsTheOtherSessions()
{
    const QString email = QStringLiteral("bob@test.plomo");
    qint64 bob = 0;
    const QString changer = m_client->login(email, QStringLiteral("bob-pw"), &bob);
    const QString other = m_client->login(email, QStringLiteral("bob-pw"));
    qint64 ana = 0;
    const QString someoneElse =
        m_client->login(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw"), &ana);
    QVERIFY(!changer.isEmpty() && !other.isEmpty() && !someoneElse.isEmpty());

    // A profile saved with the same password signs nobody out.
    QCOMPARE(saveProfile(changer, bob, email, QStringLiteral("bob-pw")).status, 200);
    QCOMPARE(statusOf(other, bob), 200);

    // The real change gives the current password; it must end Bob's other session but not the one
    // that made it, nor Ana's.
    QCOMPARE(saveProfile(changer, bob, email, QStringLiteral("bob-new"), QStringLiteral("bob-pw")).status,
             200);
    QCOMPARE(statusOf(other, bob), 401);
    QCOMPARE(statusOf(changer, bob), 200);
    QCOMPARE(statusOf(someoneElse, ana), 200);
    // The old password no longer signs in, the new one does.
    QVERIFY(m_client->login(email, QStringLiteral("bob-pw")).isEmpty());
    QVERIFY(!m_client->login(email, QStringLiteral("bob-new")).isEmpty());
}

void TestSessions::commandLineListsAndEndsSessions()
{
    const QString email = QStringLiteral("cid@test.plomo");
    qint64 cid = 0;
    const QString first = m_client->login(email, QStringLiteral("cid-pw"), &cid);
    const QString second = m_client->login(email, QStringLiteral("cid-pw"));
    QVERIFY(!first.isEmpty() && !second.isEmpty());

    // Structured bindings give names that std::tie can reassign below.
    auto [code, output] = sessionsCommand({email});
    QCOMPARE(code, 0);
    // The two sign-ins above make the two sessions, and the count must come first.
    QVERIFY2(output.startsWith(QStringLiteral("2 session(s) of <cid@test.plomo>")), qPrintable(output));
    QCOMPARE(output.count(QStringLiteral(" opened ")), 2);
    // Sessions are listed by when they were opened, never by their tokens.
    QVERIFY2(!output.contains(first) && !output.contains(second), "a token was printed");

    // With --end every session of the user ends, and both tokens stop working.
    std::tie(code, output) = sessionsCommand({email, QStringLiteral("--end")});
    QCOMPARE(code, 0);
    QVERIFY2(output.contains(QStringLiteral("Ended 2 session(s)")), qPrintable(output));
    QCOMPARE(statusOf(first, cid), 401);
    QCOMPARE(statusOf(second, cid), 401);
    std::tie(code, output) = sessionsCommand({email});
    QVERIFY2(output.startsWith(QStringLiteral("0 session(s)")), qPrintable(output));

    std::tie(code, output) = sessionsCommand({QStringLiteral("nobody@test.plomo")});
    // An unknown user exits with 1 and says so.
    QCOMPARE(code, 1);
    QVERIFY2(output.contains(QStringLiteral("no user")), qPrintable(output));
    // No arguments at all exit with 2, apart from the unknown-user 1.
    QCOMPARE(sessionsCommand({}).first, 2);
}

QTEST_GUILESS_MAIN(TestSessions)
#include "tst_sessions.moc"
