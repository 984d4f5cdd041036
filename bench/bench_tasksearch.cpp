// Times task search over a mirror of 100,000 tasks with 200,000 notes: the first search after
// opening the file (pages read and decrypted) and repeated ones, for a common word, a rare word,
// two words and a word typed with accents, each over subject, body and notes.

#include "mainwindow/TaskSearch.h"
#include "store/LocalDatabase.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int TaskCount = 100000;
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
    out << QStringLiteral("%1 \"%2\": %3 tasks, best %4 ms, mean %5 ms over %6\n")
               .arg(label, text)
               .arg(found)
               .arg(best)
               .arg(double(total) / repeats, 0, 'f', 1)
               .arg(repeats);
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    {
        LocalDatabase db(dir.path());
        TADOQueryPool queries(&db);
        QElapsedTimer timer;
        timer.start();
        fill(db, queries);
        out << QStringLiteral("filled %1 tasks and %2 notes in %3 ms\n")
                   .arg(TaskCount)
                   .arg(TaskCount * NotesPerTask)
                   .arg(timer.elapsed());
        out.flush();
    }
    LocalDatabase db(dir.path());
    TADOQueryPool queries(&db);
    time(queries, QStringLiteral("first search after opening, rare word"), QStringLiteral("zwolfpunkt"), 1);
    time(queries, QStringLiteral("rare word"), QStringLiteral("ZWÖLFPUNKT"), 10);
    time(queries, QStringLiteral("word in no task"), QStringLiteral("nowhere"), 10);
    time(queries, QStringLiteral("two words"), QStringLiteral("strasse zwolfpunkt"), 10);
    time(queries, QStringLiteral("common word, every task listed"), QStringLiteral("informe"), 3);
    return 0;
}
