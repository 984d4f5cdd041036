/*
 * Builds a small demo data set in the database: three users, mutual relations between every pair,
 * six tasks and one recurrence. seedTasks adds bulk tasks for one existing user, spread over his
 * mutual co-workers. Both functions take the write lock before their first read and commit only at
 * the end, so an exception or early return leaves nothing committed. Task rows go straight into
 * TASKS through SQL, with user stamps updated by Stamps.
 */
#include "operations/DemoWorld.h"

#include "domain/Accounts.h"
#include "operations/Recurrences.h"
#include "requests/PacketBuilder.h"
#include "requests/Stamps.h"
#include "util/Errors.h"

namespace {

// Plain Latin-1 literals; seed converts each field to QString before passing it to
// Accounts::createUser.
struct DemoUser
{
    const char* email;
    const char* password;
    const char* first;
    const char* last;
};

// The order matters: seed reads the created ids as ids[0], ids[1], ids[2] and names them ana,
// bruno and carla in that order.
const DemoUser Users[] = {
    {"ana@demo.plomo", "ana-demo-1", "Ana", "Alvarez"},
    {"bruno@demo.plomo", "bruno-demo-2", "Bruno", "Becker"},
    {"carla@demo.plomo", "carla-demo-3", "Carla", "Castro"},
};

// A relation row is one-way (owner to coworker), so two rows are inserted, one per direction, both
// with STATUS 1 and the same stamp; seedTasks later finds co-workers only where both directions
// have STATUS 1.
void befriend(SqlConnection& db, qint64 a, qint64 b, const QString& stamp)
{
    for (const auto& [owner, coworker] : {std::pair{a, b}, std::pair{b, a}}) {
        db.execute(
            QStringLiteral("INSERT INTO RELATIONS (OWNERID, COWORKERID, STATUS, STAMP) VALUES (?, ?, 1, ?)"),
            {owner, coworker, stamp});
    }
}

// Each task draws its own stamp. The creation date is one day before now, the due date is now plus
// dueInDays (negative means already past), and the time estimate is fixed at 2 hours 30 minutes.
void addTask(SqlConnection& db, const QDateTime& now, qint64 initiator, qint64 performer, int status,
             qint64 turn, const QString& title, int dueInDays, bool performerRead)
{
    const QString stamp = Stamps::next(db, now);
    db.execute(
        QStringLiteral("INSERT INTO TASKS (DTSTAMP, INITIATORID, PERFORMERID, ACTIONBELONGSTO, TASKSTATUS, "
                       "TITLE, BODY, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND, CREATIONDT, MODIFIEDBY, LANGID, "
                       "INITIATORREAD, PERFORMERREAD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2, 30, ?, ?, 1, 1, ?)"),
        {stamp, initiator, performer, turn, status, title, QStringLiteral("A demo task: %1.").arg(title),
         storedDateText(now.addDays(dueInDays)), storedDateText(now.addDays(-1)), initiator,
         performerRead || initiator == performer ? 1 : 0});
    // Both parties get the task's stamp; for a task to oneself the same user is touched twice.
    Stamps::touchUser(db, initiator, stamp);
    Stamps::touchUser(db, performer, stamp);
}

} // namespace

namespace DemoWorld {

// Precondition is an empty USERS table; otherwise the empty list comes back and nothing is
// written.
QStringList seed(SqlConnection& db, const QDateTime& now)
{
    Transaction transaction(db);
    db.beginWrite(); // it writes for sure: queue before reading, so the reads cannot go stale
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM USERS")).toLongLong() > 0)
        return {};
    QList<qint64> ids;
    QStringList signIns;
    for (const DemoUser& user : Users) {
        ids.append(Accounts::createUser(db,
                                        {QString::fromLatin1(user.email), QString::fromLatin1(user.password),
                                         QString::fromLatin1(user.first), QString::fromLatin1(user.last)},
                                        now));
        // One sign-in line per user, e-mail and password separated by a single space, in the same
        // order as Users.
        signIns.append(QStringLiteral("%1 %2").arg(QLatin1String(user.email), QLatin1String(user.password)));
    }
    // One stamp is shared by all three relation pairs and by the touch of every user that follows.
    const QString stamp = Stamps::next(db, now);
    befriend(db, ids[0], ids[1], stamp);
    befriend(db, ids[0], ids[2], stamp);
    befriend(db, ids[1], ids[2], stamp);
    for (qint64 id : ids)
        Stamps::touchUser(db, id, stamp);

    const qint64 ana = ids[0], bruno = ids[1], carla = ids[2];
    // Due offsets give a spread: 3 days ahead, yesterday, tomorrow, 2 days, 10 days and today; the
    // fifth task is from ana to herself.
    addTask(db, now, ana, bruno, 10, bruno, QStringLiteral("Prepare the quarterly report"), 3, false);
    addTask(db, now, ana, carla, 30, carla, QStringLiteral("Call the supplier"), -1, true);
    addTask(db, now, bruno, ana, 50, bruno, QStringLiteral("Review the contract"), 1, true);
    addTask(db, now, carla, ana, 40, carla, QStringLiteral("Plan the team meeting"), 2, true);
    addTask(db, now, ana, ana, 30, ana, QStringLiteral("Renew my passport"), 10, true);
    addTask(db, now, carla, bruno, 60, bruno, QStringLiteral("Fix the invoice totals"), 0, false);
    Recurrences::addDemoRecurrence(db, ana, bruno, now);
    transaction.commit();
    return signIns;
}

// Throws EPlomoError before writing anything when the e-mail has no user. Returns count unchanged;
// with count 0 only the stamp and user touches are written.
int seedTasks(SqlConnection& db, const QString& email, int count, const QDateTime& now, int notesPerTask)
{
    Transaction transaction(db);
    db.beginWrite();
    const std::optional<qint64> user = Accounts::userIdOfEmail(db, email);
    if (!user)
        throw EPlomoError(QStringLiteral("There is no user %1").arg(email));
    // The user himself is the first entry, so every task at index i with i % size == 0 goes to
    // himself.
    QList<qint64> coworkers{*user};
    // Only mutual relations qualify: the row from the user and the reverse row must both have
    // STATUS 1, and the self-relation is excluded.
    auto rows =
        db.query(QStringLiteral("SELECT R.COWORKERID FROM RELATIONS R JOIN RELATIONS B ON B.OWNERID = "
                                "R.COWORKERID AND B.COWORKERID = R.OWNERID WHERE R.OWNERID = ? AND "
                                "R.COWORKERID <> R.OWNERID AND R.STATUS = 1 AND B.STATUS = 1"),
                 {*user});
    while (rows->next())
        coworkers.append(rows->integer(QStringLiteral("COWORKERID")));
    // Releases the result set before the loop of inserts starts.
    rows.reset();

    const QString stamp = Stamps::next(db, now);
    const QString body = QStringLiteral("Seeded task number %1, with a body long enough to weigh like a real "
                                        "one: what to do, for whom, and by when it is wanted.");
    // Example with two co-workers (size 3): i=0 to himself, i=1 and i=2 from the user to each
    // co-worker, i=3 to himself again, i=4 and i=5 from each co-worker to the user, then the
    // pattern repeats. Due dates cycle from 1 to 30 days ahead.
    for (int i = 0; i < count; ++i) {
        const qint64 other = coworkers.at(i % coworkers.size());
        const bool outgoing = (i / coworkers.size()) % 2 == 0;
        const qint64 initiator = outgoing ? *user : other;
        const qint64 performer = outgoing ? other : *user;
        const bool toOneself = initiator == performer;
        db.execute(
            QStringLiteral(
                "INSERT INTO TASKS (DTSTAMP, INITIATORID, PERFORMERID, ACTIONBELONGSTO, TASKSTATUS, TITLE, "
                "BODY, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND, CREATIONDT, MODIFIEDBY, LANGID, INITIATORREAD, "
                "PERFORMERREAD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 0, ?, ?, 1, 1, ?)"),
            {stamp, initiator, performer, performer, toOneself ? 30 : 10,
             QStringLiteral("Seeded task %1").arg(i + 1), body.arg(i + 1),
             storedDateText(now.addDays(1 + i % 30)), storedDateText(now), initiator, toOneself ? 1 : 0});
        // The new task's id, read right after its insert, so the notes attach to this task.
        const qint64 taskId = db.lastInsertId();
        for (int n = 0; n < notesPerTask; ++n)
            db.execute(QStringLiteral("INSERT INTO TASKNOTES (TASKID, USERID, DTSTAMP, NOTEDATE, TASKNOTE) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {taskId, initiator, stamp, storedDateText(now),
                        QStringLiteral("Note %1 on seeded task %2: a line or two, as people write them.")
                            .arg(n + 1)
                            .arg(i + 1)});
    }
    // Every co-worker is touched, even one who got no task because count was smaller than the
    // list.
    for (qint64 id : coworkers)
        Stamps::touchUser(db, id, stamp);
    transaction.commit();
    return count;
}

} // namespace DemoWorld
