// The web windows for the root user. Chromium refuses its sandbox for root and ended the whole
// client, without a word, when the first web window opened. A child process opens the help window
// as the program does, without any sandbox setting in its environment: it must show the page.
#include "diagnostics/WebEngineSandbox.h"
#include "lang/LanguageTable.h"
#include "tasks/windows/HelpPage.h"
#include "ui/windows/fHelp.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <unistd.h>

namespace {

// The child: the program's start (sandbox decision, then the application), then Help Topics.
int showHelpPage(int argc, char* argv[])
{
    // The sandbox decision is made before QApplication is built, in the same order as the
    // program's start, so the child follows the real path from its first step.
    DisableWebEngineSandboxForRoot(geteuid());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    LanguageTable language;
    // Each failed step ends the child with its own code from 4 to 7. The parent checks only for a
    // nonzero code and then shows the child's output.
    if (!OpenHelpPage(HelpPages::Welcome))
        return 4;
    // The web view is looked up among the current help window's children. Without one, no load
    // could ever finish, so the child stops at once with code 5.
    auto* browser = TfrmHelp::current()->findChild<QWebEngineView*>();
    if (!browser)
        return 5;
    // The first finished load ends the event loop with 0 when the page loaded and 6 when it
    // failed.
    QObject::connect(browser, &QWebEngineView::loadFinished, &app,
                     [](bool ok) { QCoreApplication::exit(ok ? 0 : 6); });
    // This 90 second guard ends the child with 7 if no load ever finishes. It fires before the
    // parent's 120 second wait runs out, so a hang shows up as a clear code.
    QTimer::singleShot(90000, &app, [] { QCoreApplication::exit(7); });
    return app.exec();
}

} // namespace

class TestWebSandbox : public QObject
{
    Q_OBJECT

private slots:
    void decision_data();
    void decision();
    void rootSeesTheHelpPage();
};

// Each row sets the two variables, with a null QByteArray meaning unset, then gives the expected
// return and what QTWEBENGINE_DISABLE_SANDBOX holds afterwards. Only root with nothing chosen
// turns the sandbox off and writes "1". An existing value such as "0", or a --no-sandbox flag, is
// left as found.
void TestWebSandbox::decision_data()
{
    QTest::addColumn<unsigned>("euid");
    QTest::addColumn<QByteArray>("disable");
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<bool>("turnedOff");
    QTest::addColumn<QByteArray>("disableAfter");
    QTest::newRow("root -> sandbox off") << 0u << QByteArray() << QByteArray() << true << QByteArray("1");
    QTest::newRow("another user -> untouched")
        << 1000u << QByteArray() << QByteArray() << false << QByteArray();
    QTest::newRow("root, already chosen -> untouched")
        << 0u << QByteArray("0") << QByteArray() << false << QByteArray("0");
    QTest::newRow("root, --no-sandbox flag -> untouched")
        << 0u << QByteArray() << QByteArray("--no-sandbox --foo") << false << QByteArray();
}

void TestWebSandbox::decision()
{
    QFETCH(unsigned, euid);
    QFETCH(QByteArray, disable);
    QFETCH(QByteArray, flags);
    QFETCH(bool, turnedOff);
    QFETCH(QByteArray, disableAfter);
    // A null value unsets the variable rather than setting it empty, so "not set" and "set" stay
    // apart.
    const auto set = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("QTWEBENGINE_DISABLE_SANDBOX", disable);
    set("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    QCOMPARE(DisableWebEngineSandboxForRoot(euid), turnedOff);
    QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), disableAfter);
    // Both variables are cleared so the next row and the next test start from an unset
    // environment.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
}

void TestWebSandbox::rootSeesTheHelpPage()
{
    if (geteuid() != 0)
        QSKIP("Chromium's root refusal shows only for the root user");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With both variables removed, the child starts like a root user's plain environment. Only the
    // code's own decision can then keep Chromium from refusing.
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    child.setProcessEnvironment(env);
    // Merging the channels puts Chromium's and the program's messages in one buffer, which is
    // printed when a check fails.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The test binary runs itself again; main sends this flag to showHelpPage.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--show-help-page")});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    // The output must also hold the notice about running without the sandbox, which shows that the
    // root branch was taken.
    QVERIFY2(output.contains("without the web engine's sandbox"), output.constData());
}

int main(int argc, char* argv[])
{
    // The flag is checked before any application object exists, because the child builds its own
    // QApplication.
    if (argc > 1 && qstrcmp(argv[1], "--show-help-page") == 0)
        return showHelpPage(argc, argv);
    QCoreApplication app(argc, argv);
    TestWebSandbox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_websandbox.moc"
