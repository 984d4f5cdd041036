// Many requests at once on one service: writers queue for the database instead of failing, and
// reads answer beside them.
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

// Seeds one user and one task, then sends note writes and change polls all at once on a single
// service, and checks that every request answers 200 and every note is stored exactly once.
class TestConcurrentRequests : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writersAndReadersAtOnce();

private:
    // Users and tasks are seeded into this process before start() is called; the test slot relies
    // on initTestCase having filled the three fields below.
    ServiceProcess m_service;
    qint64 m_anaId = 0;
    QString m_token;
    qint64 m_taskId = 0;
};

void TestConcurrentRequests::initTestCase()
{
    m_anaId = m_service.addUser(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw"),
                                QStringLiteral("Ana"), QStringLiteral("Alba"));
    QVERIFY(m_anaId > 0);
    // The task is seeded before the service starts, so getnewtasks returns at least one row for
    // Ana; that task's id is what every note is attached to.
    QVERIFY(m_service.seedTasks({QStringLiteral("ana@test.plomo")}, 1));
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    ServiceClient client(m_service.baseUrl());
    m_token = client.login(QStringLiteral("ana@test.plomo"), QStringLiteral("ana-pw"));
    QVERIFY(!m_token.isEmpty());
    // The empty field list asks for all of Ana's new tasks; row 0's TASKID becomes the target of
    // all 60 notes.
    const DataPacket tasks = client.post(QStringLiteral("getnewtasks"), {}, m_token).rows();
    QVERIFY(tasks.rowCount() > 0);
    m_taskId = tasks.integer(0, u"TASKID");
}

void TestConcurrentRequests::writersAndReadersAtOnce()
{
    // 60 notes plus 60 polls make 120 replies, and all of them must finish before any result is
    // read.
    constexpr int Notes = 60;
    constexpr int Polls = 60;
    // Three managers: up to 18 connections at once.
    QNetworkAccessManager managers[3];
    QList<QNetworkReply*> noteReplies;
    QList<QNetworkReply*> pollReplies;
    // Requests are built by hand rather than through ServiceClient, so all 120 are queued before
    // any answer comes back; the path is /operations/<name>.dbsp with a url-encoded body and the
    // token as a bearer header.
    const auto post = [&](QNetworkAccessManager& manager, const QString& operation, const QUrlQuery& fields) {
        QUrl url = m_service.baseUrl();
        url.setPath(QStringLiteral("/operations/%1.dbsp").arg(operation));
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
        request.setRawHeader("Authorization", "Bearer " + m_token.toLatin1());
        return manager.post(request, fields.toString(QUrl::FullyEncoded).toUtf8());
    };
    for (int i = 0; i < Notes; ++i) {
        QUrlQuery fields;
        fields.addQueryItem(QStringLiteral("TASKID"), QString::number(m_taskId));
        fields.addQueryItem(QStringLiteral("USERID"), QString::number(m_anaId));
        fields.addQueryItem(QStringLiteral("TASKNOTE"), QStringLiteral("note %1").arg(i));
        // Each note gets its own CLIENTREQUESTID, numbered 1 to 60, so no two writes carry the
        // same id.
        fields.addQueryItem(QStringLiteral("CLIENTREQUESTID"), QStringLiteral("mirror:%1").arg(i + 1));
        // Note i goes to manager i % 3 and its poll to (i + 1) % 3, so the write and the read of
        // one round travel on different managers; for i = 4, the note uses manager 1 and the poll
        // uses manager 2.
        noteReplies.append(post(managers[i % 3], QStringLiteral("savenewnote"), fields));
        pollReplies.append(post(managers[(i + 1) % 3], QStringLiteral("getlastchange"), {}));
    }
    QEventLoop loop;
    // The counter drops by one on each finished signal, and the loop quits at zero; if the
    // 60-second timer quits it first, the QCOMPARE below fails with the number of replies still
    // open.
    int open = Notes + Polls;
    for (QNetworkReply* reply : noteReplies + pollReplies)
        connect(reply, &QNetworkReply::finished, &loop, [&] {
            if (--open == 0)
                loop.quit();
        });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(open, 0);

    QSet<QString> stamps;
    QString newestStamp;
    for (QNetworkReply* reply : noteReplies) {
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        // Each body is wrapped in an Answer with status 200 only to reuse its row parsing; every
        // savenewnote answer carries the DTSTAMP that the write was given.
        const QString stamp = ServiceClient::Answer{200, reply->readAll()}.rows().text(0, u"DTSTAMP");
        stamps.insert(stamp);
        // std::max on QString compares lexically, so the greatest string is the newest stamp only
        // while all stamps have the same width.
        newestStamp = std::max(newestStamp, stamp);
    }
    for (QNetworkReply* reply : pollReplies)
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // Replies are deleted directly, because no event loop runs afterwards that could process
    // deleteLater.
    qDeleteAll(noteReplies + pollReplies);
    // Every note was written once, each with a stamp of its own, and a poll after them sees the last.
    QCOMPARE(stamps.size(), Notes);
    ServiceClient client(m_service.baseUrl());
    const DataPacket last = client.post(QStringLiteral("getlastchange"), {}, m_token).rows();
    // The last-change stamp that getlastchange reports must equal the greatest note stamp.
    QCOMPARE(last.text(0, u"LASTCHANGETS"), newestStamp);
    const DataPacket comments =
        client
            .post(QStringLiteral("getnewtaskcomments"),
                  {{QStringLiteral("LASTSYNCHROTS"), QStringLiteral("00000000000000")}}, m_token)
            .rows();
    // Only comments whose text starts with "note " are counted, so other comments on the task do
    // not change the total.
    int ours = 0;
    for (int row = 0; row < comments.rowCount(); ++row)
        ours += comments.text(row, u"TASKNOTE").startsWith(QStringLiteral("note ")) ? 1 : 0;
    QCOMPARE(ours, Notes);
}

QTEST_GUILESS_MAIN(TestConcurrentRequests)
#include "tst_concurrentrequests.moc"
