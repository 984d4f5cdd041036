/*
 * Checks how TExceptionManager treats each class of error: the error is thrown while a wait popup
 * is up, handed to HandleApplicationError, and the test then looks at what the user saw and at
 * what landed in APPEXCEPTIONS. What the user saw is either a warning in the wait popup or a
 * message box, answered through the results queued in MessageDlgResponder. For each test function,
 * init builds a fresh data directory, data module and manager signed in as user 7 with a fixed
 * version, and cleanup closes any popup and tears them down again. Further tests check that no row
 * is written before a data module is set, and that an exception thrown in a slot reaches the
 * handler set on PlomoApplication while the event loop keeps running.
 */
#include "diagnostics/uExceptionsManager.h"
#include "diagnostics/windows/DialogErrorPresenter.h"
#include "diagnostics/windows/PlomoApplication.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "net/EDBSPServerException.h"
#include "net/EServerCommError.h"
#include "session/dmData.h"
#include "store/TADOQueryPool.h"
#include "ui/windows/WaitPopup.h"
#include "ui/windows/fMyMessageDlg.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using Raise = std::function<void()>;

// Holds one APPEXCEPTIONS row as rows() reads it, with the columns in the order of its SELECT.
struct Row
{
    qint64 owner = 0;
    QString className;
    QString text;
    QString machine;
};

} // namespace

// Lets a std::function serve as a QTest data column, so each row can carry the code that throws.
Q_DECLARE_METATYPE(Raise)

class TestExceptionManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachErrorClassShownAndRecorded_data();
    void eachErrorClassShownAndRecorded();
    void nothingRecordedWithoutADataModule();
    void errorFromASlotReachesTheHandler();

private:
    QList<Row> rows();

    std::unique_ptr<LanguageTable> m_language;
    QTemporaryDir m_settingsRoot;
    // Created in init and reset in cleanup, so every test function starts with an empty database.
    std::unique_ptr<QTemporaryDir> m_dataDir;
    std::unique_ptr<TdtmAppData> m_dm;
    // A member, so it outlives every manager built on it; members are destroyed in reverse order,
    // so m_manager goes before m_dm and m_dm before m_dataDir.
    DialogErrorPresenter m_presenter;
    std::unique_ptr<TExceptionManager> m_manager;
};

void TestExceptionManager::initTestCase()
{
    qputenv("PLOMO_SETTINGS_ROOT", m_settingsRoot.path().toUtf8());
    m_language = std::make_unique<LanguageTable>();
}

void TestExceptionManager::init()
{
    m_dataDir = std::make_unique<QTemporaryDir>();
    m_dm = std::make_unique<TdtmAppData>(m_dataDir->path());
    m_dm->session().Profile.userId = 7;
    // The trailing space is kept here, while the box caption checked in the test has none.
    m_dm->session().ProductTitle = QStringLiteral("Tarvix™ ");
    m_dm->session().AppVersion = QStringLiteral("1.0.3.72");
    m_manager = std::make_unique<TExceptionManager>(m_presenter);
    m_manager->setDataModule(m_dm.get());
    // Drops answers and records left by an earlier test, so the counts of answered boxes start at
    // zero.
    MessageDlgResponder::clear();
}

void TestExceptionManager::cleanup()
{
    // The "connection lost" row leaves its warning in the wait popup; closing it here keeps the
    // next test from seeing that popup.
    CloseWaitPopup();
    MessageDlgResponder::clear();
    m_manager.reset();
    m_dm->session().Profile.userId = 0;
    m_dm.reset();
    m_dataDir.reset();
}

// Reads every stored row in LOCALEXCEPTIONID order; it is empty when nothing was recorded.
QList<Row> TestExceptionManager::rows()
{
    QList<Row> result;
    PooledQuery select =
        m_dm->queries().AcquireQuery(QStringLiteral("SELECT OWNERID, CLASSNAME, EXCEPTIONTEXT, MACHINEINFO "
                                                    "FROM APPEXCEPTIONS ORDER BY LOCALEXCEPTIONID"));
    while (select->next())
        result.append({select->integer(0), select->text(1), select->text(2), select->text(3)});
    return result;
}

void TestExceptionManager::eachErrorClassShownAndRecorded_data()
{
    QTest::addColumn<Raise>("raise");
    QTest::addColumn<QString>("shown");        // "notice", "box"
    QTest::addColumn<QString>("text");         // what the user reads
    QTest::addColumn<QString>("recorded");     // class name of the row; empty: no row
    QTest::addColumn<QString>("recordedText"); // a part of the row's text

    const QString lost =
        QStringLiteral("Your connection to the server has been interrupted. Please verify your "
                       "internet connection or try again later.");
    const QString syncError =
        QStringLiteral("A synchronization error has occurred. Please try again or press "
                       "Ctrl-F5 to make a full synchronization from server.");
    // A lost connection only warns in the popup, with no box and no row.
    QTest::newRow("connection lost -> short notice, not recorded")
        << Raise([] { throw EServerCommError(1); }) << "notice" << lost << ""
        << "";
    // An HTTP failure with an HTML body shows the generic synchronization text; the row keeps the
    // answer with its tags removed, so "Internal error" is found and "<b>" is not.
    QTest::newRow("service HTTP error -> sync error box, recorded with the answer") << Raise([] {
        throw EDBSPServerException(QStringLiteral("HTTP/1.1 500 Internal Server Error URL: http://h/x"),
                                   QStringLiteral("<html><body><b>Internal</b> error</body></html>"), 500);
    }) << "box" << syncError << "EDBSPServerException"
                                                                                    << "Internal error";
    QTest::newRow("rule violation -> its own message, not recorded")
        << Raise([] { throw EBusinessRuleException(QStringLiteral("Choose a performer first.")); }) << "box"
        << "Choose a performer first."
        << ""
        << "";
    QTest::newRow("any other error -> its message, recorded")
        << Raise([] { throw std::runtime_error("disk is gone"); }) << "box"
        << "disk is gone"
        << "std::runtime_error"
        << "disk is gone";
    // Non-ASCII text checks that the message reaches the box and the database unchanged.
    QTest::newRow("program's own error -> its message, recorded")
        << Raise([] { throw EPlomoError(QStringLiteral("Übergröße")); }) << "box"
        << "Übergröße"
        << "EPlomoError"
        << "Übergröße";
}

void TestExceptionManager::eachErrorClassShownAndRecorded()
{
    QFETCH(Raise, raise);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    QFETCH(QString, recorded);
    QFETCH(QString, recordedText);

    // A wait popup of the interrupted work is up when the error arrives.
    ShowWaitPopup(MessageKind::Progress, QStringLiteral("Tarvix™ "), QString(),
                  QStringLiteral("Synchronizing..."));
    // One Ok for the box rows; the notice row leaves it unused, and cleanup clears it.
    MessageDlgResponder::push(MessageResult::Ok);
    // Thrown and caught so std::current_exception holds a real in-flight exception, as in a catch
    // handler of the program.
    try {
        raise();
    } catch (...) {
        m_manager->HandleApplicationError(std::current_exception());
    }

    const QList<ShownMessage>& boxes = MessageDlgResponder::answered();
    if (shown == QLatin1String("notice")) {
        QVERIFY(boxes.isEmpty());
        TfrmMyMessageDlg* popup = CurrentWaitPopup();
        QVERIFY(popup);
        QCOMPARE(popup->shown().kind, MessageKind::Warning);
        QCOMPARE(popup->shown().text, text);
        QCOMPARE(popup->shown().heading, QStringLiteral("Error"));
    } else {
        QVERIFY(!CurrentWaitPopup());
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().kind, MessageKind::Error);
        QCOMPARE(boxes.first().caption, QStringLiteral("Tarvix™"));
        QCOMPARE(boxes.first().heading, QStringLiteral("Error"));
        QCOMPARE(boxes.first().text, text);
    }

    const QList<Row> stored = rows();
    if (recorded.isEmpty()) {
        QVERIFY(stored.isEmpty());
        return;
    }
    QCOMPARE(stored.size(), 1);
    // 7 is the userId set in init.
    QCOMPARE(stored.first().owner, 7);
    QCOMPARE(stored.first().className, recorded);
    QVERIFY2(stored.first().text.contains(recordedText), qPrintable(stored.first().text));
    QVERIFY(!stored.first().text.contains(QStringLiteral("<b>")));
    // The machine info must hold each of these entries, including the version set in init.
    for (const char* line :
         {"ComputerName=", "CurrentOS=", "PhysicalMem=", "AvailableMem=", "AppVersion=1.0.3.72"})
        QVERIFY2(stored.first().machine.contains(QLatin1String(line)), line);
}

void TestExceptionManager::nothingRecordedWithoutADataModule()
{
    // Never given a data module, so it can show the box but has nowhere to store a row.
    TExceptionManager early(m_presenter);
    MessageDlgResponder::push(MessageResult::Ok);
    early.HandleApplicationError(std::make_exception_ptr(std::runtime_error("before the data module")));
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    // rows() reads the data module from init, which the early manager never touched.
    QVERIFY(rows().isEmpty());
}

void TestExceptionManager::errorFromASlotReachesTheHandler()
{
    auto* app = qobject_cast<PlomoApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    // Errors escaping a slot go to this handler; it captures this and uses m_manager, so it is
    // cleared at the end.
    app->setErrorHandler([this](std::exception_ptr error) { m_manager->HandleApplicationError(error); });
    MessageDlgResponder::push(MessageResult::Ok);
    bool after = false;
    // Both timers fire in the order they were queued; the second only runs if the loop survived
    // the throw in the first.
    QTimer::singleShot(0, this, [] { throw std::logic_error("raised in a slot"); });
    QTimer::singleShot(0, this, [&after] { after = true; });

    // QTRY_VERIFY keeps the event loop running until the flag is set or the default timeout
    // passes.
    QTRY_VERIFY(after); // the event loop went on
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    QCOMPARE(MessageDlgResponder::answered().first().text, QStringLiteral("raised in a slot"));
    QCOMPARE(rows().size(), 1);
    QCOMPARE(rows().first().className, QStringLiteral("std::logic_error"));
    app->setErrorHandler({});
}

int main(int argc, char** argv)
{
    // A PlomoApplication rather than a plain one, because errorFromASlotReachesTheHandler casts
    // the instance to it.
    PlomoApplication app(argc, argv);
    TestExceptionManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exceptionmanager.moc"
