// The service's web site over real HTTP: pages in three languages with nothing loaded from
// elsewhere, the survey and feedback forms stored in the service's database, the survey
// operations, and the page tickets that open a page as one user, once.
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

// TestSitePages drives the running service in two ways: through ServiceClient operations that take
// a session token, and through plain GET and POST requests on site pages sent with m_manager.
// initTestCase must run before the other slots because they all use the users, tokens and client
// it creates.
class TestSitePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesSpeakTheAskedLanguage_data();
    void pagesSpeakTheAskedLanguage();
    void surveyRoad();
    void feedbackStoredForTheTicketsUser();
    void reportsShowOwnFiguresOnce();
    void ticketsNeedASession();

private:
    // Reply of a raw page request; status stays 0 when the reply carries no HTTP status attribute,
    // for example when no connection is made.
    struct Page
    {
        int status = 0;
        QString body;
    };
    // The query is set on the service's base URL, so the default empty query requests the bare
    // path.
    Page get(const QString& path, const QUrlQuery& query = {});
    Page post(const QString& path, const QUrlQuery& form);
    // Returns the ticket text for the given page, or an empty string when the service refuses or
    // does not answer with exactly one row.
    QString ticket(const QString& token, const QString& page);
    // One value from the service's database.
    QString dbValue(const QString& sql);

    // Users are added to it before start() in initTestCase.
    ServiceProcess m_service;
    std::unique_ptr<ServiceClient> m_client;
    QNetworkAccessManager m_manager;
    // Session tokens from login; an empty token means the login failed.
    QString m_ana;
    QString m_bruno;
    // Kept to build the expected USERID in the stored survey row.
    qint64 m_anaId = 0;
};

TestSitePages::Page TestSitePages::get(const QString& path, const QUrlQuery& query)
{
    QUrl url = m_service.baseUrl();
    url.setPath(path);
    url.setQuery(query);
    // Each request blocks on a local event loop until the reply finishes, so a test reads the page
    // right after the call returns.
    QNetworkReply* reply = m_manager.get(QNetworkRequest(url));
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // deleteLater only frees the reply once control returns to an event loop, so the attribute and
    // body can still be read on the next line.
    reply->deleteLater();
    // A missing status attribute converts to 0 through toInt.
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            QString::fromUtf8(reply->readAll())};
}

TestSitePages::Page TestSitePages::post(const QString& path, const QUrlQuery& form)
{
    QUrl url = m_service.baseUrl();
    url.setPath(path);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    // FullyEncoded percent-encodes '&', '=' and '<' inside values, so a comment such as "Mehr
    // Farben & <b>bitte</b>" arrives as one field instead of being split.
    QNetworkReply* reply = m_manager.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            QString::fromUtf8(reply->readAll())};
}

QString TestSitePages::ticket(const QString& token, const QString& page)
{
    const ServiceClient::Answer answer =
        m_client->post(QStringLiteral("getpageticket"), {{QStringLiteral("PAGE"), page}}, token);
    // Any failure yields an empty ticket, and callers check it with isEmpty or by the page that
    // comes back.
    if (answer.status != 200 || answer.rows().rowCount() != 1)
        return {};
    return answer.rows().text(0, u"TICKET");
}

QString TestSitePages::dbValue(const QString& sql)
{
    // The expected values in the tests show a row returned as its columns joined by '|'.
    return m_service.sqlValue(sql);
}

void TestSitePages::initTestCase()
{
    // Users are created before start(), so the service has them from its first request.
    m_anaId = m_service.addUser(QStringLiteral("ana@site.plomo"), QStringLiteral("pw-a"),
                                QStringLiteral("Ana"), QStringLiteral("Alba"));
    QVERIFY(m_anaId > 0);
    QVERIFY(m_service.addUser(QStringLiteral("bruno@site.plomo"), QStringLiteral("pw-b"),
                              QStringLiteral("Bruno"), QStringLiteral("Bosch")) > 0);
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    m_client = std::make_unique<ServiceClient>(m_service.baseUrl());
    m_ana = m_client->login(QStringLiteral("ana@site.plomo"), QStringLiteral("pw-a"));
    m_bruno = m_client->login(QStringLiteral("bruno@site.plomo"), QStringLiteral("pw-b"));
    // Both tokens are checked together; if either is empty, every later test would fail for an
    // unrelated reason.
    QVERIFY(!m_ana.isEmpty() && !m_bruno.isEmpty());
}

void TestSitePages::pagesSpeakTheAskedLanguage_data()
{
    QTest::addColumn<QString>("lanid");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("title");
    // Each row gives the lanid to send, the expected html lang attribute and the expected heading
    // text.
    QTest::newRow("English") << "1"
                             << "en"
                             << "What's new in Tarvix™";
    QTest::newRow("Spanish") << "2"
                             << "es"
                             << "Novedades de Tarvix™";
    QTest::newRow("German") << "3"
                            << "de"
                            << "Neu in Tarvix™";
    // lanid 9 is not one of the three languages and must fall back to the English page.
    QTest::newRow("unknown is English") << "9"
                                        << "en"
                                        << "What's new in Tarvix™";
}

void TestSitePages::pagesSpeakTheAskedLanguage()
{
    QFETCH(QString, lanid);
    QFETCH(QString, lang);
    QFETCH(QString, title);
    const Page page = get(QStringLiteral("/whatsnewetc.html"), QUrlQuery({{QStringLiteral("lanid"), lanid}}));
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains(QStringLiteral("<html lang=\"%1\">").arg(lang)));
    // The heading is matched in its HTML-escaped form, since toHtmlEscaped turns '&', '<', '>' and
    // '"' into entities.
    QVERIFY(page.body.contains(QStringLiteral("<h1>%1</h1>").arg(title.toHtmlEscaped())));
    // Nothing comes from outside the service: no script, no address of another site.
    QVERIFY(!page.body.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    // Any "://" would mean an absolute address with a scheme, that is, something loaded from
    // another site.
    QVERIFY(!page.body.contains(QStringLiteral("://")));
}

void TestSitePages::surveyRoad()
{
    // Ana has the survey; its link is a page of the site.
    ServiceClient::Answer active = m_client->post(QStringLiteral("getactivesurvey"), {}, m_ana);
    QCOMPARE(active.status, 200);
    QCOMPARE(active.rows().rowCount(), 1);
    const QString link = active.rows().text(0, u"LINK");
    // The link is a path on the service itself, which get() can request directly.
    QCOMPARE(link, QStringLiteral("/survey.dbsp"));

    // Without a ticket the form is not shown; with one, in German.
    QVERIFY(!get(link).body.contains(QStringLiteral("<form")));
    const QString t = ticket(m_ana, QStringLiteral("survey"));
    QVERIFY(!t.isEmpty());
    const Page form =
        get(link, QUrlQuery({{QStringLiteral("ticket"), t}, {QStringLiteral("lanid"), QStringLiteral("3")}}));
    QVERIFY(form.body.contains(QStringLiteral("action=\"surveyanswer.dbsp\"")));
    QVERIFY(form.body.contains(QStringLiteral("Online-Umfrage")));

    // A rating out of range is refused and stores nothing; the ticket still works.
    QUrlQuery answer({{QStringLiteral("ticket"), t},
                      {QStringLiteral("lanid"), QStringLiteral("3")},
                      {QStringLiteral("RATING"), QStringLiteral("9")},
                      {QStringLiteral("RECOMMEND"), QStringLiteral("Y")},
                      {QStringLiteral("COMMENTS"), QStringLiteral("Mehr Farben & <b>bitte</b>")}});
    // RATING 9 is out of range: the service answers 400, and the count below proves nothing was
    // stored.
    QCOMPARE(post(QStringLiteral("/surveyanswer.dbsp"), answer).status, 400);
    QCOMPARE(dbValue(QStringLiteral("SELECT COUNT(*) FROM SURVEYANSWERS")), QStringLiteral("0"));
    // The same ticket is reused after the refusal, so a refused answer does not use up the ticket.
    answer.removeAllQueryItems(QStringLiteral("RATING"));
    answer.addQueryItem(QStringLiteral("RATING"), QStringLiteral("4"));
    const Page thanks = post(QStringLiteral("/surveyanswer.dbsp"), answer);
    QCOMPARE(thanks.status, 200);
    QVERIFY(thanks.body.contains(QStringLiteral("Vielen Dank")));
    // COMMENTS is stored exactly as sent, '&' and markup included, and LANGID 3 comes from the
    // form's lanid.
    QCOMPARE(dbValue(QStringLiteral("SELECT USERID, LANGID, RATING, RECOMMEND, COMMENTS FROM SURVEYANSWERS")),
             QStringLiteral("%1|3|4|Y|Mehr Farben & <b>bitte</b>").arg(m_anaId));

    // The ticket worked once; Ana is not asked again; Bruno declines and is not asked either.
    QVERIFY(post(QStringLiteral("/surveyanswer.dbsp"), answer).body.contains(QStringLiteral("abgelaufen")));
    QCOMPARE(dbValue(QStringLiteral("SELECT COUNT(*) FROM SURVEYANSWERS")), QStringLiteral("1"));
    // After answering, m_ana no longer gets an active survey, while m_bruno still gets one until
    // he declines.
    QCOMPARE(m_client->post(QStringLiteral("getactivesurvey"), {}, m_ana).rows().rowCount(), 0);
    QCOMPARE(m_client->post(QStringLiteral("getactivesurvey"), {}, m_bruno).rows().rowCount(), 1);
    QCOMPARE(m_client->post(QStringLiteral("notparticipatesurvey"), {}, m_bruno).status, 200);
    QCOMPARE(m_client->post(QStringLiteral("getactivesurvey"), {}, m_bruno).rows().rowCount(), 0);
}

void TestSitePages::feedbackStoredForTheTicketsUser()
{
    // This ticket is not checked; if it were empty, the form checks below would fail.
    const QString t = ticket(m_bruno, QStringLiteral("usercomments"));
    const Page form =
        get(QStringLiteral("/usercomments.dbsp"),
            QUrlQuery({{QStringLiteral("ticket"), t}, {QStringLiteral("lanid"), QStringLiteral("2")}}));
    QVERIFY(form.body.contains(QStringLiteral("action=\"usercommentsanswer.dbsp\"")));
    // lanid 2 gives the Spanish form.
    QVERIFY(form.body.contains(QStringLiteral("Comentarios de usuarios")));
    // A ticket for another page does not open this one.
    const QString surveyTicket = ticket(m_bruno, QStringLiteral("survey"));
    // A ticket issued for "survey" must not open the usercomments page.
    QVERIFY(!get(QStringLiteral("/usercomments.dbsp"), QUrlQuery({{QStringLiteral("ticket"), surveyTicket}}))
                 .body.contains(QStringLiteral("<form")));

    // The posted form carries no user field, so the stored user can only come from the ticket.
    const Page sent =
        post(QStringLiteral("/usercommentsanswer.dbsp"),
             QUrlQuery({{QStringLiteral("ticket"), t},
                        {QStringLiteral("lanid"), QStringLiteral("2")},
                        {QStringLiteral("KIND"), QStringLiteral("problem")},
                        {QStringLiteral("COMMENTS"), QStringLiteral("La lista no se ordena")}}));
    QCOMPARE(sent.status, 200);
    // The join on USERS shows that the row belongs to m_bruno, the ticket's user.
    QCOMPARE(
        dbValue(QStringLiteral("SELECT U.EMAIL, F.LANGID, F.KIND, F.COMMENTS FROM FEEDBACK F JOIN USERS U "
                               "ON U.USERID = F.USERID")),
        QStringLiteral("bruno@site.plomo|2|problem|La lista no se ordena"));
}

void TestSitePages::reportsShowOwnFiguresOnce()
{
    // A "login" ticket opens the report page of m_ana.
    const QString t = ticket(m_ana, QStringLiteral("login"));
    const QUrlQuery query({{QStringLiteral("ticket"), t}, {QStringLiteral("lanid"), QStringLiteral("1")}});
    const Page report = get(QStringLiteral("/login.dbsp"), query);
    QCOMPARE(report.status, 200);
    QVERIFY(report.body.contains(QStringLiteral("Figures of Ana Alba")));
    // The report must hold only the ticket user's figures, never the other user's name.
    QVERIFY(!report.body.contains(QStringLiteral("Bruno")));
    // The address in the browser's history opens nothing a second time.
    QVERIFY(get(QStringLiteral("/login.dbsp"), query).body.contains(QStringLiteral("Page expired")));
}

void TestSitePages::ticketsNeedASession()
{
    // No token is passed, so the service must answer 401 before looking at PAGE.
    QCOMPARE(
        m_client->post(QStringLiteral("getpageticket"), {{QStringLiteral("PAGE"), QStringLiteral("login")}})
            .status,
        401);
    // A valid session asking for a page with no ticket ("forgotpwd") gets 400, not 401.
    QCOMPARE(m_client
                 ->post(QStringLiteral("getpageticket"),
                        {{QStringLiteral("PAGE"), QStringLiteral("forgotpwd")}}, m_ana)
                 .status,
             400);
    // getactivesurvey without a token is refused in the same way.
    QCOMPARE(m_client->post(QStringLiteral("getactivesurvey"), {}).status, 401);
}

QTEST_GUILESS_MAIN(TestSitePages)
#include "tst_sitepages.moc"
