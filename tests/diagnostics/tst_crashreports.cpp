/*
 * Runs the crasher program as a child process once for each fatal signal, reads the one crash
 * report it leaves in a temporary folder, then hands that folder to a TExceptionManager as the
 * next start of the program would. The report must name the signal, carry the crasher's version
 * and hold a stack trace of at least three lines that mentions the crasher. Recording must store
 * exactly one APPEXCEPTIONS row with the owner id, the signal name as class name, and the
 * recording session's own version at the head of the machine info. It must show nothing to the
 * user and delete the file, so a second pass records nothing.
 */
#include "diagnostics/CrashHandler.h"
#include "diagnostics/ErrorPresenter.h"
#include "diagnostics/uExceptionsManager.h"
#include "session/dmData.h"
#include "store/TADOQueryPool.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A crash report is stored silently; any notice would be a fault.
struct SilentPresenter : ErrorPresenter
{
    // Counts every notice or box; the test expects it to stay 0 while a report is recorded.
    int shown = 0;
    void CloseWaitPopup() override {}
    void ShowShortNotice(const QString&, const QString&, const QString&) override { ++shown; }
    void ShowErrorBox(const QString&, const QString&, const QString&) override { ++shown; }
};

} // namespace

class TestCrashReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void crashIsReportedAtTheNextStart_data();
    void crashIsReportedAtTheNextStart();

private:
    // A member, so the directory named in the environment below lasts for every data row of the
    // test.
    QTemporaryDir m_settingsRoot;
};

void TestCrashReports::initTestCase()
{
    qputenv("PLOMO_SETTINGS_ROOT", m_settingsRoot.path().toUtf8());
}

void TestCrashReports::crashIsReportedAtTheNextStart_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("signalName");
    QTest::addColumn<int>("owner");

    QTest::newRow("invalid memory access, signed in") << "segv"
                                                      << "SIGSEGV" << 12;
    QTest::newRow("abort, nobody signed in") << "abort"
                                             << "SIGABRT" << 0;
    QTest::newRow("arithmetic fault") << "fpe"
                                      << "SIGFPE" << 5;
}

void TestCrashReports::crashIsReportedAtTheNextStart()
{
    QFETCH(QString, how);
    QFETCH(QString, signalName);
    QFETCH(int, owner);

    QTemporaryDir crashes;
    QProcess crasher;
    // PLOMO_CRASHER must expand to a string literal naming the crasher executable; the arguments
    // follow the order crasher's main reads: folder, owner id, kind of crash.
    crasher.start(QStringLiteral(PLOMO_CRASHER), {crashes.path(), QString::number(owner), how});
    QVERIFY(crasher.waitForFinished(30000));
    // Death by a signal gives CrashExit; a normal return, including the crasher's early return
    // codes 2 and 3, would fail here.
    QCOMPARE(crasher.exitStatus(), QProcess::CrashExit);

    const QList<CrashHandler::Report> pending = CrashHandler::PendingReports(crashes.path());
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending.first().signalName, signalName);
    QVERIFY(pending.first().text.contains(QStringLiteral("AppVersion: 9.8.7.6")));
    // The stack names the frames of the crashing program.
    const QString trace = pending.first().text.section(QStringLiteral("Stack trace:\n"), 1);
    // Three or more line breaks after the marker means at least three frames were written.
    QVERIFY2(trace.count(QLatin1Char('\n')) >= 3, qPrintable(pending.first().text));
    QVERIFY2(trace.contains(QStringLiteral("crasher")), qPrintable(trace));

    QTemporaryDir dataDir;
    TdtmAppData dm(dataDir.path());
    dm.session().AppVersion = QStringLiteral("9.8.7.7");
    SilentPresenter presenter;
    TExceptionManager manager(presenter);
    manager.setDataModule(&dm);
    QCOMPARE(manager.RecordCrashReports(crashes.path()), 1);
    QCOMPARE(presenter.shown, 0);
    // The report file is gone after recording.
    QVERIFY(QDir(crashes.path()).entryList(QDir::Files).isEmpty());
    QCOMPARE(manager.RecordCrashReports(crashes.path()), 0); // removed: recorded once only

    PooledQuery select = dm.queries().AcquireQuery(
        QStringLiteral("SELECT OWNERID, CLASSNAME, EXCEPTIONTEXT, MACHINEINFO FROM APPEXCEPTIONS"));
    QVERIFY(select->next());
    QCOMPARE(select->integer(0), qint64(owner));
    QCOMPARE(select->text(1), signalName);
    QVERIFY(select->text(2).contains(signalName));
    QVERIFY(select->text(3).startsWith(QStringLiteral("AppVersion: 9.8.7.7\nSignal: ")));
    QVERIFY(select->text(3).contains(QStringLiteral("Stack trace:")));
    // Exactly one row was stored.
    QVERIFY(!select->next());
}

QTEST_GUILESS_MAIN(TestCrashReports)
#include "tst_crashreports.moc"
