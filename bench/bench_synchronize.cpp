// Times a first synchronisation of 10,000 tasks with 20,000 notes from the service into an empty
// mirror, beside its floor: the same two answers fetched and the same rows inserted in one
// transaction with prepared statements, in the same run.

#include "net/ServiceRequests.h"
#include "protocol/DataPacket.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "store/LocalDatabase.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"
#include "sync/CycleWiring.h"
#include "sync/SyncCycle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int TaskCount = 10000;
constexpr int NotesPerTask = 2;
const QString Password = QStringLiteral("bench-pass-1");

QTextStream out(stdout);

void seed(ServiceProcess& service)
{
    ServiceClient client(service.baseUrl());
    qint64 ana = 0;
    const QString token = client.login(QStringLiteral("ana@bench.plomo"), Password, &ana);
    qint64 bob = 0;
    client.login(QStringLiteral("bob@bench.plomo"), Password, &bob);
    client.post(QStringLiteral("searchuser"),
                {{QStringLiteral("userid"), QString::number(ana)},
                 {QStringLiteral("email"), QStringLiteral("bob@bench.plomo")},
                 {QStringLiteral("MODIFY"), QStringLiteral("0")},
                 {QStringLiteral("STATUSID"), QStringLiteral("1")}},
                token);
    for (int i = 0; i < TaskCount; ++i) {
        const auto answer = client.postMultipart(
            QStringLiteral("savenewtask"),
            {{QStringLiteral("INITIATORID"), QString::number(ana)},
             {QStringLiteral("PERFORMERID"), QString::number(bob)},
             {QStringLiteral("ACTIONBELONGSTO"), QString::number(bob)},
             {QStringLiteral("TASKSTATUS"), QStringLiteral("10")},
             {QStringLiteral("TITLE"), QStringLiteral("Task number %1").arg(i)},
             {QStringLiteral("DUEDATE"), QStringLiteral("2031/01/02 10:00:00")},
             {QStringLiteral("HOURSTOSPEND"), QStringLiteral("2")},
             {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("30")},
             {QStringLiteral("BODY"),
              QStringLiteral("A body of a few words for task %1, as users write them.").arg(i)},
             {QStringLiteral("RESULTCONTROL"), QStringLiteral("0")},
             {QStringLiteral("RESULTACTION"), QStringLiteral("0")},
             {QStringLiteral("RESULTNOTIFY"), QStringLiteral("0")},
             {QStringLiteral("MODIFIEDBY"), QString::number(ana)}},
            token);
        const qint64 taskId = answer.rows().integer(0, u"NEWID");
        if (taskId == 0)
            qFatal("seeding failed at task %d: HTTP %d %s", i, answer.status, answer.body.constData());
        for (int n = 0; n < NotesPerTask; ++n)
            client.postMultipart(
                QStringLiteral("savenewnote"),
                {{QStringLiteral("TASKID"), QString::number(taskId)},
                 {QStringLiteral("USERID"), QString::number(ana)},
                 {QStringLiteral("TASKNOTE"), QStringLiteral("Note %1 on task %2").arg(n).arg(i)}},
                token);
    }
}

std::unique_ptr<TdtmAppData> signIn(const QString& folder, const ServiceProcess& service)
{
    auto data = std::make_unique<TdtmAppData>(folder);
    data->session().BaseUrl = service.baseUrl().toString();
    if (!data->signIn().Login(QStringLiteral("bob@bench.plomo"), Password))
        qFatal("sign-in failed");
    return data;
}

// The floor: fetch both answers, insert every row in one transaction, statements prepared once.
double floorMs(TdtmAppData& data)
{
    QElapsedTimer timer;
    timer.start();
    DataPacket tasks;
    DataPacket notes;
    data.requests().BeginUserRequest();
    data.requests().PostRows(QStringLiteral("/operations/getnewtasks.dbsp"), tasks);
    data.requests().BeginUserRequest();
    data.requests().PostRows(QStringLiteral("/operations/getnewtaskcomments.dbsp"), notes);
    const int me = data.session().UserId();
    SqlTransaction transaction(data.database());
    {
        PooledQuery insert = data.queries().AcquireQuery(QStringLiteral(
            "INSERT INTO TASKS (TASKID, DTSTAMP, INITIATORID, PERFORMERID, ACTIONBELONGSTO, TASKSTATUS, "
            "TITLE, DUEDATE, "
            "HOURSTOSPEND, MINUTESTOSPEND, BODY, RESULTCONTROL, RESULTACTION, RESULTNOTIFY, RESULTVALUE, "
            "CREATIONDT, "
            "MODIFIEDBY, OWNERID, CHANGED, READED) VALUES (:TASKID, :DTSTAMP, :INITIATORID, :PERFORMERID, "
            ":ACTIONBELONGSTO, :TASKSTATUS, :TITLE, :DUEDATE, :HOURSTOSPEND, :MINUTESTOSPEND, :BODY, "
            ":RESULTCONTROL, "
            ":RESULTACTION, :RESULTNOTIFY, :RESULTVALUE, :CREATIONDT, :MODIFIEDBY, :OWNERID, 0, :READED)"));
        const char* const names[] = {"TASKID",          "DTSTAMP",        "INITIATORID", "PERFORMERID",
                                     "ACTIONBELONGSTO", "TASKSTATUS",     "TITLE",       "DUEDATE",
                                     "HOURSTOSPEND",    "MINUTESTOSPEND", "BODY",        "RESULTCONTROL",
                                     "RESULTACTION",    "RESULTNOTIFY",   "RESULTVALUE", "CREATIONDT",
                                     "MODIFIEDBY"};
        for (int r = 0; r < tasks.rowCount(); ++r) {
            for (const char* name : names)
                insert->bind(QString::fromLatin1(name), tasks.value(r, QString::fromLatin1(name)));
            insert->bind(u"OWNERID", me).bind(u"READED", tasks.integer(r, u"PERFORMERREAD"));
            insert->execute();
            insert->reset();
        }
        PooledQuery note = data.queries().AcquireQuery(QStringLiteral(
            "INSERT INTO TASKNOTES (OWNERID, NOTEID, TASKID, USERID, DTSTAMP, NOTEDATE, TASKNOTE) "
            "VALUES (:OWNERID, :NOTEID, :TASKID, :USERID, :DTSTAMP, :NOTEDATE, :TASKNOTE)"));
        for (int r = 0; r < notes.rowCount(); ++r) {
            note->bind(u"OWNERID", me)
                .bind(u"NOTEID", notes.value(r, u"NOTEID"))
                .bind(u"TASKID", notes.value(r, u"TASKID"));
            note->bind(u"USERID", notes.value(r, u"USERID")).bind(u"DTSTAMP", notes.value(r, u"DTSTAMP"));
            note->bind(u"NOTEDATE", notes.value(r, u"NOTEDATE"))
                .bind(u"TASKNOTE", notes.value(r, u"TASKNOTE"));
            note->execute();
            note->reset();
        }
    }
    transaction.commit();
    if (tasks.rowCount() != TaskCount || notes.rowCount() != TaskCount * NotesPerTask)
        qFatal("the service answered %d tasks and %d notes", int(tasks.rowCount()), int(notes.rowCount()));
    return double(timer.nsecsElapsed()) / 1e6;
}

double synchronizeMs(TdtmAppData& data)
{
    const std::unique_ptr<SyncCycle> owned = NewSyncCycle(data);
    SyncCycle& cycle = *owned;
    // The stamp is kept per user in the settings: an empty mirror starts from none.
    cycle.ResetLastSynchro();
    QElapsedTimer timer;
    timer.start();
    cycle.Synchronize(false);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir settings;
    qputenv("PLOMO_SETTINGS_ROOT", settings.path().toUtf8());

    ServiceProcess service;
    service.addUser(QStringLiteral("ana@bench.plomo"), Password, QStringLiteral("Ana"),
                    QStringLiteral("Bench"));
    service.addUser(QStringLiteral("bob@bench.plomo"), Password, QStringLiteral("Bob"),
                    QStringLiteral("Bench"));
    if (!service.start())
        qFatal("the service did not start: %s", qPrintable(service.output()));
    QElapsedTimer seeding;
    seeding.start();
    seed(service);
    out << "seeded " << TaskCount << " tasks and " << TaskCount * NotesPerTask << " notes in "
        << seeding.elapsed() / 1000.0 << " s" << Qt::endl;

    // Alternate the two so that neither profits from a warmer service.
    for (int round = 1; round <= 2; ++round) {
        QTemporaryDir floorDir;
        QTemporaryDir syncDir;
        auto floorData = signIn(floorDir.path(), service);
        const double floor = floorMs(*floorData);
        auto syncData = signIn(syncDir.path(), service);
        const double full = synchronizeMs(*syncData);
        out << "round " << round << ": Synchronize " << qRound(full) << " ms, floor " << qRound(floor)
            << " ms, ratio " << QString::number(full / floor, 'f', 2) << " (goal: at most 2.00)" << Qt::endl;
    }
    return 0;
}
