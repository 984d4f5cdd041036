// The calendar feed as a user reaches it: the Options dialog of the signed-in main window shows
// and copies the address, a calendar reader (Python's icalendar) reads the feed, the feed follows
// what clients change, and a renewed address shuts the old one out.
#include "app/SessionController.h"
#include "app/windows/MainWindowSession.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/fOptions.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"
#include "support/ServiceProcess.h"
#include "support/client/ClientCore.h"
#include "tasks/TaskCreation.h"
#include "ui/windows/DialogUserQuestions.h"
#include "util/DayCount.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// The system's Python, which has the Debian packages the scripts import (not another one on PATH).
QString systemPython()
{
    const QString python =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return python.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : python;
}

// What read_calendar_feed.py found at the address.
QJsonObject readFeed(const QUrl& address)
{
    QProcess reader;
    reader.start(systemPython(), {QFINDTESTDATA("read_calendar_feed.py"), address.toString()});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        qWarning() << "feed reader failed:" << reader.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// Opens the Options dialog through the main window's action and runs `work` on it while it is
// shown; the dialog is cancelled afterwards.
void withOptions(TfrmPlomoMainWindow& window, const std::function<void(TfrmOptions&)>& work)
{
    bool ran = false;
    QTimer::singleShot(0, &window, [&] {
        auto* options = qobject_cast<TfrmOptions*>(QApplication::activeModalWidget());
        if (!options)
            return;
        // Closed however the checks inside end, so that a failure cannot leave the dialog waiting.
        const std::unique_ptr<TfrmOptions, void (*)(TfrmOptions*)> closer(
            options, [](TfrmOptions* o) { o->reject(); });
        ran = true;
        work(*options);
    });
    window.action(QLatin1String(ActionNames::actOptions))->trigger();
    QVERIFY2(ran, "the Options dialog did not open");
}

} // namespace

class TestCalendarFeed : public QObject
{
    Q_OBJECT

private slots:
    void feedFromOptionsFollowsChangesAndRenews();
};

void TestCalendarFeed::feedFromOptionsFollowsChangesAndRenews()
{
    LanguageTable language;
    ServiceProcess service;
    QVERIFY2(service.start({QStringLiteral("--demo")}), qPrintable(service.output()));
    QTemporaryDir settingsRoot;
    QTemporaryDir dataDir;
    qputenv("PLOMO_SETTINGS_ROOT", settingsRoot.path().toUtf8());
    TdtmAppData data(dataDir.path());
    data.session().BaseUrl = service.baseUrl().toString();
    data.settings().SetDefaultLoginInfo(QStringLiteral("ana@demo.plomo"), QStringLiteral("ana-demo-1"));
    DialogUserQuestions questions;
    TfrmPlomoMainWindow window(data);
    MainWindowSession session(data, window, questions,
                              StartOptions::parse({QStringLiteral("plomo"), QStringLiteral("/AL")}));
    window.show();
    QTimer wizardCloser;
    QObject::connect(&wizardCloser, &QTimer::timeout, &window, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QLatin1String("fStartWizard"))
            modal->close();
    });
    wizardCloser.start(20);
    session.controller().Start();
    wizardCloser.stop();
    QVERIFY(data.session().IsSignedIn());
    MessageDlgResponder::clear();

    // The page shows the address when it is looked at, and copies it.
    QUrl address;
    withOptions(window, [&](TfrmOptions& options) {
        QVERIFY(options.pages()->isTabVisible(TfrmOptions::CalendarPage));
        options.pages()->setCurrentIndex(TfrmOptions::CalendarPage);
        auto* field = options.findChild<QLineEdit*>(QStringLiteral("edtCalendarFeed"));
        address = QUrl(field->text());
        options.findChild<QPushButton*>(QStringLiteral("btnCopyCalendarFeed"))->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), field->text());
    });
    const QString prefix = service.baseUrl().toString() + QStringLiteral("/calendar/");
    QVERIFY2(address.toString().startsWith(prefix) && address.path().endsWith(QLatin1String(".ics")),
             qPrintable(address.toString()));
    QCOMPARE(address.fileName().size(), 64 + 4); // 32 random bytes in hex, ".ics"

    // The same address on the next look: subscriptions keep working.
    withOptions(window, [&](TfrmOptions& options) {
        options.pages()->setCurrentIndex(TfrmOptions::CalendarPage);
        QCOMPARE(QUrl(options.findChild<QLineEdit*>(QStringLiteral("edtCalendarFeed"))->text()), address);
    });

    // Bruno sends Ana a task: her feed lists it, due as set, from him, not begun.
    ClientCore bruno;
    QVERIFY(bruno.signIn(service.baseUrl().toString(), QStringLiteral("bruno@demo.plomo"),
                         QStringLiteral("bruno-demo-2")));
    bruno.cycle().Synchronize(false);
    NewTaskValues values;
    values.performerId = bruno.coworkerId(QStringLiteral("Ana"));
    QCOMPARE(values.performerId, data.session().UserId());
    values.title = QStringLiteral("Count the pallets, twice; then report");
    values.body = values.title;
    values.dueLocal = DayCount::fromDateTime(QDateTime(QDate(2031, 3, 3), QTime(12, 30), Qt::UTC));
    const int brunoLocal =
        CreateLocalTask(bruno.data().queries(), bruno.data().session(), bruno.data().clock(), 1, values);
    QVERIFY(bruno.cycle().DepositNewTask(brunoLocal));
    const int taskId =
        bruno.value(QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = %1").arg(brunoLocal))
            .toInt();
    QVERIFY(taskId > 0);
    const QString uid = QStringLiteral("plomo-task-%1").arg(taskId);

    QJsonObject feed = readFeed(address);
    QCOMPARE(feed.value(QStringLiteral("http")).toInt(), 200);
    QVERIFY(feed.value(QStringLiteral("type")).toString().startsWith(QLatin1String("text/calendar")));
    QVERIFY2(feed.value(QStringLiteral("name")).toString().startsWith(QStringLiteral("Tarvix™")),
             qPrintable(feed.value(QStringLiteral("name")).toString()));
    QJsonObject todo = feed.value(QStringLiteral("todos")).toObject().value(uid).toObject();
    QCOMPARE(todo.value(QStringLiteral("summary")).toString(), values.title);
    QCOMPARE(todo.value(QStringLiteral("status")).toString(), QStringLiteral("NEEDS-ACTION"));
    // The demo machine's clock does not matter: the service keeps due dates in UTC.
    const double gmt = bruno.data().session().GmtDelta;
    const QDateTime dueUtc = DayCount::toDateTime(values.dueLocal - gmt / 24.0);
    QCOMPARE(todo.value(QStringLiteral("due")).toString(),
             dueUtc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" UTC"));
    const QJsonObject organizer = todo.value(QStringLiteral("organizer")).toObject();
    QCOMPARE(organizer.value(QStringLiteral("address")).toString(),
             QStringLiteral("mailto:bruno@demo.plomo"));
    QVERIFY(organizer.value(QStringLiteral("name")).toString().startsWith(QLatin1String("Bruno")));
    QCOMPARE(todo.value(QStringLiteral("attendee")).toObject().value(QStringLiteral("address")).toString(),
             QStringLiteral("mailto:ana@demo.plomo"));

    // Ana opens it in her task window (she is working on it now) and synchronises: the feed follows.
    window.action(QLatin1String(ActionNames::actSynchronize))->trigger();
    int anaLocal = 0;
    {
        PooledQuery query = data.queries().AcquireQuery(
            QStringLiteral("SELECT LOCALTASKID FROM TASKS WHERE OWNERID = :ME AND TASKID = :TASKID"));
        query->bind(u"ME", data.session().UserId()).bind(u"TASKID", taskId);
        if (query->next())
            anaLocal = int(query->integer(0));
    }
    QVERIFY(anaLocal > 0);
    emit window.openTaskRequested(anaLocal);
    window.action(QLatin1String(ActionNames::actSynchronize))->trigger();
    feed = readFeed(address);
    todo = feed.value(QStringLiteral("todos")).toObject().value(uid).toObject();
    QCOMPARE(todo.value(QStringLiteral("status")).toString(), QStringLiteral("IN-PROCESS"));

    // A renewed address (after the question) replaces the old one, which is refused from then on.
    QUrl renewed;
    withOptions(window, [&](TfrmOptions& options) {
        options.pages()->setCurrentIndex(TfrmOptions::CalendarPage);
        MessageDlgResponder::push(MessageResult::Yes);
        options.findChild<QPushButton*>(QStringLiteral("btnRenewCalendarFeed"))->click();
        renewed = QUrl(options.findChild<QLineEdit*>(QStringLiteral("edtCalendarFeed"))->text());
    });
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    QVERIFY(renewed.toString().startsWith(prefix));
    QVERIFY(renewed != address);
    QCOMPARE(readFeed(address).value(QStringLiteral("http")).toInt(), 404);
    QVERIFY(readFeed(renewed).value(QStringLiteral("todos")).toObject().contains(uid));
    // Nor does a made-up key of the right length open anybody's calendar.
    QUrl guessed = renewed;
    guessed.setPath(QStringLiteral("/calendar/%1.ics").arg(QString(64, QLatin1Char('0'))));
    QCOMPARE(readFeed(guessed).value(QStringLiteral("http")).toInt(), 404);

    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != &window && top->isVisible())
            top->close();
    }
    window.hide();
}

QTEST_MAIN(TestCalendarFeed)
#include "tst_calendarfeed.moc"
