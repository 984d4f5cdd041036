// Desktop notifications with actions, through the main window's own wiring, against a small
// notification server of the test's own (notification_server.py) on a private session bus that
// this program starts before Qt opens one. The server records what was shown and invokes the
// actions a user would choose.
#include "lang/LanguageTable.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/TaskNotifier.h"
#include "mainwindow/windows/TaskWindows.h"
#include "session/Clock.h"
#include "store/TADOQueryPool.h"
#include "support/ServiceProcess.h"
#include "support/windows/AlertRig.h"
#include "tasks/TaskCreation.h"
#include "tasks/windows/fEditTask.h"
#include "util/DayCount.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <signal.h>

namespace {

// The system's Python, which has the Debian packages the scripts import (not another one on PATH).
QString systemPython()
{
    const QString python =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return python.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : python;
}

// The test's notification server as a child process, its events read as they come.
class NotificationServer
{
public:
    ~NotificationServer() { stop(); }

    bool start(bool actions)
    {
        stop();
        m_events.clear();
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput, m_process.get(),
                         [this] { read(); });
        QStringList arguments{QFINDTESTDATA("notification_server.py")};
        if (!actions)
            arguments << QStringLiteral("--no-actions");
        m_process->start(systemPython(), arguments);
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired() && m_process->state() != QProcess::NotRunning) {
            for (const QJsonObject& event : std::as_const(m_events)) {
                if (event.value(QStringLiteral("event")).toString() == QLatin1String("ready"))
                    return true;
            }
            m_process->waitForReadyRead(100);
        }
        return false;
    }

    void stop()
    {
        if (!m_process)
            return;
        m_process->closeWriteChannel(); // the server ends with its input
        if (!m_process->waitForFinished(10000))
            m_process->kill();
        m_process->waitForFinished();
        m_process.reset();
    }

    // The notifications shown since the last clear, oldest first.
    QList<QJsonObject> shown() const
    {
        QList<QJsonObject> result;
        for (const QJsonObject& event : m_events) {
            if (event.value(QStringLiteral("event")).toString() == QLatin1String("notify"))
                result.append(event);
        }
        return result;
    }
    // Waits until the server has printed every call the program made so far: the program's calls and
    // this question travel on the one session bus connection, in order.
    bool settle()
    {
        const auto informations = [this] {
            return std::count_if(m_events.cbegin(), m_events.cend(), [](const QJsonObject& e) {
                return e.value(QStringLiteral("event")).toString() == QLatin1String("information");
            });
        };
        const auto before = informations();
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("GetServerInformation"));
        if (QDBusConnection::sessionBus().call(call).type() != QDBusMessage::ReplyMessage)
            return false;
        return QTest::qWaitFor([&] { return informations() != before; }, 30000) && informations() > before;
    }
    void clear()
    {
        settle();
        m_events.clear();
    }

    // The user chooses an action of a shown notification.
    void invoke(int id, const QString& key)
    {
        m_process->write(QStringLiteral("invoke %1 %2\n").arg(id).arg(key).toUtf8());
        m_process->waitForBytesWritten(5000);
    }

private:
    void read()
    {
        m_buffer += m_process->readAllStandardOutput();
        qsizetype end;
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            m_events.append(QJsonDocument::fromJson(m_buffer.left(end)).object());
            m_buffer.remove(0, end + 1);
        }
    }

    std::unique_ptr<QProcess> m_process;
    QByteArray m_buffer;
    QList<QJsonObject> m_events;
};

QStringList actionsOf(const QJsonObject& notification)
{
    QStringList actions;
    for (const QJsonValue& value : notification.value(QStringLiteral("actions")).toArray())
        actions.append(value.toString());
    return actions;
}

TfrmEditTask* openTaskWindow(int localTaskId)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* task = qobject_cast<TfrmEditTask*>(window);
        if (task && task->isVisible() && task->localTaskId() == localTaskId)
            return task;
    }
    return nullptr;
}

void closeTaskWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<TfrmEditTask*>(window) && window->isVisible())
            window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestTaskNotifications : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void newTaskOffersOpenAndTheBodyOpensTheMainWindow();
    void lateTaskSnoozesForTenMinutes();
    void withoutActionsTheBalloonStays();

private:
    void signIn(AlertClient& client, const char* email, const char* password);
    // Bruno sends Ana a task due then (UTC); its service id.
    int sendAnaATask(const QString& title, const QDateTime& due);
    void synchronize(AlertRig& rig);

    std::unique_ptr<LanguageTable> m_languages;
    ServiceProcess m_service;
    NotificationServer m_server;
    std::unique_ptr<AlertClient> m_bruno;
};

void TestTaskNotifications::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "no private session bus");
    m_languages = std::make_unique<LanguageTable>();
    QVERIFY2(m_service.start({QStringLiteral("--demo")}), qPrintable(m_service.output()));
    m_bruno = std::make_unique<AlertClient>();
    signIn(*m_bruno, "bruno@demo.plomo", "bruno-demo-2");
    m_bruno->cycle().Synchronize(false);
}

void TestTaskNotifications::cleanup()
{
    closeTaskWindows();
    m_server.stop();
}

void TestTaskNotifications::signIn(AlertClient& client, const char* email, const char* password)
{
    QVERIFY(client.signIn(m_service.baseUrl().toString(), QString::fromLatin1(email),
                          QString::fromLatin1(password)));
}

int TestTaskNotifications::sendAnaATask(const QString& title, const QDateTime& due)
{
    NewTaskValues values;
    values.performerId = m_bruno->coworkerId(QStringLiteral("Ana"));
    values.title = title;
    values.body = title;
    values.dueLocal = DayCount::fromDateTime(due) + m_bruno->data().session().GmtDelta / 24.0;
    const int localId = CreateLocalTask(m_bruno->data().queries(), m_bruno->data().session(),
                                        m_bruno->data().clock(), 1, values);
    if (!m_bruno->cycle().DepositNewTask(localId))
        return 0;
    return m_bruno->value(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(localId))
        .toInt();
}

void TestTaskNotifications::synchronize(AlertRig& rig)
{
    rig.window.findChild<QAction*>(QLatin1String(ActionNames::actSynchronize))->trigger();
}

void TestTaskNotifications::newTaskOffersOpenAndTheBodyOpensTheMainWindow()
{
    QVERIFY(m_server.start(true));
    AlertClient ana;
    signIn(ana, "ana@demo.plomo", "ana-demo-1");
    AlertRig rig(ana);
    rig.window.show();
    QVERIFY(rig.taskNotifier->isActive());
    // The first cycle brings the demo world; once all of it is read, nothing is news.
    synchronize(rig);
    ana.exec(QStringLiteral("UPDATE TASKS SET READED = 1 WHERE OWNERID = %ME"));
    synchronize(rig);
    m_server.clear();
    rig.sounds.clear();

    const QString title = QStringLiteral("Check the <delivery> notes");
    const int taskId = sendAnaATask(title, QDateTime(QDate(2031, 3, 3), QTime(12, 0), Qt::UTC));
    QVERIFY(taskId > 0);
    QSignalSpy balloons(rig.alerts, &AlertController::balloonShown);
    synchronize(rig);
    QTRY_COMPARE(m_server.shown().size(), 1);
    const QJsonObject notice = m_server.shown().constFirst();
    QCOMPARE(notice.value(QStringLiteral("summary")).toString(),
             QStringLiteral("A task needs your attention"));
    const QString body = notice.value(QStringLiteral("body")).toString();
    QVERIFY2(body.startsWith(title + QLatin1Char('\n')), qPrintable(body)); // no markup announced: as typed
    QCOMPARE(actionsOf(notice), (QStringList{QStringLiteral("default"), QStringLiteral("Tarvix™"),
                                             QStringLiteral("open"), QStringLiteral("Open")}));
    QCOMPARE(notice.value(QStringLiteral("app")).toString(), QStringLiteral("Tarvix™"));
    QCOMPARE(notice.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("plomo"));
    // The notification says it: no balloon besides, but the tray still animates and sounds.
    QCOMPARE(balloons.size(), 0);
    QVERIFY(rig.alerts->animator().isAnimating());
    QCOMPARE(rig.sounds.size(), 1);

    // "Open" opens the task's own window.
    const int localId = ana.localTaskId(taskId);
    QVERIFY(localId > 0);
    QVERIFY(!openTaskWindow(localId));
    m_server.invoke(notice.value(QStringLiteral("id")).toInt(), TaskNotifier::OpenAction);
    QTRY_VERIFY(openTaskWindow(localId));
    closeTaskWindows();

    // Announced once: the next cycle says nothing more of it.
    m_server.clear();
    synchronize(rig);
    QVERIFY(m_server.settle());
    QCOMPARE(m_server.shown().size(), 0);

    // A click on the notification itself brings the main window back.
    rig.window.hide();
    const int secondId = sendAnaATask(QStringLiteral("Sign the delivery notes"),
                                      QDateTime(QDate(2031, 3, 4), QTime(12, 0), Qt::UTC));
    QVERIFY(secondId > 0);
    synchronize(rig);
    QTRY_COMPARE(m_server.shown().size(), 1);
    m_server.invoke(m_server.shown().constFirst().value(QStringLiteral("id")).toInt(),
                    QStringLiteral("default"));
    QTRY_VERIFY(rig.window.isVisible());
    QVERIFY(!openTaskWindow(ana.localTaskId(secondId)));
}

void TestTaskNotifications::lateTaskSnoozesForTenMinutes()
{
    QVERIFY(m_server.start(true));
    // Ana's clock stands at 13:00 on the day her task is due at 12:00.
    const QDateTime now(QDate(2031, 5, 6), QTime(13, 0), Qt::UTC);
    auto clock = std::make_shared<FixedClock>(now, 0);
    AlertClient ana(clock);
    signIn(ana, "ana@demo.plomo", "ana-demo-1");
    AlertRig rig(ana);
    rig.window.show();
    synchronize(rig);
    m_server.clear();

    const QString title = QStringLiteral("Pay the carrier");
    const int taskId = sendAnaATask(title, QDateTime(QDate(2031, 5, 6), QTime(12, 0), Qt::UTC));
    QVERIFY(taskId > 0);
    synchronize(rig);
    QTRY_COMPARE(m_server.shown().size(), 1);
    const QJsonObject notice = m_server.shown().constFirst();
    QCOMPARE(notice.value(QStringLiteral("summary")).toString(), QStringLiteral("A task is late"));
    QVERIFY(notice.value(QStringLiteral("body")).toString().startsWith(title));
    QCOMPARE(actionsOf(notice),
             (QStringList{QStringLiteral("default"), QStringLiteral("Tarvix™"), QStringLiteral("open"),
                          QStringLiteral("Open"), QStringLiteral("snooze"), QStringLiteral("Snooze")}));

    m_server.invoke(notice.value(QStringLiteral("id")).toInt(), TaskNotifier::SnoozeAction);
    QTRY_VERIFY(rig.taskNotifier->snoozeTimer().isActive());
    QCOMPARE(rig.taskNotifier->snoozeTimer().interval(), 10 * 60 * 1000);
    QVERIFY(!openTaskWindow(ana.localTaskId(taskId)));

    // Not again before the ten minutes are over, whatever synchronises meanwhile.
    m_server.clear();
    clock->set(now.addSecs(9 * 60));
    synchronize(rig);
    QVERIFY(m_server.settle());
    QCOMPARE(m_server.shown().size(), 0);

    // Then back, with the same actions, at the first look after the ten minutes.
    clock->set(now.addSecs(10 * 60));
    synchronize(rig);
    QTRY_COMPARE(m_server.shown().size(), 1);
    QCOMPARE(m_server.shown().constFirst().value(QStringLiteral("summary")).toString(),
             QStringLiteral("A task is late"));
    QVERIFY(m_server.shown().constFirst().value(QStringLiteral("body")).toString().startsWith(title));
    QVERIFY(!rig.taskNotifier->snoozeTimer().isActive());
}

void TestTaskNotifications::withoutActionsTheBalloonStays()
{
    QVERIFY(m_server.start(false));
    AlertClient ana;
    signIn(ana, "ana@demo.plomo", "ana-demo-1");
    AlertRig rig(ana);
    rig.window.show();
    QVERIFY(!rig.taskNotifier->isActive());
    synchronize(rig);
    ana.exec(QStringLiteral("UPDATE TASKS SET READED = 1 WHERE OWNERID = %ME"));
    synchronize(rig);
    m_server.clear();

    QSignalSpy balloons(rig.alerts, &AlertController::balloonShown);
    QVERIFY(sendAnaATask(QStringLiteral("Book the van"), QDateTime(QDate(2031, 3, 5), QTime(9, 0), Qt::UTC)) >
            0);
    synchronize(rig);
    QCOMPARE(balloons.size(), 1);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Without a tray the balloon is a plain notification: no actions offered.
        QTRY_COMPARE(m_server.shown().size(), 1);
        QCOMPARE(actionsOf(m_server.shown().constFirst()), QStringList());
    }
}

// A private session bus for this program, started before Qt opens one.
int main(int argc, char* argv[])
{
    FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    char address[1024] = {};
    char pid[64] = {};
    const bool started =
        daemon && std::fgets(address, sizeof address, daemon) && std::fgets(pid, sizeof pid, daemon);
    if (daemon)
        pclose(daemon);
    if (started)
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray(address).trimmed());
    int result = 0;
    {
        QApplication app(argc, argv);
        TestTaskNotifications test;
        result = QTest::qExec(&test, argc, argv);
    }
    if (started)
        ::kill(pid_t(std::atoi(pid)), SIGTERM);
    return result;
}

#include "tst_tasknotifications.moc"
