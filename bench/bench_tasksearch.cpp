// Times task search over a mirror of 100,000 tasks with 200,000 notes: the first search after
// opening the file (pages read and decrypted) and repeated ones, for a common word, a rare word,
// two words and a word typed with accents, each over subject, body and notes; with the word index
// empty (just after a download), while the indexer fills it on its thread, and complete. Beside
// them the floor: the word index's MATCH alone. Goal: every search under 100 ms; the index filled
// in at most half the time the rows took to be written.

#include "mainwindow/TaskSearch.h"
#include "store/LocalDatabase.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "store/WordIndex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// BENCH_TASKS sets another count (a short run for a profile).
const int TaskCount = qEnvironmentVariableIntValue("BENCH_TASKS") > 0
                          ? qEnvironmentVariableIntValue("BENCH_TASKS")
                          : 100000;
constexpr int NotesPerTask = 2;
constexpr int Me = 7;

QTextStream out(stdout);

const QStringList Vocabulary = {
    QStringLiteral("informe"),   QStringLiteral("presupuesto"), QStringLiteral("Größe"),
    QStringLiteral("Lieferung"), QStringLiteral("report"),      QStringLiteral("meeting"),
    QStringLiteral("canción"),   QStringLiteral("revisión"),    QStringLiteral("Müller"),
    QStringLiteral("invoice"),   QStringLiteral("customer"),    QStringLiteral("Besprechung"),
    QStringLiteral("quarterly"), QStringLiteral("figures"),     QStringLiteral("almacén"),
    QStringLiteral("Straße"),    QStringLiteral("contract"),    QStringLiteral("shipping"),
};

QString sentence(QRandomGenerator& random, int words)
{
    QStringList parts;
    for (int i = 0; i < words; ++i)
        parts.append(Vocabulary.at(int(random.bounded(qsizetype(Vocabulary.size())))));
    return parts.join(QLatin1Char(' '));
}

void fill(LocalDatabase& db, TADOQueryPool& queries)
{
    QRandomGenerator random(42);
    SqlTransaction transaction(db);
    PooledQuery task = queries.AcquireQuery(QStringLiteral(
        "INSERT INTO TASKS (OWNERID, TASKID, INITIATORID, PERFORMERID, ACTIONBELONGSTO, TASKSTATUS, "
        "READED, TITLE, BODY, DUEDATE) VALUES (:O, :T, 7, 8, 8, 10, 1, :TITLE, :BODY, 45000)"));
    PooledQuery note = queries.AcquireQuery(QStringLiteral(
        "INSERT INTO TASKNOTES (OWNERID, TASKID, NOTEID, USERID, TASKNOTE) VALUES (:O, :T, :N, 7, "
        ":TEXT)"));
    for (int i = 1; i <= TaskCount; ++i) {
        // One task in 5,000 carries the rare word.
        const QString title =
            sentence(random, 4) + (i % 5000 == 0 ? QStringLiteral(" Zwölfpunkt") : QString());
        task->bind(u"O", Me).bind(u"T", i).bind(u"TITLE", title).bind(u"BODY", sentence(random, 25));
        task->execute();
        task->reset();
        for (int n = 0; n < NotesPerTask; ++n) {
            note->bind(u"O", Me)
                .bind(u"T", i)
                .bind(u"N", i * NotesPerTask + n)
                .bind(u"TEXT", sentence(random, 12));
            note->execute();
            note->reset();
        }
    }
    task.release();
    note.release();
    transaction.commit();
}

constexpr int GoalMs = 100;

void time(TADOQueryPool& queries, const QString& label, const QString& text, int repeats)
{
    TaskSearchRequest request;
    request.text = text;
    qint64 best = -1;
    qint64 total = 0;
    int found = 0;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer timer;
        timer.start();
        found = int(SearchTasks(queries, Me, 0, 45000, request).size());
        const qint64 ms = timer.elapsed();
        total += ms;
        best = best < 0 ? ms : qMin(best, ms);
    }
    out << QStringLiteral("  %1 \"%2\": %3 tasks, best %4 ms, mean %5 ms over %6 (goal < %7 ms)\n")
               .arg(label, text)
               .arg(found)
               .arg(best)
               .arg(double(total) / repeats, 0, 'f', 1)
               .arg(repeats)
               .arg(GoalMs);
    out.flush();
}

// What the search window shows at once: the first page of found tasks.
void firstPage(TADOQueryPool& queries, const QString& text)
{
    TaskSearchRequest request;
    request.text = text;
    qint64 best = -1;
    for (int r = 0; r < 5; ++r) {
        QElapsedTimer timer;
        timer.start();
        TaskSearchRun run(queries, Me, 0, 45000, request);
        run.next(200);
        best = best < 0 ? timer.elapsed() : qMin(best, timer.elapsed());
    }
    out << QStringLiteral("  common word \"%1\", first screen (200 tasks): best %2 ms (goal < %3 ms)\n")
               .arg(text)
               .arg(best)
               .arg(GoalMs);
    out.flush();
}

void cases(TADOQueryPool& queries)
{
    time(queries, QStringLiteral("rare word"), QStringLiteral("ZWÖLFPUNKT"), 5);
    time(queries, QStringLiteral("word in no task"), QStringLiteral("nowhere"), 5);
    time(queries, QStringLiteral("two words"), QStringLiteral("strasse zwolfpunkt"), 5);
    firstPage(queries, QStringLiteral("informe"));
    time(queries, QStringLiteral("common word, every task listed"), QStringLiteral("informe"), 2);
}

// The index's own work for a search: its MATCH over subject and body, and over the notes.
void floor(TADOQueryPool& queries, const QString& label, const QString& match)
{
    QElapsedTimer timer;
    timer.start();
    int found = 0;
    for (const char* table : {"TASKWORDS", "NOTEWORDS"}) {
        PooledQuery query = queries.AcquireQuery(
            QStringLiteral("SELECT docid FROM %1 WHERE %1 MATCH :Q").arg(QLatin1String(table)));
        query->bind(u"Q", match);
        while (query->next())
            ++found;
    }
    out << QStringLiteral("  floor, %1 MATCH '%2': %3 rows in %4 ms\n")
               .arg(label, match)
               .arg(found)
               .arg(timer.elapsed());
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qint64 writeMs = 0;
    {
        LocalDatabase db(dir.path());
        TADOQueryPool queries(&db);
        QElapsedTimer timer;
        timer.start();
        fill(db, queries);
        writeMs = timer.elapsed();
        out << QStringLiteral("wrote %1 tasks and %2 notes in %3 ms\n")
                   .arg(TaskCount)
                   .arg(TaskCount * NotesPerTask)
                   .arg(writeMs);
        out.flush();
    }
    LocalDatabase db(dir.path());
    TADOQueryPool queries(&db);
    out << QStringLiteral("word index empty (%1 rows pending):\n").arg(WordIndex::PendingCount(queries));
    time(queries, QStringLiteral("first search after opening, rare word"), QStringLiteral("zwolfpunkt"), 1);
    cases(queries);

    // The indexer fills the index on its thread while a search runs here every quarter second, as
    // a user would type them in the window.
    out << QStringLiteral("word index filling:\n");
    out.flush();
    WordIndexer indexer(queries);
    bool caughtUp = false;
    QObject::connect(&indexer, &WordIndexer::caughtUp, [&caughtUp] { caughtUp = true; });
    QElapsedTimer filling;
    filling.start();
    indexer.schedule();
    int searches = 0;
    qint64 worst = 0;
    while (!caughtUp) {
        QElapsedTimer pause;
        pause.start();
        while (!caughtUp && pause.elapsed() < 250)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 250 - int(pause.elapsed()));
        if (caughtUp)
            break;
        TaskSearchRequest request;
        request.text = QStringLiteral("zwolfpunkt");
        QElapsedTimer timer;
        timer.start();
        SearchTasks(queries, Me, 0, 45000, request);
        worst = qMax(worst, timer.elapsed());
        ++searches;
    }
    const qint64 indexMs = filling.elapsed();
    out << QStringLiteral("  index filled in %1 ms (goal <= %2 ms, half the writing of the rows)\n")
               .arg(indexMs)
               .arg(writeMs / 2);
    out << QStringLiteral("  rare word meanwhile: %1 searches, slowest %2 ms (goal < %3 ms)\n")
               .arg(searches)
               .arg(worst)
               .arg(GoalMs);

    out << QStringLiteral("word index complete:\n");
    out.flush();
    cases(queries);
    floor(queries, QStringLiteral("rare word"), QStringLiteral("zwolfpunkt*"));
    floor(queries, QStringLiteral("word in no task"), QStringLiteral("nowhere*"));
    floor(queries, QStringLiteral("common word"), QStringLiteral("informe*"));

    // Opened again: nothing of the file in the cache.
    LocalDatabase reopened(dir.path());
    TADOQueryPool fresh(&reopened);
    out << QStringLiteral("word index complete, file opened again:\n");
    time(fresh, QStringLiteral("first search after opening, rare word"), QStringLiteral("zwolfpunkt"), 1);
    return 0;
}
