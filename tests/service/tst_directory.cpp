// Finding and inviting people through the service: the strict address list of getuseridlist, the
// directory search over listed users only, invitations with their daily limit, and the relayed
// invitation mail (into a real SMTP server, and into the outbox without one) with the code that
// alone lets the invited person take his account over, download invitations that make no account,
// and both mails read back by Python's e-mail parser.
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "support/TestWaits.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// One shared service, wired to a local SMTP server with a limit of two invitations a day, serves
// four users. Slots that need an empty outbox or no relay start their own service instead. Slots
// run in declaration order, and shared state carries over between them: Ana's add of Bob in
// initTestCase sets ISMYCOWORKER, and Bob's two invitations use up his daily limit.
class TestDirectory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void idListAnswersAccountsOnly();
    void idListIsStrict_data();
    void idListIsStrict();
    void searchFindsListedUsersOnly();
    void searchCriteriaAreStrict_data();
    void searchCriteriaAreStrict();
    void invitationMailReachesSmtpServer();
    void invitationsAreLimitedAndOwn();
    void withoutRelayMailGoesToOutbox();
    void invitedAccountTakenOverOnlyWithCode();
    void downloadInvitationMakesNoAccount();
    void invitationMailsAreWellFormed();

private:
    // The address is kept because login, profile updates and address-list calls all use it.
    struct User
    {
        qint64 id = 0;
        QString email;
        QString token;
    };
    ServiceClient::Answer call(const User& user, const QString& operation, ServiceClient::Fields fields = {});
    // Returns the ending that searchusercriteria demands after every criteria string: exclude the
    // searching user's own id and exclude unlisted profiles. Criteria that drop this ending or
    // carry another id answer 400, as the searchCriteriaAreStrict rows show.
    QString fixed(const User& user) const;
    // A refused search is logged with its status and body before the rows are returned, so a wrong
    // 400 shows up in the output instead of only as a row count of zero.
    DataPacket search(const User& user, const QString& criteria);
    // client defaults to the shared service's client; the slots that start their own service pass
    // theirs.
    ServiceClient::Answer invite(const User& user, const QString& email, ServiceClient* client = nullptr);
    // Sends through communicateuser. FROMADDRESS is set to a foreign address that the tests expect
    // never to appear in the mail, and BODY travels as upper-case hex of the UTF-8 HTML.
    ServiceClient::Answer relay(const User& user, const QString& to, const QString& html,
                                ServiceClient* client = nullptr);
    // Rewrites the full profile. Both callers get the same first and last name, and the last name
    // contains an apostrophe, so the searches can tell Cid from the hidden user only by the
    // listing flag.
    void setProfile(User& user, const QString& company, const QString& listed);

    // Mailbox folder for the SMTP server, removed together with this object.
    QTemporaryDir m_maildir;
    // Local SMTP server started in initTestCase and stopped in cleanupTestCase.
    QProcess m_smtp;
    ServiceProcess m_service;
    std::unique_ptr<ServiceClient> m_client;
    // Users with the addresses numbered 1 to 4, in this order; m_hidden is the one whose profile
    // is made unlisted.
    User m_ana, m_bob, m_cid, m_hidden;
};

// The decoded text of a mail's part of the given type ("plain" or "html").
static QString mailPart(const QByteArray& mail, const QString& type)
{
    // Finds the header line naming text/<type>, then a base64 transfer-encoding line and a blank
    // line, and captures the base64 lines that follow, accepting CRLF or LF line ends. Only the
    // first such part counts; with no match, the capture is empty and so is the returned text.
    const QRegularExpression part(QStringLiteral("text/%1[^\\n]*\\r?\\nContent-Transfer-Encoding: "
                                                 "base64\\r?\\n\\r?\\n([A-Za-z0-9+/=\\r\\n]+)")
                                      .arg(type));
    // The Latin-1 round trip keeps every byte of the mail unchanged, so the base64 decode sees the
    // raw bytes, and the decoded part is then read as UTF-8.
    return QString::fromUtf8(
        QByteArray::fromBase64(part.match(QString::fromLatin1(mail)).captured(1).toLatin1()));
}

ServiceClient::Answer TestDirectory::call(const User& user, const QString& operation,
                                          ServiceClient::Fields fields)
{
    fields.prepend({QStringLiteral("userid"), QString::number(user.id)});
    return m_client->post(operation, fields, user.token);
}

QString TestDirectory::fixed(const User& user) const
{
    // The text, including the missing blank before AND, is what the service accepts as the fixed
    // ending; the data rows of searchCriteriaAreStrict reuse it verbatim.
    return QStringLiteral(" AND U.USERID <> %1AND COALESCE(U.LISTMYPROFILE, 'S') <> 'N'").arg(user.id);
}

DataPacket TestDirectory::search(const User& user, const QString& criteria)
{
    const auto answer =
        call(user, QStringLiteral("searchusercriteria"), {{QStringLiteral("CRITERIA"), criteria}});
    if (answer.status != 200)
        qWarning() << answer.status << answer.body;
    return answer.rows();
}

ServiceClient::Answer TestDirectory::invite(const User& user, const QString& email, ServiceClient* client)
{
    // REFERRERID is always the calling user's own id; a different id sent with another user's
    // token is refused, as invitationsAreLimitedAndOwn shows.
    return (client ? client : m_client.get())
        ->post(QStringLiteral("inviteuser"),
               {{QStringLiteral("EMAIL"), email},
                {QStringLiteral("FIRSTNAME"), QStringLiteral("Nuria")},
                {QStringLiteral("LASTNAME"), QStringLiteral("Nueva")},
                {QStringLiteral("INITIALS"), QStringLiteral("NN")},
                {QStringLiteral("TIMEZONEID"), QStringLiteral("13")},
                {QStringLiteral("COUNTRYID"), QStringLiteral("0")},
                {QStringLiteral("REFERRERID"), QString::number(user.id)},
                {QStringLiteral("LANGID"), QStringLiteral("1")}},
               user.token);
}

ServiceClient::Answer TestDirectory::relay(const User& user, const QString& to, const QString& html,
                                           ServiceClient* client)
{
    return (client ? client : m_client.get())
        ->postMultipart(QStringLiteral("communicateuser"),
                        {{QStringLiteral("APPID"), QStringLiteral("2")},
                         {QStringLiteral("FROMADDRESS"), QStringLiteral("forged@elsewhere.example")},
                         {QStringLiteral("FROMNAME"), QStringLiteral("Ana Alba")},
                         {QStringLiteral("TOADDRESS"), to},
                         {QStringLiteral("BODY"), QString::fromLatin1(html.toUtf8().toHex().toUpper())},
                         {QStringLiteral("SUBJECT"), QStringLiteral("Ana Alba invites you")}},
                        user.token);
}

// The service answers 200 only for a complete profile, and the QCOMPARE makes initTestCase stop if
// it does not.
void TestDirectory::setProfile(User& user, const QString& company, const QString& listed)
{
    const auto answer = call(user, QStringLiteral("updateuserinfo"),
                             {{QStringLiteral("USERID"), QString::number(user.id)},
                              {QStringLiteral("EMAIL"), user.email},
                              {QStringLiteral("USERPASSWORD"), QStringLiteral("pw")},
                              {QStringLiteral("FIRSTNAME"), QStringLiteral("Pat")},
                              {QStringLiteral("LASTNAME"), QStringLiteral("O'Neil")},
                              {QStringLiteral("INITIALS"), QStringLiteral("PO")},
                              {QStringLiteral("COUNTRYID"), QStringLiteral("0")},
                              {QStringLiteral("COMPANY"), company},
                              {QStringLiteral("TIMEZONEID"), QStringLiteral("13")},
                              {QStringLiteral("LISTMYPROFILE"), listed}});
    QCOMPARE(answer.status, 200);
}

void TestDirectory::initTestCase()
{
    QVERIFY(m_maildir.isValid());
    quint16 port = 0;
    {
        // Listening on port 0 makes the OS pick a free local port; the probe closes at the end of
        // the block, so aiosmtpd can bind that same port.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    m_smtp.setProcessChannelMode(QProcess::MergedChannels);
    // aiosmtpd's Mailbox handler stores each delivered mail as a maildir file under the mail
    // folder, which invitationMailReachesSmtpServer reads from mail/new.
    m_smtp.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"),
                  QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-c"),
                  QStringLiteral("aiosmtpd.handlers.Mailbox"), m_maildir.filePath(QStringLiteral("mail"))});
    QVERIFY(m_smtp.waitForStarted());
    // Retries a connect with a 100 ms timeout until the server accepts or TestWaits::ProgramMs
    // passes; on failure, the server's merged output is shown.
    const bool up = QTest::qWaitFor(
        [port] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            return socket.waitForConnected(100);
        },
        TestWaits::ProgramMs);
    QVERIFY2(up, m_smtp.readAll().constData());

    int n = 0;
    for (User* user : {&m_ana, &m_bob, &m_cid, &m_hidden}) {
        user->email = QStringLiteral("dir%1@dir.plomo").arg(++n);
        user->id = m_service.addUser(user->email, QStringLiteral("pw"), QStringLiteral("First%1").arg(n),
                                     QStringLiteral("Last"));
        QVERIFY(user->id > 0);
    }
    // A limit of two invitations a day is what makes Bob's third invitation fail with ERRORCODE 2.
    QVERIFY2(m_service.start({QStringLiteral("--smtp"), QStringLiteral("smtp://127.0.0.1:%1").arg(port),
                              QStringLiteral("--mail-from"), QStringLiteral("robot@plomo.example"),
                              QStringLiteral("--invitations-per-day"), QStringLiteral("2")}),
             qPrintable(m_service.output()));
    m_client = std::make_unique<ServiceClient>(m_service.baseUrl());
    for (User* user : {&m_ana, &m_bob, &m_cid, &m_hidden}) {
        user->token = m_client->login(user->email, QStringLiteral("pw"));
        QVERIFY(!user->token.isEmpty());
    }
    // Cid and the hidden user share the company; only Cid's listing flag is S.
    setProfile(m_cid, QStringLiteral("Acme Tools"), QStringLiteral("S"));
    setProfile(m_hidden, QStringLiteral("Acme Tools"), QStringLiteral("N"));
    // Ana adds Bob as a co-worker, which is why getuseridlist later marks him with ISMYCOWORKER 1.
    QCOMPARE(call(m_ana, QStringLiteral("searchuser"),
                  {{QStringLiteral("email"), m_bob.email},
                   {QStringLiteral("MODIFY"), QStringLiteral("0")},
                   {QStringLiteral("STATUSID"), QStringLiteral("1")}})
                 .rows()
                 .text(0, u"RESULT"),
             QStringLiteral("Ok"));
}

void TestDirectory::cleanupTestCase()
{
    // The server gets three seconds to exit after the terminate request.
    m_smtp.terminate();
    m_smtp.waitForFinished(3000);
}

void TestDirectory::idListAnswersAccountsOnly()
{
    // The list holds quoted addresses separated by commas with no blanks. The unknown address
    // drops out, and Cid's address in upper case still matches, so two rows come back in list
    // order, carrying the stored address.
    const QString list =
        QStringLiteral("'%1','nobody@dir.plomo','%2'").arg(m_bob.email, m_cid.email.toUpper());
    const DataPacket rows =
        call(m_ana, QStringLiteral("getuseridlist"), {{QStringLiteral("EMAIL"), list}}).rows();
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.integer(0, u"USERID"), m_bob.id);
    QCOMPARE(rows.integer(0, u"ISMYCOWORKER"), 1);
    QCOMPARE(rows.text(0, u"FIRSTNAME"), QStringLiteral("First2"));
    QCOMPARE(rows.integer(1, u"USERID"), m_cid.id);
    QCOMPARE(rows.integer(1, u"ISMYCOWORKER"), 0);
    QCOMPARE(rows.text(1, u"EMAIL"), m_cid.email);
}

void TestDirectory::idListIsStrict_data()
{
    QTest::addColumn<QString>("list");
    // Each row breaks the accepted format once: empty, no quotes, a blank after a comma, a quote
    // inside an item, no @, or a trailing comma; every one must get 400.
    QTest::newRow("empty") << "";
    QTest::newRow("unquoted") << "dir2@dir.plomo";
    QTest::newRow("blank after comma") << "'dir2@dir.plomo', 'dir3@dir.plomo'";
    QTest::newRow("quote inside") << "'dir2@dir.plomo'' OR 1=1 --'";
    QTest::newRow("not an address") << "'dir2'";
    QTest::newRow("trailing comma") << "'dir2@dir.plomo',";
}

void TestDirectory::idListIsStrict()
{
    QFETCH(QString, list);
    QCOMPARE(call(m_ana, QStringLiteral("getuseridlist"), {{QStringLiteral("EMAIL"), list}}).status, 400);
}

void TestDirectory::searchFindsListedUsersOnly()
{
    // Cid and the hidden user share company and names; only Cid chose to be listed.
    DataPacket rows = search(m_ana, QStringLiteral(" AND COMPANY LIKE '%Acme%'") + fixed(m_ana));
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.text(0, u"EMAIL"), m_cid.email);
    QCOMPARE(rows.text(0, u"COMPANY"), QStringLiteral("Acme Tools"));
    // A doubled quote stands for one quote of the name.
    rows = search(m_ana,
                  QStringLiteral(" AND LASTNAME LIKE '%O''Neil%' AND COMPANY LIKE '%Tools%'") + fixed(m_ana));
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.text(0, u"LASTNAME"), QStringLiteral("O'Neil"));
    // The searching user never finds himself; a country nobody has finds nobody.
    QCOMPARE(search(m_cid, QStringLiteral(" AND COMPANY LIKE '%Acme%'") + fixed(m_cid)).rowCount(), 0);
    QCOMPARE(search(m_ana, QStringLiteral(" AND C.COUNTRY = 'Mexico'") + fixed(m_ana)).rowCount(), 0);
}

void TestDirectory::searchCriteriaAreStrict_data()
{
    // {me} stands for the searching user's id.
    const QString tail = QStringLiteral(" AND U.USERID <> {me}AND COALESCE(U.LISTMYPROFILE, 'S') <> 'N'");
    QTest::addColumn<QString>("criteria");
    // Every row must answer 400: a missing ending, a quote that ends the string, an unknown
    // column, a subquery, a pattern without percent signs, a dropped listing condition, another
    // user's id, or text after the ending.
    QTest::newRow("no fixed conditions") << " AND COMPANY LIKE '%Acme%'";
    QTest::newRow("quote ends the string") << " AND COMPANY LIKE '%Acme%' OR 1=1 --'" + tail;
    QTest::newRow("unknown column") << " AND PASSWORDHASH LIKE '%a%'" + tail;
    QTest::newRow("subquery") << " AND COMPANY LIKE (SELECT EMAIL FROM USERS)" + tail;
    QTest::newRow("pattern without percent signs") << " AND COMPANY LIKE 'Acme'" + tail;
    QTest::newRow("listed condition dropped") << " AND U.USERID <> {me}";
    QTest::newRow("another user's id") << " AND U.USERID <> 999AND COALESCE(U.LISTMYPROFILE, 'S') <> 'N'";
    QTest::newRow("text after the end") << tail + " OR 1=1";
}

void TestDirectory::searchCriteriaAreStrict()
{
    QFETCH(QString, criteria);
    // The placeholder is filled with Ana's real id, so a row is refused for its own reason and not
    // for a wrong id.
    criteria.replace(QLatin1String("{me}"), QString::number(m_ana.id));
    QCOMPARE(
        call(m_ana, QStringLiteral("searchusercriteria"), {{QStringLiteral("CRITERIA"), criteria}}).status,
        400);
}

void TestDirectory::invitationMailReachesSmtpServer()
{
    // ERRORCODE 0 with a positive USERID shows that inviteuser creates the account at once.
    const DataPacket answer = invite(m_ana, QStringLiteral("newbie@outside.example")).rows();
    QCOMPARE(answer.integer(0, u"ERRORCODE"), 0);
    const qint64 newId = answer.integer(0, u"USERID");
    QVERIFY(newId > 0);
    // The new account is in Ana's network at once, and never in the directory.
    const DataPacket relations = call(m_ana, QStringLiteral("getcoworkerlistchanges")).rows();
    bool found = false;
    for (int i = 0; i < relations.rowCount(); ++i)
        found = found ||
                (relations.integer(i, u"COWORKERID") == newId && relations.integer(i, u"HISSTATUS") == 1);
    QVERIFY(found);
    // Bob's search for the invited first name finds nothing, even though the invitation used the
    // LISTMYPROFILE default.
    QCOMPARE(search(m_bob, QStringLiteral(" AND FIRSTNAME LIKE '%Nuria%'") + fixed(m_bob)).rowCount(), 0);
    // verifynewemail is called without a token; the tests expect ACCOUNTSTATUS 1 for an invited,
    // unclaimed address, 2 for a signed-up account and 0 for an address that has no account.
    const auto availability = [this](const QString& email) {
        return m_client->post(QStringLiteral("verifynewemail"), {{QStringLiteral("Email"), email}})
            .rows()
            .integer(0, u"ACCOUNTSTATUS");
    };
    // The upper-case variant gives the same answer, so the lookup ignores letter case.
    QCOMPARE(availability(QStringLiteral("NEWBIE@outside.example")), 1);
    QCOMPARE(availability(m_bob.email), 2);

    const QString html = QStringLiteral("<p>Hola, únete a mi equipo</p>");
    // The first relay to the invited address passes; a second one to the same address, or one to
    // an address Ana did not invite, gets 403.
    QCOMPARE(relay(m_ana, QStringLiteral("newbie@outside.example"), html).status, 200);
    // One mail per invitation, and only to an address the user invited.
    QCOMPARE(relay(m_ana, QStringLiteral("newbie@outside.example"), html).status, 403);
    QCOMPARE(relay(m_ana, m_bob.email, html).status, 403);

    // Delivery to the maildir is not immediate, so QTRY_COMPARE polls until exactly one file is
    // there.
    QDir inbox(m_maildir.filePath(QStringLiteral("mail/new")));
    QTRY_COMPARE(inbox.entryList(QDir::Files).size(), 1);
    QFile file(inbox.filePath(inbox.entryList(QDir::Files).first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray mail = file.readAll();
    // From holds the service's display name as a UTF-8 base64 encoded word, with the address given
    // by --mail-from; Reply-To holds the inviting user's stored name and address.
    QVERIFY(mail.contains("From: =?UTF-8?B?" + QStringLiteral("Tarvix™").toUtf8().toBase64() +
                          "?= <robot@plomo.example>"));
    QVERIFY(mail.contains("Reply-To: \"First1 Last\" <dir1@dir.plomo>"));
    QVERIFY(!mail.contains("forged@elsewhere.example"));
    QVERIFY(mail.contains("To: <newbie@outside.example>"));
    QVERIFY(mail.contains("Content-Type: multipart/alternative"));
    QVERIFY(mail.contains("Content-Type: text/plain; charset=utf-8"));
    QVERIFY(mail.contains("Content-Type: text/html; charset=utf-8"));
    // The plain part is derived from the HTML and starts with the paragraph's text, without the
    // tags.
    QVERIFY(mailPart(mail, QStringLiteral("plain")).startsWith(QStringLiteral("Hola, únete a mi equipo")));
    QVERIFY(mailPart(mail, QStringLiteral("html")).contains(html));
}

void TestDirectory::invitationsAreLimitedAndOwn()
{
    // Bob may invite two addresses a day; the third is refused with its code, and nothing is made.
    QCOMPARE(invite(m_bob, QStringLiteral("one@outside.example")).rows().integer(0, u"ERRORCODE"), 0);
    QCOMPARE(invite(m_bob, QStringLiteral("two@outside.example")).rows().integer(0, u"ERRORCODE"), 0);
    const DataPacket third = invite(m_bob, QStringLiteral("three@outside.example")).rows();
    QCOMPARE(third.integer(0, u"ERRORCODE"), 2);
    QCOMPARE(third.integer(0, u"USERID"), 0);
    // No account was made for the refused address, so the address lookup answers with an empty
    // body.
    QCOMPARE(call(m_bob, QStringLiteral("getuseridlist"),
                  {{QStringLiteral("EMAIL"), QStringLiteral("'three@outside.example'")}})
                 .body,
             QByteArray());
    // A download invitation counts as well.
    QCOMPARE(call(m_bob, QStringLiteral("invitetodownload"),
                  {{QStringLiteral("EMAIL"), QStringLiteral("four@outside.example")}})
                 .rows()
                 .integer(0, u"ERRORCODE"),
             2);
    // An existing address is not invited again; nobody invites in another's name.
    QCOMPARE(invite(m_cid, m_ana.email).rows().integer(0, u"ERRORCODE"), 1);
    // Cid's token combined with Ana's REFERRERID is refused with 403.
    auto forged = m_client->post(QStringLiteral("inviteuser"),
                                 {{QStringLiteral("EMAIL"), QStringLiteral("x@outside.example")},
                                  {QStringLiteral("FIRSTNAME"), QStringLiteral("X")},
                                  {QStringLiteral("LASTNAME"), QStringLiteral("Y")},
                                  {QStringLiteral("INITIALS"), QStringLiteral("XY")},
                                  {QStringLiteral("TIMEZONEID"), QStringLiteral("13")},
                                  {QStringLiteral("REFERRERID"), QString::number(m_ana.id)}},
                                 m_cid.token);
    QCOMPARE(forged.status, 403);
}

void TestDirectory::withoutRelayMailGoesToOutbox()
{
    // A separate service started without --smtp; its relayed mails land as .eml files in the
    // outbox folder under its data folder.
    ServiceProcess plain;
    const qint64 id = plain.addUser(QStringLiteral("solo@dir.plomo"), QStringLiteral("pw"),
                                    QStringLiteral("Solo"), QStringLiteral("Uno"));
    QVERIFY(id > 0);
    QVERIFY2(plain.start(), qPrintable(plain.output()));
    ServiceClient client(plain.baseUrl());
    // id, address and login token, in the field order of User.
    User solo{id, QStringLiteral("solo@dir.plomo"),
              client.login(QStringLiteral("solo@dir.plomo"), QStringLiteral("pw"))};
    QCOMPARE(invite(solo, QStringLiteral("friend@outside.example"), &client).rows().integer(0, u"ERRORCODE"),
             0);
    QCOMPARE(
        relay(solo, QStringLiteral("friend@outside.example"), QStringLiteral("<p>Come along</p>"), &client)
            .status,
        200);
    // The outbox belongs to this fresh service, so exactly one .eml file is expected.
    QDir outbox(QDir(plain.dataFolder()).filePath(QStringLiteral("outbox")));
    const QStringList files = outbox.entryList({QStringLiteral("*.eml")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile file(outbox.filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray mail = file.readAll();
    QVERIFY(mail.contains("Reply-To: \"Solo Uno\" <solo@dir.plomo>"));
    // Without --mail-from, the From header carries the service's default sender address, still
    // under the same display name.
    QVERIFY(mail.contains("From: =?UTF-8?B?" + QStringLiteral("Tarvix™").toUtf8().toBase64() +
                          "?= <noreply@plomo.invalid>"));
    QVERIFY(mailPart(mail, QStringLiteral("plain")).contains(QStringLiteral("Come along")));
}

void TestDirectory::invitedAccountTakenOverOnlyWithCode()
{
    // A fresh service, so the outbox holds only this invitation's mail.
    ServiceProcess plain;
    const qint64 soloId = plain.addUser(QStringLiteral("host@dir.plomo"), QStringLiteral("pw"),
                                        QStringLiteral("Host"), QStringLiteral("Uno"));
    QVERIFY(soloId > 0);
    QVERIFY2(plain.start(), qPrintable(plain.output()));
    ServiceClient client(plain.baseUrl());
    User host{soloId, QStringLiteral("host@dir.plomo"),
              client.login(QStringLiteral("host@dir.plomo"), QStringLiteral("pw"))};
    const qint64 invitedId =
        invite(host, QStringLiteral("taker@outside.example"), &client).rows().integer(0, u"USERID");
    QVERIFY(invitedId > 0);
    QCOMPARE(relay(host, QStringLiteral("taker@outside.example"), QStringLiteral("<p>Join me</p>"), &client)
                 .status,
             200);

    // The code as the invited person reads it in the mail's text.
    QDir outbox(QDir(plain.dataFolder()).filePath(QStringLiteral("outbox")));
    const QStringList files = outbox.entryList({QStringLiteral("*.eml")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile file(outbox.filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = mailPart(file.readAll(), QStringLiteral("plain"));
    // The code is four groups of four upper-case letters or digits joined by hyphens, and it
    // follows "code: " in the plain text.
    static const QRegularExpression codeText(QStringLiteral("code: ([A-Z0-9]{4}(-[A-Z0-9]{4}){3})"));
    const QString code = codeText.match(text).captured(1);
    QVERIFY2(!code.isEmpty(), qPrintable(text));

    // Posts savenewuser without a token and with USERID 0. INVITATIONCODE is added only when
    // withCode is non-null, so passing QString() sends no code field at all, while an empty but
    // non-null string would send one.
    const auto takeOver = [&client](const QString& email, const QString& password, const QString& withCode) {
        ServiceClient::Fields fields{{QStringLiteral("USERID"), QStringLiteral("0")},
                                     {QStringLiteral("EMAIL"), email},
                                     {QStringLiteral("USERPASSWORD"), password},
                                     {QStringLiteral("FIRSTNAME"), QStringLiteral("Tere")},
                                     {QStringLiteral("LASTNAME"), QStringLiteral("Taker")},
                                     {QStringLiteral("INITIALS"), QStringLiteral("TT")},
                                     {QStringLiteral("TIMEZONEID"), QStringLiteral("13")},
                                     {QStringLiteral("LISTMYPROFILE"), QStringLiteral("S")}};
        if (!withCode.isNull())
            fields.append({QStringLiteral("INVITATIONCODE"), withCode});
        return client.post(QStringLiteral("savenewuser"), fields);
    };
    // Without the code, or with a wrong one, the address (in any letter case) is not claimed.
    QCOMPARE(takeOver(QStringLiteral("taker@outside.example"), QStringLiteral("thief-1"), QString()).status,
             403);
    QCOMPARE(takeOver(QStringLiteral("TAKER@outside.example"), QStringLiteral("thief-1"),
                      QStringLiteral("AAAA-BBBB-CCCC-DDDD"))
                 .status,
             403);
    QVERIFY(client.login(QStringLiteral("taker@outside.example"), QStringLiteral("thief-1")).isEmpty());

    const auto taken =
        takeOver(QStringLiteral("Taker@outside.example"), QStringLiteral("mine-2"), code.toLower());
    QCOMPARE(taken.status, 200);
    QCOMPARE(taken.rows().integer(0, u"USERID"), invitedId);
    qint64 signedIn = 0;
    // The optional out-parameter receives the id of the signed-in account.
    QVERIFY(!client.login(QStringLiteral("taker@outside.example"), QStringLiteral("mine-2"), &signedIn)
                 .isEmpty());
    QCOMPARE(signedIn, invitedId);
    // Once claimed, the address reports 2, like any signed-up account.
    QCOMPARE(client
                 .post(QStringLiteral("verifynewemail"),
                       {{QStringLiteral("Email"), QStringLiteral("taker@outside.example")}})
                 .rows()
                 .integer(0, u"ACCOUNTSTATUS"),
             2);
    // The code works once.
    QVERIFY(takeOver(QStringLiteral("taker@outside.example"), QStringLiteral("again-3"), code).status != 200);
    QVERIFY(client.login(QStringLiteral("taker@outside.example"), QStringLiteral("again-3")).isEmpty());
}

// A page of the service's site ("/<page>.dbsp"), posted as a form; its text.
static QString postPage(const QUrl& base, const QString& page, const ServiceClient::Fields& fields)
{
    QByteArray form;
    for (const auto& [name, value] : fields)
        form += (form.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + '=' +
                QUrl::toPercentEncoding(value);
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(base.toString() + QLatin1Char('/') + page + QStringLiteral(".dbsp")));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = manager.post(request, form);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    const QString text = QString::fromUtf8(reply->readAll());
    reply->deleteLater();
    return text;
}

// Python's e-mail parser on .eml files: per mail, its structure, the sender's display name, both
// parts and where the HTML document ends.
static QJsonArray parsedMails(const QStringList& paths)
{
    // For each path, the script parses the file with policy.default and records the content type,
    // the leaf part types, the total defect count, the display name of From, both bodies and the
    // text after the last </body> found case-insensitively; it prints one JSON array in argument
    // order.
    static const char script[] = R"(
import email, json, sys
from email import policy
out = []
for path in sys.argv[1:]:
    with open(path, 'rb') as f:
        m = email.message_from_bytes(f.read(), policy=policy.default)
    html = m.get_body(('html',)).get_content()
    plain = m.get_body(('plain',)).get_content()
    low = html.lower()
    out.append({
        'type': m.get_content_type(),
        'parts': [p.get_content_type() for p in m.walk() if not p.is_multipart()],
        'defects': sum(len(p.defects) for p in m.walk()),
        'fromName': m['From'].addresses[0].display_name,
        'html': html,
        'plain': plain,
        'afterBody': html[low.rfind('</body>') + len('</body>'):].strip(),
    })
print(json.dumps(out))
)";
    QProcess python;
    // The paths follow the -c script, so they arrive as sys.argv[1:] in the same order.
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral("-c"), QString::fromLatin1(script)} + paths);
    // On a timeout or a nonzero exit, stderr is logged; output that is not valid JSON yields an
    // empty array, so the size checks in the callers fail.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        qWarning() << python.readAllStandardError();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Regression: "No thanks. Just send the invitation e-mail." made an account for the address and
// a co-worker of it, and the mail said an account had been prepared. Now only a record lets the
// one mail through, and the person's own sign-up takes its place.
void TestDirectory::downloadInvitationMakesNoAccount()
{
    ServiceProcess plain;
    const qint64 hostId = plain.addUser(QStringLiteral("inviter@dir.plomo"), QStringLiteral("pw"),
                                        QStringLiteral("Ines"), QStringLiteral("Invita"));
    QVERIFY(hostId > 0);
    QVERIFY2(plain.start(), qPrintable(plain.output()));
    ServiceClient client(plain.baseUrl());
    const User host{hostId, QStringLiteral("inviter@dir.plomo"),
                    client.login(QStringLiteral("inviter@dir.plomo"), QStringLiteral("pw"))};
    // Posts invitetodownload as the host and returns the first row's ERRORCODE.
    const auto inviteToDownload = [&](const QString& email) {
        return client
            .post(QStringLiteral("invitetodownload"),
                  {{QStringLiteral("userid"), QString::number(host.id)},
                   {QStringLiteral("EMAIL"), email},
                   {QStringLiteral("LANGID"), QStringLiteral("1")}},
                  host.token)
            .rows()
            .integer(0, u"ERRORCODE");
    };
    QCOMPARE(inviteToDownload(QStringLiteral("friend@outside.example")), 0);
    QCOMPARE(inviteToDownload(host.email), 1); // an account already uses it

    // No account, no co-worker: the address is free, and the host's network holds himself alone.
    QCOMPARE(
        plain.sqlValue(QStringLiteral("SELECT COUNT(*) FROM USERS WHERE EMAIL = 'friend@outside.example'")),
        QStringLiteral("0"));
    QCOMPARE(client
                 .post(QStringLiteral("verifynewemail"),
                       {{QStringLiteral("Email"), QStringLiteral("friend@outside.example")}})
                 .rows()
                 .integer(0, u"ACCOUNTSTATUS"),
             0);
    // Only the host's own row, where OWNERID equals COWORKERID, may remain among his relations.
    QCOMPARE(plain.sqlValue(
                 QStringLiteral("SELECT COUNT(*) FROM RELATIONS WHERE OWNERID = %1 AND COWORKERID <> %1")
                     .arg(host.id)),
             QStringLiteral("0"));

    // The relay rule stays: one mail, to the invited address only.
    const QString body = postPage(plain.baseUrl(), QStringLiteral("invite"),
                                  {{QStringLiteral("REFERRER"), QStringLiteral("Ines Invita")},
                                   {QStringLiteral("email"), QStringLiteral("friend@outside.example")}});
    QVERIFY2(body.contains(QStringLiteral("invites you to try Tarvix™")), qPrintable(body));
    QCOMPARE(relay(host, QStringLiteral("friend@outside.example"), body, &client).status, 200);
    QCOMPARE(relay(host, QStringLiteral("friend@outside.example"), body, &client).status, 403);
    QCOMPARE(relay(host, QStringLiteral("other@outside.example"), body, &client).status, 403);
    QDir outbox(QDir(plain.dataFolder()).filePath(QStringLiteral("outbox")));
    const QStringList files = outbox.entryList({QStringLiteral("*.eml")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    // Python's parser reads the outbox file, and its plain body is checked for wording.
    const QJsonArray mails = parsedMails({outbox.filePath(files.first())});
    QCOMPARE(mails.size(), 1);
    const QString text = mails.at(0)[QStringLiteral("plain")].toString();
    QVERIFY2(!text.contains(QStringLiteral("prepared")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("invitation code")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("create your account")));

    // The person signs up on his own: a plain new account, and the record is gone.
    const auto signUp = client.post(QStringLiteral("savenewuser"),
                                    {{QStringLiteral("USERID"), QStringLiteral("0")},
                                     {QStringLiteral("EMAIL"), QStringLiteral("friend@outside.example")},
                                     {QStringLiteral("USERPASSWORD"), QStringLiteral("mine-1")},
                                     {QStringLiteral("FIRSTNAME"), QStringLiteral("Fede")},
                                     {QStringLiteral("LASTNAME"), QStringLiteral("Friend")},
                                     {QStringLiteral("INITIALS"), QStringLiteral("FF")},
                                     {QStringLiteral("TIMEZONEID"), QStringLiteral("13")},
                                     {QStringLiteral("LISTMYPROFILE"), QStringLiteral("S")}});
    QCOMPARE(signUp.status, 200);
    QVERIFY(!client.login(QStringLiteral("friend@outside.example"), QStringLiteral("mine-1")).isEmpty());
    // The sign-up removes the download-invitation record.
    QCOMPARE(plain.sqlValue(QStringLiteral("SELECT COUNT(*) FROM DOWNLOADINVITATIONS")), QStringLiteral("0"));
    QCOMPARE(plain.sqlValue(
                 QStringLiteral("SELECT COUNT(*) FROM RELATIONS WHERE OWNERID = %1 AND COWORKERID <> %1")
                     .arg(host.id)),
             QStringLiteral("0"));
}

// Regression: the code paragraph came after "</html>", and the text part had lines that began
// with blanks. Both invitation mails, as the client sends them, read back by Python's parser.
void TestDirectory::invitationMailsAreWellFormed()
{
    ServiceProcess plain;
    const qint64 hostId = plain.addUser(QStringLiteral("former@dir.plomo"), QStringLiteral("pw"),
                                        QStringLiteral("Fran"), QStringLiteral("Former"));
    QVERIFY2(plain.start(), qPrintable(plain.output()));
    ServiceClient client(plain.baseUrl());
    const User host{hostId, QStringLiteral("former@dir.plomo"),
                    client.login(QStringLiteral("former@dir.plomo"), QStringLiteral("pw"))};
    QDir outbox(QDir(plain.dataFolder()).filePath(QStringLiteral("outbox")));

    // An invited account's mail: the invitation page's body, and the service's code paragraph.
    QCOMPARE(invite(host, QStringLiteral("taker@outside.example"), &client).rows().integer(0, u"ERRORCODE"),
             0);
    // The invitation page builds the account mail's HTML; the <br> in the introduction must come
    // out as a line break in the plain part.
    const QString accountBody =
        postPage(plain.baseUrl(), QStringLiteral("invitation"),
                 {{QStringLiteral("FULLNAME"), QStringLiteral("Fran Former")},
                  {QStringLiteral("EMAIL"), QStringLiteral("taker@outside.example")},
                  {QStringLiteral("INTRODUCTION"), QStringLiteral("<p>Hola,<br>trabajemos juntos.</p>")}});
    QCOMPARE(relay(host, QStringLiteral("taker@outside.example"), accountBody, &client).status, 200);
    // The file name is taken while this is the only mail, so the two mails can be told apart after
    // the second arrives.
    const QString accountMail =
        outbox.filePath(outbox.entryList({QStringLiteral("*.eml")}, QDir::Files).value(0));
    // A download invitation's mail.
    client.post(QStringLiteral("invitetodownload"),
                {{QStringLiteral("userid"), QString::number(host.id)},
                 {QStringLiteral("EMAIL"), QStringLiteral("reader@outside.example")}},
                host.token);
    // The invitede page builds the download invitation; its plain part carries the German sentence
    // checked at the end.
    const QString downloadBody =
        postPage(plain.baseUrl(), QStringLiteral("invitede"),
                 {{QStringLiteral("REFERRER"), QStringLiteral("Fran Former")},
                  {QStringLiteral("email"), QStringLiteral("reader@outside.example")}});
    QCOMPARE(relay(host, QStringLiteral("reader@outside.example"), downloadBody, &client).status, 200);
    QStringList files = outbox.entryList({QStringLiteral("*.eml")}, QDir::Files);
    QCOMPARE(files.size(), 2);
    // With the account mail's name removed, the one remaining file is the download mail, so
    // mails[0] is the account mail and mails[1] the download mail.
    files.removeAll(QFileInfo(accountMail).fileName());
    const QJsonArray mails = parsedMails({accountMail, outbox.filePath(files.first())});
    QCOMPARE(mails.size(), 2);
    for (const QJsonValue& value : mails) {
        const QJsonObject mail = value.toObject();
        QCOMPARE(mail[QStringLiteral("type")].toString(), QStringLiteral("multipart/alternative"));
        QCOMPARE(mail[QStringLiteral("parts")].toArray(),
                 (QJsonArray{QStringLiteral("text/plain"), QStringLiteral("text/html")}));
        QCOMPARE(mail[QStringLiteral("defects")].toInt(), 0);
        QCOMPARE(mail[QStringLiteral("fromName")].toString(), QStringLiteral("Tarvix™"));
        // Nothing follows the body but the end of the document.
        QCOMPARE(mail[QStringLiteral("afterBody")].toString(), QStringLiteral("</html>"));
        const QString html = mail[QStringLiteral("html")].toString();
        const QString text = mail[QStringLiteral("plain")].toString();
        // Neither part may contain "Plomo" in any letter case.
        QVERIFY2(!html.contains(QStringLiteral("Plomo"), Qt::CaseInsensitive), qPrintable(html));
        QVERIFY2(!text.contains(QStringLiteral("Plomo"), Qt::CaseInsensitive), qPrintable(text));
        // No line may have leading or trailing blanks, and no more than one blank line may appear
        // in a row.
        for (const QString& line : text.split(QLatin1Char('\n')))
            QVERIFY2(line == line.trimmed(),
                     qPrintable(QStringLiteral("line with stray blanks: '%1'").arg(line)));
        QVERIFY2(!text.contains(QStringLiteral("\n\n\n")), qPrintable(text));
    }
    // The code stands inside the account mail's body, in both parts; the download mail has none.
    const QString accountHtml = mails.at(0)[QStringLiteral("html")].toString();
    // The code paragraph must sit after the start of the HTML and before its last </body>.
    const qsizetype code = accountHtml.indexOf(QStringLiteral("Your invitation code"));
    QVERIFY(code > 0);
    QVERIFY(code < accountHtml.lastIndexOf(QStringLiteral("</body>")));
    QVERIFY(
        mails.at(0)[QStringLiteral("plain")].toString().contains(QStringLiteral("Your invitation code: ")));
    QVERIFY(mails.at(0)[QStringLiteral("plain")].toString().contains(
        QStringLiteral("Hola,\ntrabajemos juntos.")));
    // The download mail's HTML contains no "code" at all.
    QVERIFY(!mails.at(1)[QStringLiteral("html")].toString().contains(QStringLiteral("code")));
    QVERIFY(mails.at(1)[QStringLiteral("plain")].toString().contains(
        QStringLiteral("Tarvix™ ist ein Desktop-Programm")));
}

QTEST_MAIN(TestDirectory)
#include "tst_directory.moc"
