// Catalogues, accounts and profiles, and error reports through the service.
#include "OpsWorld.h"

#include <QTest>

// QTest runs these private slots in the order declared, and they share one OpsWorld. Later slots
// see what earlier ones left, such as the account made in newAccountSignsIn and user 2's changed
// e-mail, password and token after profileChangesOnlyOwn.
class TestCatalogAccounts : public QObject
{
    Q_OBJECT

private slots:
    // Starts three users and relates only users 0 and 1. User 2 stays unrelated, which
    // profileReads relies on for its 403 "stranger" case.
    void initTestCase();
    void catalogues();
    void newAccountSignsIn();
    void newAccountBadInput_data();
    void newAccountBadInput();
    void profileReads();
    void profileChangesOnlyOwn();
    void errorReports();

private:
    // Builds a complete profile that savenewuser and updateuserInfo both take, with fixed values
    // for everything but the four arguments. Tests change single entries by name or append
    // CURRENTPASSWORD at the end.
    ServiceClient::Fields profileFields(const QString& userId, const QString& email, const QString& password,
                                        const QString& first) const;

    // Shared by every slot. profileChangesOnlyOwn rewrites user 2's record in place, so any slot
    // after it must use the updated e-mail, password and token.
    OpsWorld m_world;
};

void TestCatalogAccounts::initTestCase()
{
    QString error;
    QVERIFY2(m_world.start({QStringLiteral("ana"), QStringLiteral("bob"), QStringLiteral("cid")}, &error),
             qPrintable(error));
    QVERIFY(m_world.relate(m_world.user(0), m_world.user(1)));
}

ServiceClient::Fields TestCatalogAccounts::profileFields(const QString& userId, const QString& email,
                                                         const QString& password, const QString& first) const
{
    // Each name appears once, so newAccountBadInput's loop replaces exactly one entry. TIMEZONEID
    // 7 and COUNTRYID 149 are the values profileChangesOnlyOwn reads back after its update.
    // CELLPHONE, TELEPHONE, WEBPAGE and BIRTHDATE are sent as null strings.
    return {{QStringLiteral("USERID"), userId},
            {QStringLiteral("EMAIL"), email},
            {QStringLiteral("USERPASSWORD"), password},
            {QStringLiteral("FIRSTNAME"), first},
            {QStringLiteral("LASTNAME"), QStringLiteral("Nuevo")},
            {QStringLiteral("INITIALS"), QStringLiteral("NN")},
            {QStringLiteral("ADDRESS"), QStringLiteral("Calle 1")},
            {QStringLiteral("CITY"), QStringLiteral("Lima")},
            {QStringLiteral("COUNTRYID"), QStringLiteral("149")},
            {QStringLiteral("CELLPHONE"), QString()},
            {QStringLiteral("TELEPHONE"), QString()},
            {QStringLiteral("COMPANY"), QStringLiteral("ACME")},
            {QStringLiteral("WEBPAGE"), QString()},
            {QStringLiteral("DESCRIPTION"), QStringLiteral("Other")},
            {QStringLiteral("BIRTHDATE"), QString()},
            {QStringLiteral("TIMEZONEID"), QStringLiteral("7")},
            {QStringLiteral("SEX"), QStringLiteral(" ")},
            {QStringLiteral("LISTMYPROFILE"), QStringLiteral("S")}};
}

void TestCatalogAccounts::catalogues()
{
    ServiceClient& client = m_world.client();
    // Posting no fields must list exactly two catalogues, each with a 14-character CATALOGTS, and
    // in the order COUNTRIES then TIMEZONES.
    const DataPacket stamps = client.post(QStringLiteral("catalogtimestamps"), {}).rows();
    QCOMPARE(stamps.rowCount(), 2);
    QStringList tables;
    for (int i = 0; i < stamps.rowCount(); ++i) {
        QCOMPARE(stamps.text(i, u"CATALOGTS").size(), 14);
        tables << stamps.text(i, u"TABLENAME");
    }
    QCOMPARE(tables, QStringList({QStringLiteral("COUNTRIES"), QStringLiteral("TIMEZONES")}));

    // A GET that names no table is refused with 400 rather than answering with some default table.
    QCOMPARE(client.get(QStringLiteral("getcatalogtable")).status, 400); // no table named
    const auto table = [&client](const QString& name) {
        return client.post(QStringLiteral("getcatalogtable"), {{QStringLiteral("tablename"), name}});
    };
    const DataPacket c = table(QStringLiteral("COUNTRIES")).rows();
    // Columns are checked by position: COUNTRYID first, then COUNTRY. Only a few country names are
    // required, not the full count.
    QCOMPARE(c.fields().at(0).name, QStringLiteral("COUNTRYID"));
    QCOMPARE(c.fields().at(1).name, QStringLiteral("COUNTRY"));
    QStringList names;
    for (int i = 0; i < c.rowCount(); ++i)
        names << c.text(i, u"COUNTRY");
    for (const char* name : {"United States (USA)", "Mexico", "Germany", "Spain"})
        QVERIFY2(names.contains(QString::fromUtf8(name)), name);

    // The table name is lower case here, so the lookup must ignore case. The rows must be ordered
    // by GMT offset in whole hours: row 0 is -12, and row 26 is i - 12 = 14.
    const DataPacket zones = table(QStringLiteral("timezones")).rows();
    QCOMPARE(zones.fields().size(), 3);
    QCOMPARE(zones.rowCount(), 27);
    for (int i = 0; i < zones.rowCount(); ++i)
        QCOMPARE(zones.number(i, u"GMT"), double(i - 12));
    // A name outside the two catalogues is refused with 400, even though USERS is a name the
    // service knows.
    QCOMPARE(table(QStringLiteral("USERS")).status, 400);
}

void TestCatalogAccounts::newAccountSignsIn()
{
    ServiceClient& client = m_world.client();
    // Asks as user id 0, the id of a not-yet-created account. ACCOUNTSTATUS is 2 for a taken
    // address and 0 for a free one, as the checks below show.
    const auto available = [&client](const QString& email) {
        return client
            .post(QStringLiteral("verifynewemail"),
                  {{QStringLiteral("userid"), QStringLiteral("0")}, {QStringLiteral("Email"), email}})
            .rows()
            .integer(0, u"ACCOUNTSTATUS");
    };
    // An upper-case address reported as taken, together with the refused NEW@ address further
    // down, shows that addresses are matched regardless of letter case.
    QCOMPARE(available(QStringLiteral("ANA@ops.plomo")), 2);
    QCOMPARE(available(QStringLiteral("new@ops.plomo")), 0);
    const DataPacket methods = client.post(QStringLiteral("getknowusmethod"), {}).rows();
    QVERIFY(methods.rowCount() > 1 && !methods.text(0, u"DESCRIPTION").isEmpty());

    // The password has a non-ASCII letter and a space, so signing in with it checks that it
    // round-trips through saving and login.
    const auto created = client.post(QStringLiteral("savenewuser"),
                                     profileFields(QStringLiteral("0"), QStringLiteral("new@ops.plomo"),
                                                   QStringLiteral("sécret 1"), QStringLiteral("Nina")));
    QCOMPARE(created.status, 200);
    QCOMPARE(available(QStringLiteral("new@ops.plomo")), 2);
    qint64 id = 0;
    // login returns a non-empty token on success and writes the account id through the pointer.
    // That id must equal USERID in the savenewuser answer.
    QVERIFY(!client.login(QStringLiteral("new@ops.plomo"), QStringLiteral("sécret 1"), &id).isEmpty());
    QCOMPARE(id, created.rows().integer(0, u"USERID"));
    // The same address again is refused and creates nothing.
    QCOMPARE(client
                 .post(QStringLiteral("savenewuser"),
                       profileFields(QStringLiteral("0"), QStringLiteral("NEW@ops.plomo"),
                                     QStringLiteral("other"), QStringLiteral("X")))
                 .status,
             400);
    // The refused second save must not have replaced the first account's password.
    QVERIFY(client.login(QStringLiteral("new@ops.plomo"), QStringLiteral("other")).isEmpty());
}

void TestCatalogAccounts::newAccountBadInput_data()
{
    // Each row swaps one field of an otherwise valid profile. Every row must be refused with 400
    // and leave no account behind.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("no e-mail -> 400") << "EMAIL"
                                      << "";
    QTest::newRow("malformed e-mail -> 400") << "EMAIL"
                                             << "bad@@ops";
    QTest::newRow("unknown time zone -> 400") << "TIMEZONEID"
                                              << "99";
    QTest::newRow("non-numeric country -> 400") << "COUNTRYID"
                                                << "ten";
    QTest::newRow("empty first name -> 400") << "FIRSTNAME"
                                             << " ";
    QTest::newRow("listing flag not S or N -> 400") << "LISTMYPROFILE"
                                                    << "Y";
    // A new account must be sent with USERID 0. Any other id is refused.
    QTest::newRow("an id on a new account -> 400") << "USERID"
                                                   << "5";
}

void TestCatalogAccounts::newAccountBadInput()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    ServiceClient::Fields fields = profileFields(QStringLiteral("0"), QStringLiteral("bad@ops.plomo"),
                                                 QStringLiteral("pw"), QStringLiteral("Bad"));
    // Replaces, by name, the one entry the data row targets. The other entries keep their valid
    // values, so the 400 can only come from that field.
    for (auto& [name, v] : fields) {
        if (name == field)
            v = value;
    }
    QCOMPARE(m_world.client().post(QStringLiteral("savenewuser"), fields).status, 400);
    // Every row uses the same address, so a row that wrongly created the account would show up
    // here as a successful login.
    QVERIFY(m_world.client().login(QStringLiteral("bad@ops.plomo"), QStringLiteral("pw")).isEmpty());
}

void TestCatalogAccounts::profileReads()
{
    const OpsWorld::User& ana = m_world.user(0);
    // Calls getuserinfo as ana, with her token, looking up the given address.
    const auto info = [this, &ana](const QString& email) {
        return m_world.call(ana, QStringLiteral("getuserinfo"), {{QStringLiteral("UserMail"), email}});
    };
    DataPacket own = info(ana.email).rows();
    QCOMPARE(own.integer(0, u"USERID"), ana.id);
    QCOMPARE(own.text(0, u"USERPASSWORD"), QString());                                      // never sent back
    // Bob is visible only because initTestCase related him to ana.
    QCOMPARE(info(m_world.user(1).email).rows().integer(0, u"USERID"), m_world.user(1).id); // co-worker
    QCOMPARE(info(m_world.user(2).email).status, 403);                                      // stranger
    // An unknown address gets the same 403 as an unrelated user, so the answer does not show
    // whether the address exists.
    QCOMPARE(info(QStringLiteral("nobody@ops.plomo")).status, 403);
    // Without a token the request is refused with 401 before any lookup by address.
    QCOMPARE(m_world.client()
                 .post(QStringLiteral("getuserinfo"), {{QStringLiteral("UserMail"), ana.email}})
                 .status,
             401);
}

void TestCatalogAccounts::profileChangesOnlyOwn()
{
    // Non-const because this slot updates cid's stored record once the service accepts the change.
    OpsWorld::User& cid = m_world.user(2);
    const OpsWorld::User& ana = m_world.user(0);
    // Naming another user is refused and changes nothing.
    QCOMPARE(
        m_world.client()
            .post(QStringLiteral("updateuserInfo"),
                  profileFields(ana.idText(), ana.email, QStringLiteral("hijack"), QStringLiteral("Evil")),
                  cid.token)
            .status,
        403);
    // Ana can still sign in with her stored password, so the refused update left her account
    // untouched.
    QVERIFY(!m_world.client().login(ana.email, ana.password).isEmpty());
    // Taking someone else's address is refused.
    QCOMPARE(m_world.client()
                 .post(QStringLiteral("updateuserInfo"),
                       profileFields(cid.idText(), ana.email, cid.password, QStringLiteral("Cid")), cid.token)
                 .status,
             400);

    // A new password needs the current one.
    auto change = profileFields(cid.idText(), QStringLiteral("cid.new@ops.plomo"), QStringLiteral("new-pw"),
                                QStringLiteral("Cidney"));
    // The first attempt carries no CURRENTPASSWORD and the second a wrong one. Both get 403, and
    // cid's old login still works after them.
    QCOMPARE(m_world.client().post(QStringLiteral("updateuserInfo"), change, cid.token).status, 403);
    // Appended last so that change.last() can later put the right password in the same entry.
    change.append({QStringLiteral("CURRENTPASSWORD"), QStringLiteral("wrong")});
    QCOMPARE(m_world.client().post(QStringLiteral("updateuserInfo"), change, cid.token).status, 403);
    QVERIFY(!m_world.client().login(cid.email, cid.password).isEmpty());

    // QTRY_VERIFY re-checks until lastChange moves past the value taken before the update or the
    // timeout ends, so the recorded change need not be visible at once.
    const QString before = m_world.lastChange(cid);
    change.last().second = cid.password;
    QCOMPARE(m_world.client().post(QStringLiteral("updateuserInfo"), change, cid.token).status, 200);
    QTRY_VERIFY(m_world.lastChange(cid) > before);
    // After the update, the old address and password no longer sign in. The record is then
    // switched to the new ones, and a fresh token is taken for the calls below.
    QVERIFY(m_world.client().login(cid.email, cid.password).isEmpty());
    cid.email = QStringLiteral("cid.new@ops.plomo");
    cid.password = QStringLiteral("new-pw");
    cid.token = m_world.client().login(cid.email, cid.password);
    QVERIFY(!cid.token.isEmpty());
    const DataPacket own =
        m_world.call(cid, QStringLiteral("getuserinfo"), {{QStringLiteral("UserMail"), cid.email}}).rows();
    // The first name sent in the update, plus time zone 7 and country 149 from profileFields, come
    // back as stored.
    QCOMPARE(own.text(0, u"FIRSTNAME"), QStringLiteral("Cidney"));
    QCOMPARE(own.integer(0, u"TIMEZONEID"), 7);
    QCOMPARE(own.integer(0, u"COUNTRYID"), 149);
}

void TestCatalogAccounts::errorReports()
{
    const OpsWorld::User& ana = m_world.user(0);
    // Builds a multipart saveexception as `as`, under the given USERID. CLASSNAME is sent only
    // when withClass is set. MACHINEINFO carries newline-separated lines.
    const auto report = [this](const OpsWorld::User& as, const QString& userId, bool withClass) {
        ServiceClient::Fields fields = {
            {QStringLiteral("USERID"), userId},
            {QStringLiteral("EXCEPTIONTEXT"), QStringLiteral("Access violation at 0")}};
        if (withClass)
            fields.append({QStringLiteral("CLASSNAME"), QStringLiteral("EAccessViolation")});
        fields.append({QStringLiteral("MACHINEINFO"), QStringLiteral("ComputerName=PC1\nPhysicalMem=1024")});
        return m_world.client().postMultipart(QStringLiteral("saveexception"), fields, as.token);
    };
    const auto first = report(ana, ana.idText(), true);
    QCOMPARE(first.status, 200);
    QVERIFY(first.rows().integer(0, u"EXCEPTIONID") > 0);
    // A second identical report gets a larger EXCEPTIONID than the first, so reports are not
    // merged.
    QVERIFY(report(ana, ana.idText(), true).rows().integer(0, u"EXCEPTIONID") >
            first.rows().integer(0, u"EXCEPTIONID"));
    // Reporting under another user's id gets 403. A non-numeric id gets 400. Leaving out CLASSNAME
    // also gets 400.
    QCOMPARE(report(ana, m_world.user(1).idText(), true).status, 403);
    QCOMPARE(report(ana, QStringLiteral("x"), true).status, 400);
    QCOMPARE(report(ana, ana.idText(), false).status, 400);
}

// Supplies main() with a QCoreApplication. The .moc include is needed because this Q_OBJECT class
// is declared inside the .cpp file.
QTEST_GUILESS_MAIN(TestCatalogAccounts)
#include "tst_catalogaccounts.moc"
