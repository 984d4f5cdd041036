#include "lang/LanguageTable.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/TaskSearch.h"
#include "mainwindow/windows/TaskListModel.h"
#include "mainwindow/windows/fTaskSearch.h"
#include "session/Clock.h"
#include "settings/uRegistryInfo.h"
#include "store/EDatabaseError.h"
#include "store/LocalDatabase.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "store/WordIndex.h"
#include "support/windows/AlertRig.h"
#include "tasks/windows/fEditTask.h"
#include "util/DayCount.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

// Search over a small real mirror: letter case, accents and the German sharp s, every word in one
// column, the closed tasks and unsent notes left out, and the window reached from the main window.
// Each case runs with the word index empty, partly filled and complete: results never depend on it.
class TestTaskSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void findsWhatUsersExpect_data();
    void findsWhatUsersExpect();
    void searchTablesFollowEveryWrite_data();
    void searchTablesFollowEveryWrite();
    void indexCatchesUpInTheBackground();
    void windowOpensFoundTaskFromMainWindow();
    void windowShowsFirstFoundTasksAtOnce();

private:
    static constexpr int Me = 7;
    static constexpr int Other = 8;

    int task(int owner, int taskId, int status, const QString& title, const QString& body);
    void note(int taskId, int noteId, const QString& text);
    QStringList titles(const QString& text, bool inTitle = true, bool inComments = true);
    // Brings the word index to a state: "none" (every row pending), "part" or "all".
    void indexRows(const QString& state);

    std::unique_ptr<LanguageTable> m_languages;
    std::unique_ptr<ClientCore> m_client;
};

void TestTaskSearch::initTestCase()
{
    m_languages = std::make_unique<LanguageTable>();
    m_languages->setLanguage(1);
}

void TestTaskSearch::init()
{
    m_client = std::make_unique<ClientCore>(
        std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC), 0));
    m_client->data().session().Profile.userId = Me;
    m_client->data().settings().SetUserId(Me);
    m_client->exec(
        QStringLiteral("INSERT INTO USERLIST (OWNERUSERID, USERID, INITIALS) VALUES (7, 7, 'AA')"));
    m_client->exec(
        QStringLiteral("INSERT INTO USERLIST (OWNERUSERID, USERID, INITIALS) VALUES (7, 8, 'BB')"));

    task(Me, 101, 10, QStringLiteral("Comprar papel para la impresora"), QStringLiteral("Revisar el cajón"));
    task(Me, 102, 75, QStringLiteral("Größe der Kisten prüfen"), QStringLiteral("Lieferung von MÜLLER"));
    task(Me, 103, 80, QStringLiteral("Papel of a closed task"), QString());
    task(Me, 0, 10, QStringLiteral("Informe anual"), QStringLiteral("El informe anual del año"));
    task(Me, 104, 30, QStringLiteral("Plain"), QStringLiteral("nothing here"));
    task(Other, 105, 10, QStringLiteral("Papel of somebody else"), QString());
    note(104, 9001, QStringLiteral("Llamar a José mañana"));
    note(104, 0, QStringLiteral("pending secret word"));
    // Another owner's copy of a note on a task id of mine is not mine to find.
    m_client->exec(QStringLiteral("INSERT INTO TASKNOTES (OWNERID, TASKID, NOTEID, USERID, TASKNOTE) "
                                  "VALUES (8, 101, 9002, 8, 'foreign remark')"));
}

void TestTaskSearch::cleanup()
{
    m_client.reset();
}

int TestTaskSearch::task(int owner, int taskId, int status, const QString& title, const QString& body)
{
    PooledQuery insert = m_client->data().queries().AcquireQuery(QStringLiteral(
        "INSERT INTO TASKS (OWNERID, TASKID, INITIATORID, PERFORMERID, ACTIONBELONGSTO, TASKSTATUS, READED, "
        "TITLE, BODY, DUEDATE) VALUES (:O, :T, 7, 8, 8, :S, 1, :TITLE, :BODY, :DUE)"));
    insert->bind(u"O", owner).bind(u"T", taskId).bind(u"S", status).bind(u"TITLE", title).bind(u"BODY", body);
    insert->bind(u"DUE", DayCount::fromDateTime(QDateTime(QDate(2024, 3, 12), QTime(9, 0), Qt::UTC)));
    insert->execute();
    return int(m_client->data().database().lastInsertId());
}

void TestTaskSearch::note(int taskId, int noteId, const QString& text)
{
    PooledQuery insert = m_client->data().queries().AcquireQuery(
        QStringLiteral("INSERT INTO TASKNOTES (OWNERID, TASKID, NOTEID, USERID, TASKNOTE) "
                       "VALUES (7, :T, :N, 7, :TEXT)"));
    insert->bind(u"T", taskId).bind(u"N", noteId).bind(u"TEXT", text).execute();
}

QStringList TestTaskSearch::titles(const QString& text, bool inTitle, bool inComments)
{
    TaskSearchRequest request;
    request.text = text;
    request.inTitle = inTitle;
    request.inComments = inComments;
    QStringList found;
    const auto rows = SearchTasks(m_client->data().queries(), Me, 0, 0, request);
    for (const TaskListRow& row : rows)
        found.append(row.title);
    return found;
}

void TestTaskSearch::indexRows(const QString& state)
{
    TADOQueryPool& queries = m_client->data().queries();
    const int pending = WordIndex::PendingCount(queries);
    QVERIFY(pending > 4);
    if (state == QLatin1String("none")) {
        QCOMPARE(m_client->count(QStringLiteral("SELECT COUNT(*) FROM TASKWORDS")), 0);
    } else if (state == QLatin1String("part")) {
        // Two tasks and two notes.
        QCOMPARE(WordIndex::IndexPending(queries, 2), 4);
        QCOMPARE(WordIndex::PendingCount(queries), pending - 4);
    } else if (state == QLatin1String("all")) {
        while (WordIndex::IndexPending(queries, 3) > 0) {
        }
        QCOMPARE(WordIndex::PendingCount(queries), 0);
    }
}

void TestTaskSearch::findsWhatUsersExpect_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inTitle");
    QTest::addColumn<bool>("inComments");
    QTest::addColumn<QStringList>("expected");

    const QString papel = QStringLiteral("Comprar papel para la impresora");
    const QString kisten = QStringLiteral("Größe der Kisten prüfen");
    const QString plain = QStringLiteral("Plain");
    const QString informe = QStringLiteral("Informe anual");
    for (const QString& index : {QStringLiteral("none"), QStringLiteral("part"), QStringLiteral("all")}) {
        const auto row = [&index](const char* name) -> QTestData& {
            return QTest::addRow("%s, index %s", name, qPrintable(index)) << index;
        };
        row("upper case; closed and foreign tasks left out") << "PAPEL" << true << true << QStringList{papel};
        row("start of a word") << "impres" << true << true << QStringList{papel};
        row("inside a word") << "PRESOR" << true << true << QStringList{papel};
        row("across a blank") << "\"pel para\"" << true << true << QStringList{papel};
        row("accent typed, none stored") << "Revísar" << true << true << QStringList{papel};
        row("accent stored, none typed") << "cajon" << true << true << QStringList{papel};
        row("body not searched without comments") << "cajon" << true << false << QStringList{};
        row("sharp s as ss, killed found") << "GROSSE" << true << true << QStringList{kisten};
        row("sharp s typed") << "größe" << true << true << QStringList{kisten};
        row("umlaut in body") << "muller" << true << true << QStringList{kisten};
        row("both words in one column") << "papel impresora" << true << true << QStringList{papel};
        row("words in different tasks") << "papel kisten" << true << true << QStringList{};
        row("quoted phrase") << "\"para la\"" << true << true << QStringList{papel};
        row("quoted phrase out of order") << "\"la para\"" << true << true << QStringList{};
        row("note sent to the service") << "jose MANANA" << true << true << QStringList{plain};
        row("note waiting to be sent") << "secret" << true << true << QStringList{};
        row("another owner's note") << "foreign" << true << true << QStringList{};
        row("unsent task in title and body listed once") << "informe" << true << true << QStringList{informe};
        row("one character") << "p" << true << true << QStringList{};
        row("two blanks") << "  " << true << true << QStringList{};
        row("nowhere to look") << "papel" << false << false << QStringList{};
        row("quote in the text is a plain character") << "pa'pel" << true << true << QStringList{};
    }
}

void TestTaskSearch::findsWhatUsersExpect()
{
    QFETCH(QString, index);
    indexRows(index);
    QFETCH(QString, text);
    QFETCH(bool, inTitle);
    QFETCH(bool, inComments);
    QFETCH(QStringList, expected);
    QCOMPARE(titles(text, inTitle, inComments), expected);
}

void TestTaskSearch::searchTablesFollowEveryWrite_data()
{
    QTest::addColumn<QString>("index");
    QTest::newRow("rows not yet indexed") << QStringLiteral("none");
    QTest::newRow("rows in the index") << QStringLiteral("all");
}

void TestTaskSearch::searchTablesFollowEveryWrite()
{
    QFETCH(QString, index);
    indexRows(index);
    m_client->exec(QStringLiteral("UPDATE TASKS SET TITLE = 'Bestellung Büroklammern' WHERE TASKID = 101"));
    QCOMPARE(titles(QStringLiteral("buroklammern")), QStringList{QStringLiteral("Bestellung Büroklammern")});
    QCOMPARE(titles(QStringLiteral("impresora")), QStringList{});
    // The body is still found under the task's new title.
    QCOMPARE(titles(QStringLiteral("cajón")), QStringList{QStringLiteral("Bestellung Büroklammern")});

    // A note that the service has accepted becomes searchable; an edited note is found by its new text.
    m_client->exec(
        QStringLiteral("UPDATE TASKNOTES SET NOTEID = 9010 WHERE TASKNOTE = 'pending secret word'"));
    QCOMPARE(titles(QStringLiteral("secret")), QStringList{QStringLiteral("Plain")});
    m_client->exec(QStringLiteral("UPDATE TASKNOTES SET TASKNOTE = 'Anruf bei Jörg' WHERE NOTEID = 9001"));
    QCOMPARE(titles(QStringLiteral("jose")), QStringList{});
    QCOMPARE(titles(QStringLiteral("JORG")), QStringList{QStringLiteral("Plain")});

    m_client->exec(QStringLiteral("DELETE FROM TASKNOTES WHERE OWNERID = 7"));
    m_client->exec(QStringLiteral("DELETE FROM TASKS WHERE TASKID = 101"));
    QCOMPARE(titles(QStringLiteral("secret")), QStringList{});
    QCOMPARE(titles(QStringLiteral("cajon")), QStringList{});
    QCOMPARE(m_client->count(QStringLiteral("SELECT COUNT(*) FROM TASKSEARCH S LEFT JOIN TASKS T ON "
                                            "T.LOCALTASKID = S.LOCALTASKID WHERE T.LOCALTASKID IS NULL")),
             0);
    QCOMPARE(m_client->count(QStringLiteral("SELECT COUNT(*) FROM NOTESEARCH")), 1);
}

void TestTaskSearch::indexCatchesUpInTheBackground()
{
    // The mirror's data module schedules what is pending when it opens; the event loop does the rest,
    // though not while a synchronisation runs.
    TADOQueryPool& queries = m_client->data().queries();
    const int pending = WordIndex::PendingCount(queries);
    QVERIFY(pending > 0);
    {
        Session::RunningCycle cycle(m_client->data().session());
        {
            // A download writes in one transaction: the indexer on its own connection waits for it
            // (four turns of its retry go by without a row indexed), and the download's writes go on.
            SqlTransaction download(m_client->data().database());
            task(Me, 110, 10, QStringLiteral("Downloaded meanwhile"), QString());
            QVERIFY(!QTest::qWaitFor([&] { return WordIndex::PendingCount(queries) != pending + 1; },
                                     4 * WordIndexer::RetryMs));
            task(Me, 111, 10, QStringLiteral("Downloaded too"), QString());
            download.commit();
        }
        // While the cycle goes on (its notes still on their way), what it wrote is indexed.
        QTRY_COMPARE(WordIndex::PendingCount(queries), 0);
        QCOMPARE(m_client->count(QStringLiteral(
                     "SELECT COUNT(*) FROM TASKWORDS WHERE TASKWORDS MATCH 'TITLE:meanwhile*'")),
                 1);
    }
    QVERIFY(m_client->count(
                QStringLiteral("SELECT COUNT(*) FROM TASKWORDS WHERE TASKWORDS MATCH 'TITLE:presor*'")) > 0);
    // A task written after that (a download, a new task) waits for the next turn of the indexer.
    task(Me, 106, 10, QStringLiteral("Toner bestellen"), QString());
    QCOMPARE(WordIndex::PendingCount(queries), 1);
    QCOMPARE(titles(QStringLiteral("toner")), QStringList{QStringLiteral("Toner bestellen")});
    m_client->data().wordIndexer().schedule();
    QTRY_COMPARE(WordIndex::PendingCount(queries), 0);
    QCOMPARE(titles(QStringLiteral("toner")), QStringList{QStringLiteral("Toner bestellen")});

    // Local keys are the database's to give: a row written under a key the index has passed
    // would never be indexed, so it is refused.
    const int old = task(Me, 107, 10, QStringLiteral("Old key"), QString());
    m_client->data().wordIndexer().schedule();
    QTRY_COMPARE(WordIndex::PendingCount(queries), 0);
    m_client->exec(QStringLiteral("DELETE FROM TASKS WHERE LOCALTASKID = %1").arg(old));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                             m_client->exec(QStringLiteral("INSERT INTO TASKS (LOCALTASKID, OWNERID, TITLE) "
                                                           "VALUES (%1, 7, 'Old key again')")
                                                .arg(old)));
    QCOMPARE(m_client->count(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE TITLE = 'Old key again'")), 0);
}

void TestTaskSearch::windowOpensFoundTaskFromMainWindow()
{
    AlertRig rig(*m_client);
    rig.window.show();
    QAction* search = rig.window.action(QLatin1String(ActionNames::actSearch));
    QVERIFY(search->isEnabled());
    search->trigger();
    auto* dialog = rig.window.findChild<TfrmTaskSearch*>();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    QLineEdit* edit = dialog->edTexttoSearch();
    auto* searchButton = dialog->findChild<QAbstractButton*>(QStringLiteral("actSearch"));
    QTest::keyClicks(edit, QStringLiteral("p'"));
    QCOMPARE(edit->text(), QStringLiteral("p")); // the quote is swallowed
    QVERIFY(!searchButton->isEnabled());
    QTest::keyClicks(edit, QStringLiteral("APEL"));
    QVERIFY(searchButton->isEnabled());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(dialog->lvMyTasks()->model()->rowCount(), 1);
    QCOMPARE(dialog->lblResult()->text(), QStringLiteral("1 Task Found"));
    QCOMPARE(dialog->lvMyTasks()->model()->index(0, 0).data().toString(), QStringLiteral("101"));
    // Regression: the date and time-left columns kept Qt's default width and cut their texts; they
    // are fitted as the main window's lists are, in bold (unread rows are bold).
    const auto fits = [dialog](int column) {
        QTreeView* list = dialog->lvMyTasks();
        QFont bold = list->font();
        bold.setBold(true);
        const QString cell = list->model()->index(0, column).data().toString();
        const QString caption = list->model()->headerData(column, Qt::Horizontal).toString();
        const int needed = std::max(QFontMetrics(bold).horizontalAdvance(cell),
                                    list->header()->fontMetrics().horizontalAdvance(caption));
        return needed < list->header()->sectionSize(column);
    };
    QVERIFY(fits(2));
    QVERIFY(fits(3));

    // Down moves into the results; Enter opens the task window, and the search stays open.
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(dialog->lvMyTasks(), Qt::Key_Return);
    TfrmEditTask* opened = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<TfrmEditTask*>(top); window && window->isVisible())
            opened = window;
    QVERIFY(opened);
    QCOMPARE(opened->localTaskId(),
             dialog->lvMyTasks()->model()->index(0, 0).data(TaskListModel::LocalTaskIdRole).toInt());
    QVERIFY(dialog->isVisible());
    // The search blocks the main window only, not the task window it opened.
    QVERIFY(!QApplication::activeModalWidget() || opened->isEnabled());

    // A language switch in the main window re-translates the open search and its results.
    const QString englishStatus = dialog->lvMyTasks()->model()->index(0, 1).data().toString();
    rig.window.SwitchLanguage(3);
    QTRY_COMPARE(dialog->windowTitle(), QStringLiteral("Aufgabensuche"));
    QCOMPARE(dialog->lblResult()->text(), QStringLiteral("1 Aufgabe gefunden"));
    QCOMPARE(dialog->lvMyTasks()->model()->rowCount(), 1);
    QVERIFY(dialog->lvMyTasks()->model()->index(0, 1).data().toString() != englishStatus);
    QVERIFY(fits(2));
    QVERIFY(fits(3));
    rig.window.SwitchLanguage(1);
    QTRY_COMPARE(dialog->lblResult()->text(), QStringLiteral("1 Task Found"));

    dialog->Clear();
    QCOMPARE(dialog->lblResult()->text(), QStringLiteral("0 Tasks Found"));
    QCOMPARE(dialog->lvMyTasks()->model()->rowCount(), 0);
    opened->close();
    dialog->close();
    QTRY_VERIFY(!rig.window.findChild<TfrmTaskSearch*>());
}

void TestTaskSearch::windowShowsFirstFoundTasksAtOnce()
{
    // More tasks with the word than one page: some in the subject only, some in the body only, some
    // in both (listed once), one in a note only.
    const int subjects = TfrmTaskSearch::FirstPage + 150;
    {
        SqlTransaction transaction(m_client->data().database());
        for (int i = 0; i < subjects; ++i)
            task(Me, 1000 + i, 10, QStringLiteral("Lote %1").arg(i),
                 i % 10 == 0 ? QStringLiteral("lote again") : QString());
        for (int i = 0; i < 40; ++i)
            task(Me, 2000 + i, 10, QStringLiteral("Body %1").arg(i), QStringLiteral("Ein Lote im Text"));
        task(Me, 3000, 10, QStringLiteral("Only a note"), QString());
        note(3000, 9100, QStringLiteral("about the lote"));
        transaction.commit();
    }
    QStringList whole;
    for (const TaskListRow& row : SearchTasks(m_client->data().queries(), Me, 0, 0, {QStringLiteral("lote")}))
        whole.append(row.title);
    QCOMPARE(whole.size(), subjects + 40 + 1);

    AlertRig rig(*m_client);
    rig.window.show();
    rig.window.action(QLatin1String(ActionNames::actSearch))->trigger();
    auto* dialog = rig.window.findChild<TfrmTaskSearch*>();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QAbstractItemModel* model = dialog->lvMyTasks()->model();
    QTest::keyClicks(dialog->edTexttoSearch(), QStringLiteral("LOTE"));
    QTest::keyClick(dialog->edTexttoSearch(), Qt::Key_Return);
    // The first page is there before the event loop turns; the rest follows.
    QCOMPARE(model->rowCount(), TfrmTaskSearch::FirstPage);
    QVERIFY(dialog->isSearching());
    QTRY_VERIFY(!dialog->isSearching());
    QStringList shown;
    for (int r = 0; r < model->rowCount(); ++r)
        shown.append(model->index(r, int(TaskColumn::Subject)).data().toString());
    QCOMPARE(shown, whole);
    QCOMPARE(dialog->lblResult()->text(), QStringLiteral("%1 Tasks Found").arg(whole.size()));

    // A new search while one is adding its rows replaces it.
    QTest::keyClick(dialog->edTexttoSearch(), Qt::Key_Return);
    QVERIFY(dialog->isSearching());
    dialog->edTexttoSearch()->setText(QStringLiteral("only a note"));
    QTest::keyClick(dialog->edTexttoSearch(), Qt::Key_Return);
    QVERIFY(!dialog->isSearching());
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(dialog->lblResult()->text(), QStringLiteral("1 Task Found"));
    dialog->close();
    QTRY_VERIFY(!rig.window.findChild<TfrmTaskSearch*>());
}

QTEST_MAIN(TestTaskSearch)
#include "tst_tasksearch.moc"
