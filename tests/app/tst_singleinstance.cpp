/*
 * Tests a per-user single-instance mechanism. The first SingleInstance to call tryBecomePrimary
 * with a key becomes primary. Later instances with the same key fail that call and forward a path,
 * or just a raise, to the primary, which turns each message into one of four signals. Raw-socket
 * tests build messages by hand with frame(): a length prefix, then a QDataStream string list. The
 * program is also its own peer: when PLOMO_INSTANCE_ROLE is set, main() runs runPeer instead of
 * the tests, so Peer can start a copy as a second client or as a holding primary. Every test takes
 * a fresh random key, so no test can reach another test's listener.
 */
#include "app/SingleInstance.h"

#include <QDataStream>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>
#include <QUuid>
#include <unistd.h>

namespace {

// Appends the first eight characters of a random UUID, e.g. "plomo-test-1a2b3c4d", giving each
// test its own lock and socket name.
QString freshKey()
{
    return QStringLiteral("plomo-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
}

// Raw-socket tests send these bytes directly, so they control exactly how the message is split and
// what its header claims.
QByteArray frame(const QStringList& message)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // Pins the serialization format, so the payload bytes do not change with the Qt version that
    // runs the test.
    out.setVersion(QDataStream::Qt_6_4);
    out << message;
    QByteArray framed;
    // The size header is a 4-byte quint32 in QDataStream's default big-endian order and counts
    // only the payload, not itself.
    QDataStream(&framed, QIODevice::WriteOnly) << quint32(payload.size());
    return framed + payload;
}

// The four signals of one instance, counted.
struct Spies
{
    // A QSignalSpy records only from its construction on, so tests make Spies after
    // tryBecomePrimary and before anything is forwarded.
    explicit Spies(SingleInstance& instance)
        : file(&instance, &SingleInstance::fileForwarded), raise(&instance, &SingleInstance::raiseRequested),
          close(&instance, &SingleInstance::closeRequested),
          identification(&instance, &SingleInstance::identificationReceived)
    {
    }
    // Lets a test assert that exactly one signal fired in all, not just that the expected one did.
    int total() const { return file.count() + raise.count() + close.count() + identification.count(); }

    QSignalSpy file;
    QSignalSpy raise;
    QSignalSpy close;
    QSignalSpy identification;
};

// Runs this test program again in one of the roles of a client process (see main()).
struct Peer
{
    // The child gets its role, key and path through the environment and no arguments; main() sees
    // the role and runs runPeer instead of the tests. An omitted path is passed on as an empty
    // PLOMO_INSTANCE_PATH.
    explicit Peer(const QString& role, const QString& key, const QString& path = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PLOMO_INSTANCE_ROLE"), role);
        env.insert(QStringLiteral("PLOMO_INSTANCE_KEY"), key);
        env.insert(QStringLiteral("PLOMO_INSTANCE_PATH"), path);
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {});
    }
    // A "hold" peer runs its event loop until killed, so a child still running is killed and
    // reaped here rather than outliving the test.
    ~Peer()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    QProcess process;
};

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondStartForwardsItsPathAndRaisesTheFirst_data();
    void secondStartForwardsItsPathAndRaisesTheFirst();
    void secondStartWithoutPathOnlyRaises();
    void secondProcessForwardsAndEnds();
    void lockOfAKilledInstanceIsTakenOver();
    void lockIsFreeOnceTheFirstInstanceEnds();
    void updaterMessagesBecomeSignals_data();
    void updaterMessagesBecomeSignals();
    void messagesSurviveSplitWritesAndBadInput();
    void sendToPathFromTheCommandLine_data();
    void sendToPathFromTheCommandLine();
    void defaultKeyIsPerUserAndSettingsRoot();
};

void TestSingleInstance::secondStartForwardsItsPathAndRaisesTheFirst_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain path") << QStringLiteral("/home/ana/report.pdf");
    QTest::newRow("blanks and accents") << QStringLiteral("/home/ana/Informe año 2024 (final).xlsx");
    QTest::newRow("newline in the name") << QStringLiteral("/tmp/two\nlines.txt");
}

// Each row's path must come back unchanged, including blanks, non-ASCII letters and an embedded
// newline.
void TestSingleInstance::secondStartForwardsItsPathAndRaisesTheFirst()
{
    QFETCH(QString, path);
    const QString key = freshKey();
    SingleInstance first(key);
    QVERIFY(first.tryBecomePrimary());
    Spies spies(first);

    SingleInstance second(key);
    QVERIFY(!second.tryBecomePrimary());
    QVERIFY(!second.isPrimary());
    QVERIFY(second.forwardToPrimary(path, 3000));

    // QTRY_COMPARE keeps the event loop running until the primary has read the message; a
    // forwarded path must give exactly one raise and one file signal.
    QTRY_COMPARE(spies.raise.count(), 1);
    QCOMPARE(spies.file.count(), 1);
    QCOMPARE(spies.file.first().first().toString(), path);
    QCOMPARE(spies.close.count() + spies.identification.count(), 0);
}

void TestSingleInstance::secondStartWithoutPathOnlyRaises()
{
    const QString key = freshKey();
    SingleInstance first(key);
    QVERIFY(first.tryBecomePrimary());
    Spies spies(first);

    // A temporary instance forwards without ever trying to become primary; an empty path must
    // produce a raise and no other signal.
    QVERIFY(SingleInstance(key).forwardToPrimary(QString(), 3000));
    QTRY_COMPARE(spies.raise.count(), 1);
    QCOMPARE(spies.total(), 1);
}

void TestSingleInstance::secondProcessForwardsAndEnds()
{
    const QString key = freshKey();
    SingleInstance first(key);
    QVERIFY(first.tryBecomePrimary());
    Spies spies(first);

    Peer second(QStringLiteral("second"), key, QStringLiteral("/home/ana/plan.odt"));
    // The second process blocks on the socket, so this one must keep its event loop running.
    QTRY_COMPARE(second.process.state(), QProcess::NotRunning);
    // Exit code 0 from the "second" role means it failed to become primary and forwarding
    // succeeded; runPeer returns 3 or 4 otherwise.
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QTRY_COMPARE(spies.raise.count(), 1);
    QCOMPARE(spies.file.count(), 1);
    QCOMPARE(spies.file.first().first().toString(), QStringLiteral("/home/ana/plan.odt"));
}

void TestSingleInstance::lockOfAKilledInstanceIsTakenOver()
{
    const QString key = freshKey();
    Peer running(QStringLiteral("hold"), key);
    QByteArray heard;
    // readAllStandardOutput returns only bytes not yet read, so output accumulates in heard;
    // "listening" is printed only after the child became primary.
    QTRY_VERIFY((heard += running.process.readAllStandardOutput()).contains("listening"));

    // While it lives, this process is the second start: its path reaches the other process.
    SingleInstance me(key);
    QVERIFY(!me.tryBecomePrimary());
    QVERIFY(me.forwardToPrimary(QStringLiteral("/tmp/to the first.txt"), 3000));
    QTRY_VERIFY((heard += running.process.readAllStandardOutput()).contains("raise"));
    // The "hold" peer prints "file " plus the path and a newline for each fileForwarded signal.
    QVERIFY(heard.contains("file /tmp/to the first.txt\n"));

    // Killed without a chance to clean up: lock file and socket file stay behind.
    running.process.kill();
    QVERIFY(running.process.waitForFinished());
    // kill ends the child without running its destructors, so both files must still exist here and
    // be taken over below.
    QVERIFY(QFile::exists(me.lockFilePath()));
    QVERIFY(QFile::exists(me.serverName()));

    // The same object that failed to become primary above must succeed now that the holder is
    // dead, despite the stale files.
    QVERIFY(me.tryBecomePrimary());
    Spies spies(me);
    QVERIFY(SingleInstance(key).forwardToPrimary(QStringLiteral("/tmp/after-crash.txt"), 3000));
    QTRY_COMPARE(spies.file.count(), 1);
    QCOMPARE(spies.file.first().first().toString(), QStringLiteral("/tmp/after-crash.txt"));
}

void TestSingleInstance::lockIsFreeOnceTheFirstInstanceEnds()
{
    const QString key = freshKey();
    // Held in a unique_ptr so the primary can be destroyed mid-test; reset runs its destructor,
    // which must free the lock for next.
    auto first = std::make_unique<SingleInstance>(key);
    QVERIFY(first->tryBecomePrimary());
    // A temporary competitor shows the lock is held while first lives.
    QVERIFY(!SingleInstance(key).tryBecomePrimary());
    first.reset();

    SingleInstance next(key);
    QVERIFY(next.tryBecomePrimary());
    Spies spies(next);
    QVERIFY(SingleInstance(key).forwardToPrimary(QString(), 3000));
    QTRY_COMPARE(spies.raise.count(), 1);
}

void TestSingleInstance::updaterMessagesBecomeSignals_data()
{
    QTest::addColumn<QStringList>("message");
    QTest::addColumn<QString>("expected"); // the signal emitted, or empty for none

    QTest::newRow("close -> closeRequested")
        << QStringList{SingleInstance::CloseCommand} << QStringLiteral("close");
    QTest::newRow("identification -> identificationReceived")
        << QStringList{SingleInstance::IdentificationCommand} << QStringLiteral("identification");
    QTest::newRow("raise -> raiseRequested")
        << QStringList{SingleInstance::RaiseCommand} << QStringLiteral("raise");
    QTest::newRow("sendto without a path -> nothing")
        << QStringList{SingleInstance::SendToCommand} << QString();
    QTest::newRow("sendto with an empty path -> nothing")
        << QStringList{SingleInstance::SendToCommand, QString()} << QString();
    QTest::newRow("unknown command -> nothing") << QStringList{QStringLiteral("format-disk")} << QString();
}

void TestSingleInstance::updaterMessagesBecomeSignals()
{
    QFETCH(QStringList, message);
    QFETCH(QString, expected);
    const QString key = freshKey();
    SingleInstance client(key);
    QVERIFY(client.tryBecomePrimary());
    Spies spies(client);

    // The static sendMessage sends a command list directly, with no SingleInstance on the sending
    // side.
    QVERIFY(SingleInstance::sendMessage(key, message, 3000));
    // A raise after it marks the end: messages are handled in order.
    QVERIFY(SingleInstance::sendMessage(key, {SingleInstance::RaiseCommand}, 3000));
    // For the "raise" row the checked message raises once and the marker once, so 2; otherwise
    // only the marker raises. Once that count is reached, the counts below are final.
    const int raises = expected == QLatin1String("raise") ? 2 : 1;
    QTRY_COMPARE(spies.raise.count(), raises);

    QCOMPARE(spies.close.count(), expected == QLatin1String("close") ? 1 : 0);
    QCOMPARE(spies.identification.count(), expected == QLatin1String("identification") ? 1 : 0);
    // No row may produce fileForwarded, including sendto with a missing or empty path.
    QCOMPARE(spies.file.count(), 0);
}

void TestSingleInstance::messagesSurviveSplitWritesAndBadInput()
{
    const QString key = freshKey();
    SingleInstance client(key);
    QVERIFY(client.tryBecomePrimary());
    Spies spies(client);

    // One message delivered in two pieces, with the event loop running between them.
    QLocalSocket split;
    split.connectToServer(SingleInstance::serverName(key));
    QVERIFY(split.waitForConnected(3000));
    const QByteArray bytes = frame({SingleInstance::SendToCommand, QStringLiteral("/tmp/split.txt")});
    // Six bytes are the 4-byte size header plus the first 2 payload bytes, so the reader receives
    // a partial body.
    split.write(bytes.left(6));
    QVERIFY(split.waitForBytesWritten(3000));
    // Half a message is held back: nothing arrives while the event loop runs a while.
    QVERIFY(!QTest::qWaitFor([&spies] { return spies.file.count() > 0; }, 50));
    QCOMPARE(spies.file.count(), 0);
    split.write(bytes.mid(6));
    QVERIFY(split.waitForBytesWritten(3000));
    QTRY_COMPARE(spies.file.count(), 1);
    QCOMPARE(spies.file.first().first().toString(), QStringLiteral("/tmp/split.txt"));

    // A size far beyond any path, and a frame whose body is not a string list: both dropped.
    QLocalSocket huge;
    huge.connectToServer(SingleInstance::serverName(key));
    QVERIFY(huge.waitForConnected(3000));
    QByteArray oversized;
    // A declared size of 0x7fffffff bytes; the listener must drop this connection rather than wait
    // for the body.
    QDataStream(&oversized, QIODevice::WriteOnly) << quint32(0x7fffffff);
    huge.write(oversized + QByteArray(64, 'x'));
    QVERIFY(huge.waitForBytesWritten(3000));
    QTRY_COMPARE(huge.state(), QLocalSocket::UnconnectedState);

    QLocalSocket garbage;
    garbage.connectToServer(SingleInstance::serverName(key));
    QVERIFY(garbage.waitForConnected(3000));
    QByteArray junk;
    QDataStream(&junk, QIODevice::WriteOnly) << quint32(4) << quint32(0xffff0000);
    garbage.write(junk);
    QVERIFY(garbage.waitForBytesWritten(3000));

    // The listener still serves the next start.
    QVERIFY(SingleInstance(key).forwardToPrimary(QStringLiteral("/tmp/next.txt"), 3000));
    QTRY_COMPARE(spies.file.count(), 2);
    QCOMPARE(spies.file.last().first().toString(), QStringLiteral("/tmp/next.txt"));
    QCOMPARE(spies.close.count() + spies.identification.count(), 0);
}

void TestSingleInstance::sendToPathFromTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    const QString plomo = QStringLiteral("plomo");

    // Rows cover case-insensitive matching, a joined or separate file argument, only the first
    // file being taken, and the switch counting only as the first argument after the program name.
    QTest::newRow("\"/sendto:\" then the file -> the file")
        << QStringList{plomo, QStringLiteral("/sendto:"), QStringLiteral("/tmp/a b.txt")}
        << QStringLiteral("/tmp/a b.txt");
    QTest::newRow("upper case switch -> the file")
        << QStringList{plomo, QStringLiteral("/SENDTO:"), QStringLiteral("/tmp/a.txt")}
        << QStringLiteral("/tmp/a.txt");
    QTest::newRow("joined \"/sendto:file\" -> the file")
        << QStringList{plomo, QStringLiteral("/sendto:/tmp/a.txt")} << QStringLiteral("/tmp/a.txt");
    QTest::newRow("several files -> only the first")
        << QStringList{plomo, QStringLiteral("/sendto:"), QStringLiteral("/tmp/1"), QStringLiteral("/tmp/2")}
        << QStringLiteral("/tmp/1");
    QTest::newRow("switch without a file -> nothing")
        << QStringList{plomo, QStringLiteral("/sendto:")} << QString();
    QTest::newRow("/AL -> nothing") << QStringList{plomo, QStringLiteral("/AL")} << QString();
    QTest::newRow("switch not first -> nothing")
        << QStringList{plomo, QStringLiteral("/AL"), QStringLiteral("/sendto:"), QStringLiteral("/tmp/a")}
        << QString();
    QTest::newRow("no arguments -> nothing") << QStringList{plomo} << QString();
}

void TestSingleInstance::sendToPathFromTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    // The list includes the program name at index 0, as an argv would.
    QCOMPARE(SingleInstance::sendToPath(arguments), path);
}

void TestSingleInstance::defaultKeyIsPerUserAndSettingsRoot()
{
    // The caller's value is put back only if it was non-empty, so a variable set to an empty value
    // ends up unset.
    const QByteArray saved = qgetenv("PLOMO_SETTINGS_ROOT");
    qputenv("PLOMO_SETTINGS_ROOT", "/tmp/root-a");
    const QString a = SingleInstance::defaultKey();
    qputenv("PLOMO_SETTINGS_ROOT", "/tmp/root-b");
    const QString b = SingleInstance::defaultKey();
    qunsetenv("PLOMO_SETTINGS_ROOT");
    const QString none = SingleInstance::defaultKey();
    if (!saved.isEmpty())
        qputenv("PLOMO_SETTINGS_ROOT", saved);

    // Without a settings root the key is "plomo-" plus the user id, e.g. "plomo-1000"; with one a
    // further suffix follows, different for each root.
    QCOMPARE(none, QStringLiteral("plomo-%1").arg(::getuid()));
    QVERIFY(a.startsWith(none + QLatin1Char('-')));
    QVERIFY(a != b);
    // The socket path must fit a Unix socket address (108 bytes).
    QVERIFY(SingleInstance::serverName(a).toLocal8Bit().size() < 108);
}

// Child roles: "second" starts like a second client (forwards PLOMO_INSTANCE_PATH, exit code 0);
// "hold" is a running client that reports what it receives on its standard output.
int runPeer(const QByteArray& role)
{
    // The peer reads the key that Peer put into its environment.
    const QString key = qEnvironmentVariable("PLOMO_INSTANCE_KEY");
    SingleInstance instance(key);
    if (role == "second") {
        // In the "second" role, becoming primary means no primary was running, so it returns 3; a
        // failed forward returns 4.
        if (instance.tryBecomePrimary())
            return 3;
        return instance.forwardToPrimary(qEnvironmentVariable("PLOMO_INSTANCE_PATH"), 3000) ? 0 : 4;
    }
    // The "hold" role prints "listening" only after taking the lock, which is what the parent
    // waits for.
    if (!instance.tryBecomePrimary())
        return 3;
    QTextStream out(stdout);
    // The lambdas capture out by reference; that is valid because exec runs in this same frame and
    // returns before out is destroyed.
    QObject::connect(&instance, &SingleInstance::fileForwarded, &instance, [&out](const QString& path) {
        out << "file " << path << "\n" << Qt::flush;
    });
    QObject::connect(&instance, &SingleInstance::raiseRequested, &instance, [&out] {
        out << "raise\n" << Qt::flush;
    });
    out << "listening\n" << Qt::flush;
    // Runs until the parent kills the process; the return value is never reached in the tests
    // above.
    return QCoreApplication::exec();
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Peer sets this variable in the child's environment; the test run itself has it empty and
    // goes on to QTest.
    const QByteArray role = qgetenv("PLOMO_INSTANCE_ROLE");
    if (!role.isEmpty())
        return runPeer(role);
    TestSingleInstance test;
    // This main is written by hand instead of with QTEST_MAIN, so it sets the source path and runs
    // the test object itself.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_singleinstance.moc"
