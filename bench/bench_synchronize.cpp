// Times a first synchronisation into an empty mirror (10,000 tasks with 20,000 notes, then
// 100,000 with 200,000) beside its floor, built from the same parts measured alone:
//   - the service's part: the rows read from the service's database file with one plain query per
//     answer, and the two answer packets written;
//   - the client's parse of those very bytes;
//   - the client's insert of the parsed rows into a new encrypted mirror (its triggers keep the
//     folded texts that search reads), in one transaction with statements prepared once.
// The word index of search is filled after the cycle, in the background; its time is printed apart.
// The synchronisation itself goes through everything else as well: HTTP over loopback, the
// service's sessions and operations, the cycle's other requests and its bookkeeping.
// Prints figures beside their goals; it does not pass or fail.

#include "BenchWorld.h"
#include "protocol/AnswerColumns.h"
#include "protocol/DataPacket.h"
#include "protocol/UtcDates.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "store/LocalDatabase.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "store/WordIndex.h"
#include "support/ServiceProcess.h"
#include "sync/CycleWiring.h"
#include "sync/SyncCycle.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlcipher/sqlite3.h>

namespace {

using namespace BenchWorld;

QTextStream out(stdout);

// The service's part: one plain query per answer, each cell read by position and converted to its
// field's type, and the packet written.
QByteArray servicePacket(sqlite3* db, const char* sql, qint64 user, const QList<DataField>& fields)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    sqlite3_bind_int64(statement, 1, user);
    DataPacket packet(fields);
    const int columns = int(fields.size());
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QVariantList values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                values.append(QVariant());
                continue;
            }
            switch (fields.at(c).type) {
            case FieldType::Integer:
                values.append(QVariant::fromValue<qint64>(sqlite3_column_int64(statement, c)));
                break;
            case FieldType::DateTime:
                values.append(UtcDates::parseStored(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                      sqlite3_column_bytes(statement, c))));
                break;
            default:
                values.append(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                      sqlite3_column_bytes(statement, c)));
            }
        }
        packet.addRow(std::move(values));
    }
    sqlite3_finalize(statement);
    return WriteDataPacket(packet);
}

struct Parts
{
    double service = 0;
    double parse = 0;
    double insert = 0;
    double total() const { return service + parse + insert; }
};

Parts floorFromParts(const QString& serviceDatabase, qint64 bob, int expectedTasks)
{
    Parts parts;
    QElapsedTimer timer;

    timer.start();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(serviceDatabase.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        qFatal("cannot open %s", qPrintable(serviceDatabase));
    const QByteArray taskBytes = servicePacket(
        db,
        "SELECT TASKID, DTSTAMP, INITIATORID, PERFORMERID, ACTIONBELONGSTO, TASKSTATUS, TITLE, DUEDATE, "
        "HOURSTOSPEND, MINUTESTOSPEND, BODY, RESULTCONTROL, RESULTACTION, RESULTNOTIFY, RESULTVALUE, "
        "CREATIONDT, MODIFIEDBY, PERFORMERREAD, INITIATORREAD FROM TASKS WHERE INITIATORID = ?1 OR "
        "PERFORMERID = ?1 ORDER BY DTSTAMP, TASKID",
        bob, AnswerColumns::fields(AnswerColumns::NewTasks::columns));
    const QByteArray noteBytes = servicePacket(
        db,
        "SELECT N.NOTEID, N.TASKID, N.USERID, N.DTSTAMP, N.NOTEDATE, N.TASKNOTE FROM TASKNOTES N JOIN TASKS "
        "T "
        "ON T.TASKID = N.TASKID WHERE T.INITIATORID = ?1 OR T.PERFORMERID = ?1 ORDER BY N.DTSTAMP, N.NOTEID",
        bob, AnswerColumns::fields(AnswerColumns::NewNotes::columns));
    sqlite3_close(db);
    parts.service = msSince(timer);

    timer.restart();
    const DataPacket tasks = ReadDataPacket(taskBytes);
    const DataPacket notes = ReadDataPacket(noteBytes);
    parts.parse = msSince(timer);
    if (tasks.rowCount() != expectedTasks || notes.rowCount() != expectedTasks * NotesPerTask)
        qFatal("the floor read %d tasks and %d notes", int(tasks.rowCount()), int(notes.rowCount()));

    QTemporaryDir folder;
    LocalDatabase mirror(folder.path());
    TADOQueryPool queries(&mirror);
    timer.restart();
    SqlTransaction transaction(mirror);
    {
        PooledQuery insert = queries.AcquireQuery(QStringLiteral(
            "INSERT INTO TASKS (TASKID, DTSTAMP, INITIATORID, PERFORMERID, ACTIONBELONGSTO, TASKSTATUS, "
            "TITLE, "
            "DUEDATE, HOURSTOSPEND, MINUTESTOSPEND, BODY, RESULTCONTROL, RESULTACTION, RESULTNOTIFY, "
            "RESULTVALUE, CREATIONDT, MODIFIEDBY, OWNERID, CHANGED, READED) VALUES (:TASKID, :DTSTAMP, "
            ":INITIATORID, :PERFORMERID, :ACTIONBELONGSTO, :TASKSTATUS, :TITLE, :DUEDATE, :HOURSTOSPEND, "
            ":MINUTESTOSPEND, :BODY, :RESULTCONTROL, :RESULTACTION, :RESULTNOTIFY, :RESULTVALUE, "
            ":CREATIONDT, "
            ":MODIFIEDBY, :OWNERID, 0, :READED)"));
        const QList<DataField>& taskFields = tasks.fields();
        for (int r = 0; r < tasks.rowCount(); ++r) {
            for (int c = 0; c <= int(AnswerColumns::NewTasks::ModifiedBy); ++c)
                insert->bind(taskFields.at(c).name, tasks.cell(r, c));
            insert->bind(u"OWNERID", bob)
                .bind(u"READED", tasks.cell(r, AnswerColumns::NewTasks::PerformerRead));
            insert->execute();
            insert->reset();
        }
        PooledQuery note = queries.AcquireQuery(QStringLiteral(
            "INSERT INTO TASKNOTES (OWNERID, NOTEID, TASKID, USERID, DTSTAMP, NOTEDATE, TASKNOTE) "
            "VALUES (:OWNERID, :NOTEID, :TASKID, :USERID, :DTSTAMP, :NOTEDATE, :TASKNOTE)"));
        const QList<DataField>& noteFields = notes.fields();
        for (int r = 0; r < notes.rowCount(); ++r) {
            note->bind(u"OWNERID", bob);
            for (int c = 0; c < int(noteFields.size()); ++c)
                note->bind(noteFields.at(c).name, notes.cell(r, c));
            note->execute();
            note->reset();
        }
    }
    transaction.commit();
    parts.insert = msSince(timer);
    return parts;
}

struct Synchronized
{
    double cycle = 0;
    double index = 0; // the word index filled afterwards, batch by batch as the event loop would
};

Synchronized synchronize(const ServiceProcess& service, int expectedTasks)
{
    QTemporaryDir folder;
    TdtmAppData data(folder.path());
    data.session().BaseUrl = service.baseUrl().toString();
    if (!data.signIn().Login(Bob, Password))
        qFatal("sign-in failed");
    const std::unique_ptr<SyncCycle> cycle = NewSyncCycle(data);
    // The stamp is kept per user in the settings: an empty mirror starts from none.
    cycle->ResetLastSynchro();
    QElapsedTimer timer;
    timer.start();
    cycle->Synchronize(false);
    Synchronized result;
    result.cycle = msSince(timer);
    {
        PooledQuery count = data.queries().AcquireQuery(QStringLiteral("SELECT COUNT(*) FROM TASKS"));
        if (!count->next() || count->integer(0) != expectedTasks)
            qFatal("the synchronisation brought %d tasks", int(count->integer(0)));
    }
    timer.restart();
    while (WordIndex::IndexPending(data.queries(), WordIndexer::BatchRows) > 0) {
    }
    result.index = msSince(timer);
    return result;
}

// The figures of one size: the better of `rounds` for each, alternating so that neither profits
// from a warmer machine.
double measure(int tasks, int rounds)
{
    ServiceProcess service;
    service.addUser(Ana, Password, QStringLiteral("Ana"), QStringLiteral("Bench"));
    service.addUser(Bob, Password, QStringLiteral("Bob"), QStringLiteral("Bench"));
    if (!service.start())
        qFatal("the service did not start: %s", qPrintable(service.output()));
    const qint64 bob = seed(service, tasks);
    const QString database = QDir(service.dataFolder()).filePath(QStringLiteral("plomo-service.db"));

    Parts best;
    Synchronized full;
    for (int round = 0; round < rounds; ++round) {
        const Parts parts = floorFromParts(database, bob, tasks);
        if (round == 0 || parts.total() < best.total())
            best = parts;
        const Synchronized run = synchronize(service, tasks);
        if (round == 0 || run.cycle < full.cycle)
            full = run;
    }
    out << QStringLiteral(
               "%1 tasks + %2 notes: Synchronize %3 ms; floor %4 ms (service query and packets %5, "
               "client parse %6, encrypted insert %7); ratio %8 (goal <= 1.30); then the word "
               "index in the background %9 ms\n")
               .arg(tasks)
               .arg(tasks * NotesPerTask)
               .arg(qRound(full.cycle))
               .arg(qRound(best.total()))
               .arg(qRound(best.service))
               .arg(qRound(best.parse))
               .arg(qRound(best.insert))
               .arg(full.cycle / best.total(), 0, 'f', 2)
               .arg(qRound(full.index));
    out.flush();
    return full.cycle;
}

} // namespace

// bench_synchronize [tasks]: one size only; without it 10,000 and then 100,000.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir settings;
    qputenv("PLOMO_SETTINGS_ROOT", settings.path().toUtf8());
    if (argc > 1) {
        measure(QString::fromLocal8Bit(argv[1]).toInt(), 2);
        return 0;
    }
    const double small = measure(10000, 2);
    const double large = measure(100000, 1);
    out << QStringLiteral("100,000 / 10,000: %1 (goal <= 12)\n").arg(large / small, 0, 'f', 1);
    return 0;
}
