// Times the main window's list load (the "Mine" list with every row shown) over encrypted mirrors
// of 10,000 and 100,000 tasks, beside the same query alone, reading the same columns.
// Goals: 100,000 tasks within 12 times the 10,000 time; the load within twice the query alone.
// Also a repaint of the list as the main window builds it (uniform rows, its row delegate), which
// must not depend on how many rows the list holds.

#include "lang/LanguageTable.h"
#include "mainwindow/TaskListQuery.h"
#include "mainwindow/windows/TaskListModel.h"
#include "mainwindow/windows/TaskRowDelegate.h"
#include "store/LocalDatabase.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "util/DayCount.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>
#include <functional>
#include <memory>

namespace {

// Me owns every inserted row and is its performer and the one its action belongs to; Other appears
// only as initiator, so both initials subqueries of the list query find a USERLIST row.
constexpr int Me = 7;
constexpr int Other = 8;

QTextStream out(stdout);

// The list's own query text (TaskListQuery.cpp), for the floor.
const QString ListQuery = QStringLiteral(
    "SELECT T.LOCALTASKID, T.TASKID, T.TASKSTATUS, T.INITIATORID, T.PERFORMERID, T.READED, T.DUEDATE, "
    "T.TITLE, "
    "(SELECT INITIALS FROM USERLIST WHERE USERID = T.INITIATORID LIMIT 1) AS INITIATORINITIALS, "
    "(SELECT INITIALS FROM USERLIST WHERE USERID = T.PERFORMERID LIMIT 1) AS PERFORMERINITIALS FROM TASKS "
    "T WHERE (T.OWNERID = :ME) AND ((TASKSTATUS < 75) OR READED = 0) "
    "AND ((ACTIONBELONGSTO = :ME) OR (READED = 0))");

// Writes the two users and `count` tasks in one transaction, with each insert prepared once and
// reset after each execution so it can be bound again.
void fill(LocalDatabase& db, TADOQueryPool& queries, int count)
{
    SqlTransaction transaction(db);
    {
        PooledQuery user = queries.AcquireQuery(
            QStringLiteral("INSERT INTO USERLIST (OWNERUSERID, USERID, INITIALS) VALUES (:ME, :U, :I)"));
        user->bind(u"ME", Me).bind(u"U", Me).bind(u"I", QStringLiteral("AM"));
        user->execute();
        user->reset();
        user->bind(u"ME", Me).bind(u"U", Other).bind(u"I", QStringLiteral("BO"));
        user->execute();
        PooledQuery task = queries.AcquireQuery(QStringLiteral(
            "INSERT INTO TASKS (OWNERID, TASKID, INITIATORID, PERFORMERID, ACTIONBELONGSTO, TASKSTATUS, "
            "READED, TITLE, DUEDATE) VALUES (:O, :T, 8, 7, 7, :S, 1, :TITLE, :DUE)"));
        // A fixed day keeps the due dates the same on every run; measure takes its `now` from the
        // same day.
        const double today = DayCount::fromDate(QDate(2026, 6, 1));
        for (int i = 1; i <= count; ++i) {
            // Every third task gets status 30, the others 10; both are under 75 and
            // ACTIONBELONGSTO is Me, so every row passes the floor query's filter. The due day
            // spreads from 200 days before to 199 after, plus (i % 24)/24: for i = 25 that is 25 -
            // 200 = -175 days and 1/24.
            task->bind(u"O", Me)
                .bind(u"T", i)
                .bind(u"S", i % 3 == 0 ? 30 : 10)
                .bind(u"TITLE", QStringLiteral("Task number %1 of the list").arg(i))
                .bind(u"DUE", today + (i % 400) - 200 + (i % 24) / 24.0);
            task->execute();
            task->reset();
        }
    }
    transaction.commit();
}

// Returns the smallest elapsed milliseconds over `repeats` runs of `work`; -1 marks no run yet, so
// it stays -1 when `repeats` is 0.
qint64 bestOf(int repeats, const std::function<void()>& work)
{
    qint64 best = -1;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer timer;
        timer.start();
        work();
        const qint64 ms = timer.elapsed();
        best = best < 0 ? ms : qMin(best, ms);
    }
    return best;
}

// Set by each measure call; main has to read it before the next call overwrites it.
qint64 lastRepaintUs = 0;

qint64 measure(int count)
{
    QTemporaryDir dir;
    LocalDatabase db(dir.path());
    TADOQueryPool queries(&db);
    fill(db, queries, count);
    // Midday of the fill day, passed to LoadTaskList as the current time.
    const double now = DayCount::fromDate(QDate(2026, 6, 1)) + 0.5;
    int rows = 0;
    // The floor reads every column with its own accessor and discards the value, so fetching costs
    // what the list pays; `rows` is reset on each run and keeps the last run's count.
    const qint64 query = bestOf(5, [&] {
        PooledQuery q = queries.AcquireQuery(ListQuery);
        q->bind(u"ME", Me);
        rows = 0;
        while (q->next()) {
            q->integer(0), q->integer(1), q->integer(2), q->integer(3), q->integer(4), q->integer(5);
            q->number(6);
            q->text(7), q->text(8), q->text(9);
            ++rows;
        }
    });
    int listed = 0;
    const qint64 load = bestOf(5, [&] {
        // `listed` is compared with `rows` in the printout, to show that both read the same number
        // of tasks.
        listed = int(LoadTaskList(queries, TaskListKind::Mine, Me, 0, TaskView::All, now).rows.size());
    });
    // The repaint of a shown list, in microseconds.
    TaskListModel model(TaskListKind::Mine);
    model.setRows(LoadTaskList(queries, TaskListKind::Mine, Me, 0, TaskView::All, now).rows);
    QTreeView view;
    view.setModel(&model);
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setAlternatingRowColors(true);
    view.setItemDelegate(new TaskRowDelegate(&view));
    view.resize(780, 400);
    view.show();
    // Lets the first show and layout finish, so they are not counted in the timed repaints.
    QApplication::processEvents();
    qint64 repaintUs = -1;
    for (int r = 0; r < 20; ++r) {
        QElapsedTimer timer;
        timer.start();
        // repaint() paints synchronously, so the timer covers the whole paint; the best of 20 runs
        // is kept, in microseconds.
        view.viewport()->repaint();
        const qint64 us = timer.nsecsElapsed() / 1000;
        repaintUs = repaintUs < 0 ? us : qMin(repaintUs, us);
    }
    out << QStringLiteral("%1 tasks: repaint of the shown list %2 us\n").arg(count).arg(repaintUs);
    lastRepaintUs = repaintUs;
    out << QStringLiteral("%1 tasks: list load %2 ms (%3 rows), query alone %4 ms (%5 rows); load/query %6 "
                          "(goal <= 2)\n")
               .arg(count)
               .arg(load)
               .arg(listed)
               .arg(query)
               .arg(rows)
               .arg(query > 0 ? double(load) / double(query) : 0.0, 0, 'f', 2);
    out.flush();
    return load;
}

} // namespace

int main(int argc, char** argv)
{
    // Runs without a display unless a platform is already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Held until main returns; if it throws, the run goes on without it.
    std::unique_ptr<LanguageTable> languages;
    try {
        languages = std::make_unique<LanguageTable>();
    } catch (const std::exception& e) {
        out << "No language table (" << e.what() << "): texts are their keys\n";
    }
    const qint64 small = measure(10000);
    // Saved here because measuring 100,000 tasks overwrites lastRepaintUs.
    const qint64 smallRepaint = lastRepaintUs;
    const qint64 large = measure(100000);
    out << QStringLiteral("repaint, 100,000 / 10,000: %1 (goal: about 1, whatever the row count)\n")
               .arg(smallRepaint > 0 ? double(lastRepaintUs) / double(smallRepaint) : 0.0, 0, 'f', 2);
    out << QStringLiteral("100,000 / 10,000: %1 (goal <= 12)\n")
               .arg(small > 0 ? double(large) / double(small) : 0.0, 0, 'f', 1);
    return 0;
}
