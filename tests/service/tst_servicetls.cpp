// The service's own TLS: a certificate or key it cannot use, or a data folder it cannot make,
// stops the start with the file and the reason; SIGHUP reads renewed files without a restart,
// and a broken renewal keeps the certificate in use.
#include "support/SelfSignedCertificate.h"
#include "support/ServiceProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

// Each slot uses files made once in m_dir; cleanup() kills whatever service startService left
// running, while refusedStartNamesFileAndReason runs its own short-lived process instead of
// m_service.
class TestServiceTls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedStartNamesFileAndReason_data();
    void refusedStartNamesFileAndReason();
    void hangUpReloadsTheCertificate();
    void cleanup();

private:
    // Joins a name onto the temporary folder, so every certificate, key and data path used here
    // lives inside m_dir.
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // Starts the service over TLS with these files; its port, or 0 when it did not come up.
    int startService(const QString& cert, const QString& key);
    // The common name of the certificate a fresh connection is shown, empty when none is.
    QString servedName() const;

    // Made once for the whole run; initTestCase fails if it is not valid, and the files it fills
    // there are shared by every slot.
    QTemporaryDir m_dir;
    // Only the process started by startService; held by pointer so cleanup can drop it and a later
    // start gets a fresh QProcess.
    std::unique_ptr<QProcess> m_service;
    // The port servedName connects to; 0 until startService reports one.
    int m_port = 0;
};

namespace {

// The tests expect NAME.crt and NAME.key in the folder and a served common name equal to NAME, so
// this one name must yield all three.
bool makeCertificate(const QString& folder, const QString& name)
{
    return makeSelfSignedCertificate(folder, name, name, false);
}

// QFile::copy does not overwrite an existing target, so the old file is removed first; a remove of
// a target that is not there is harmless.
bool copyOver(const QString& from, const QString& to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

void TestServiceTls::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Two unrelated pairs: mixing one pair's key with the other's certificate gives the mismatch
    // cases.
    QVERIFY(makeCertificate(m_dir.path(), QStringLiteral("first")));
    QVERIFY(makeCertificate(m_dir.path(), QStringLiteral("second")));
    QFile notKey(file(QStringLiteral("notakey.pem")));
    QVERIFY(notKey.open(QIODevice::WriteOnly));
    // Text that can be read but is no PEM key, for the "not a key" row.
    notKey.write("this is no key\n");
    // An empty ordinary file; no data folder can be created beneath it, which the last data row
    // needs.
    QFile plain(file(QStringLiteral("plainfile")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
}

void TestServiceTls::cleanup()
{
    // cleanup runs after every slot, failed ones included, so a service from one slot never
    // outlives it.
    if (m_service) {
        m_service->kill();
        m_service->waitForFinished(5000);
        m_service.reset();
    }
}

int TestServiceTls::startService(const QString& cert, const QString& key)
{
    m_service = std::make_unique<QProcess>();
    // Merged channels let the listening line be found whichever stream the service writes it to.
    m_service->setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets the service take any free port; the real one is only known from its listening
    // line.
    m_service->start(ServiceProcess::programPath(),
                     {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"),
                      file(QStringLiteral("data")), QStringLiteral("--tls-cert"), cert,
                      QStringLiteral("--tls-key"), key});
    static const QRegularExpression listening(QStringLiteral("listening on https://127.0.0.1:([0-9]+)"));
    QString output;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        // At least 1 ms is passed so a remaining time of 0 still waits; a timeout or the process
        // ending breaks the loop.
        if (!m_service->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        output += QString::fromLocal8Bit(m_service->readAll());
        if (const auto match = listening.match(output); match.hasMatch())
            return match.captured(1).toInt();
    }
    // The collected output goes to the log so the reason the service did not come up can be seen.
    qWarning("%s", qPrintable(output));
    return 0;
}

QString TestServiceTls::servedName() const
{
    QSslSocket socket;
    // VerifyNone because the certificates are self-signed; only the peer certificate's name is
    // wanted.
    socket.setPeerVerifyMode(QSslSocket::VerifyNone);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(m_port));
    // A failed handshake, or nothing listening, gives an empty name, which QTRY_COMPARE simply
    // retries.
    if (!socket.waitForEncrypted(10000))
        return {};
    const QStringList names = socket.peerCertificate().subjectInfo(QSslCertificate::CommonName);
    return names.isEmpty() ? QString() : names.first();
}

// Each message is the exact text the service must print; those ending in ": " must also be
// followed by a reason, checked in the test.
void TestServiceTls::refusedStartNamesFileAndReason_data()
{
    QTest::addColumn<QString>("cert");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("message");
    const QString cert = file(QStringLiteral("first.crt"));
    const QString key = file(QStringLiteral("first.key"));
    const QString missing = file(QStringLiteral("missing.key"));
    const QString data = file(QStringLiteral("data"));
    // The certificate is a good one, so only the missing key can be blamed.
    QTest::newRow("missing key") << cert << missing << data
                                 << QStringLiteral("Cannot read the TLS key %1: ").arg(missing);
    QTest::newRow("missing certificate")
        << missing << key << data << QStringLiteral("Cannot read the TLS certificate %1: ").arg(missing);
    QTest::newRow("not a key")
        << cert << file(QStringLiteral("notakey.pem")) << data
        << QStringLiteral("Cannot load the TLS key %1: ").arg(file(QStringLiteral("notakey.pem")));
    // A key given as the certificate: the file reads, but does not load as a certificate.
    QTest::newRow("key as certificate")
        << key << key << data << QStringLiteral("Cannot load the TLS certificate %1: ").arg(key);
    // Both files load but belong to different pairs; %1 takes the key path and %2 the certificate
    // path.
    QTest::newRow("another certificate's key")
        << cert << file(QStringLiteral("second.key")) << data
        << QStringLiteral("The TLS key %1 does not belong to the certificate %2")
               .arg(file(QStringLiteral("second.key")), cert);
    const QString underFile = file(QStringLiteral("plainfile/data"));
    QTest::newRow("data folder under a file")
        << cert << key << underFile << QStringLiteral("Cannot create the data folder %1: ").arg(underFile);
}

void TestServiceTls::refusedStartNamesFileAndReason()
{
    QFETCH(QString, cert);
    QFETCH(QString, key);
    QFETCH(QString, data);
    QFETCH(QString, message);
    QProcess service;
    service.setProcessChannelMode(QProcess::MergedChannels);
    service.start(ServiceProcess::programPath(),
                  {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"), data,
                   QStringLiteral("--tls-cert"), cert, QStringLiteral("--tls-key"), key});
    // A service that starts despite the bad input does not finish, so it fails here rather than
    // hanging.
    QVERIFY(service.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(service.readAll());
    QCOMPARE(service.exitCode(), 1);
    // The reason follows the file's name.
    const QRegularExpression named(
        QRegularExpression::escape(message) +
        (message.endsWith(QStringLiteral(": ")) ? QStringLiteral("\\S") : QString()));
    // For "Cannot read the TLS key /tmp/x/missing.key: " the pattern is that escaped text plus \S,
    // so a non-space reason must follow; the mismatch message has no colon and is matched as it
    // stands.
    QVERIFY2(output.contains(named), qPrintable(output));
    // The refusal must come before listening starts.
    QVERIFY2(!output.contains(QStringLiteral("listening on")), qPrintable(output));
}

void TestServiceTls::hangUpReloadsTheCertificate()
{
    const QString cert = file(QStringLiteral("served.crt"));
    const QString key = file(QStringLiteral("served.key"));
    // The served files are copies, so renewals overwrite them without touching the originals other
    // slots use.
    QVERIFY(copyOver(file(QStringLiteral("first.crt")), cert));
    QVERIFY(copyOver(file(QStringLiteral("first.key")), key));
    m_port = startService(cert, key);
    QVERIFY(m_port > 0);
    QCOMPARE(servedName(), QStringLiteral("first"));

    // A renewal: new files in place, then "systemctl reload".
    QVERIFY(copyOver(file(QStringLiteral("second.crt")), cert));
    QVERIFY(copyOver(file(QStringLiteral("second.key")), key));
    QCOMPARE(servedName(), QStringLiteral("first")); // read only when told
    QVERIFY(::kill(pid_t(m_service->processId()), SIGHUP) == 0);
    // The reload follows the signal asynchronously, hence the retries until the new name is
    // served.
    QTRY_COMPARE_WITH_TIMEOUT(servedName(), QStringLiteral("second"), 15000);

    // A broken renewal (the key of another certificate) keeps the working pair and says why.
    QVERIFY(copyOver(file(QStringLiteral("first.key")), key));
    // Now first.key sits beside second.crt, so this reload fails.
    QVERIFY(::kill(pid_t(m_service->processId()), SIGHUP) == 0);
    QString output;
    // readAll drains what has arrived, so output is accumulated across retries; the comma
    // expression appends and then tests.
    QTRY_VERIFY_WITH_TIMEOUT((output += QString::fromLocal8Bit(m_service->readAll()),
                              output.contains(QStringLiteral("the previous certificate stays in use"))),
                             15000);
    // The reason names the served certificate path.
    QVERIFY2(output.contains(QStringLiteral("does not belong to the certificate %1").arg(cert)),
             qPrintable(output));
    // The pair from the last good reload still answers, and the failed reload left the process
    // running.
    QCOMPARE(servedName(), QStringLiteral("second"));
    QCOMPARE(m_service->state(), QProcess::Running);
}

QTEST_MAIN(TestServiceTls)
#include "tst_servicetls.moc"
