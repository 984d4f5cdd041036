/*
 * Sets up a signed-in session over a temporary database and settings folder, with helpers that
 * write rows straight into the tables: users' initials, tasks as received, and notes, plus a read
 * of a task's status. Both temporary folders, and the data built over them, belong to the fixture
 * and go away with it. Due dates are day counts taken from the fixed clock, so now() plus an
 * offset gives the same value on every run.
 */
#pragma once

#include "session/Clock.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "store/LocalDatabase.h"
#include "store/TADOQueryPool.h"
#include "tasks/TaskCreation.h"
#include "util/DayCount.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A signed-in user (Me) over a fresh local database, with a clock standing still at noon of
// 10 March 2024 and a GmtDelta of 0 unless a test sets one. Tasks arrive as the exchange
// writes them; own new tasks go through CreateLocalTask.
struct TaskListFixture
{
    // Me is the signed-in user and the owner of every row the helpers write, unless arrive is
    // given another owner.
    static constexpr int Me = 7;
    static constexpr int Bruno = 8;
    static constexpr int Carla = 9;

    // Settings are kept under this folder through PLOMO_SETTINGS_ROOT, which is set before data is
    // built.
    QTemporaryDir settingsRoot;
    QTemporaryDir dataDir;
    // This one clock object is handed to TdtmAppData and to CreateLocalTask, so every part reads
    // the same now.
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC), 0);
    // data is built in the constructor body, after the settings variable has been set.
    std::unique_ptr<TdtmAppData> data;

    TaskListFixture()
    {
        qputenv("PLOMO_SETTINGS_ROOT", settingsRoot.path().toUtf8());
        data = std::make_unique<TdtmAppData>(dataDir.path(), clock);
        data->session().Profile.userId = Me;
        data->session().Profile.firstName = QStringLiteral("Ana");
        data->session().Profile.lastName = QStringLiteral("Alba");
        data->session().GmtDelta = 0;
        data->settings().SetUserId(Me);
        addInitials(Me, QStringLiteral("AA"));
        addInitials(Bruno, QStringLiteral("BB"));
        // Carla's initials are stored in lower case, unlike the other two.
        addInitials(Carla, QStringLiteral("cc"));
    }

    // Returns now as a day count, so adding 1.5 means a day and a half later.
    double now() const { return DayCount::fromDateTime(clock->now()); }

    void addInitials(int userId, const QString& initials)
    {
        PooledQuery insert = data->queries().AcquireQuery(QStringLiteral(
            "INSERT INTO USERLIST (OWNERUSERID, USERID, INITIALS) VALUES (:OWNER, :USERID, :INITIALS)"));
        insert->bind(u"OWNER", Me).bind(u"USERID", userId).bind(u"INITIALS", initials).execute();
    }

    // A task as the exchange stores it; due is relative to now, in days. Returns LOCALTASKID.
    int arrive(int taskId, int status, int initiator, int performer, int turn, bool read, double dueInDays,
               const QString& title, int owner = Me, const QString& body = QString())
    {
        // Every arrival gets the same fixed values: CHANGED 0, the initiator as MODIFIEDBY, one
        // fixed stamp, and 1 hour 0 minutes to spend.
        PooledQuery insert = data->queries().AcquireQuery(
            QStringLiteral("INSERT INTO TASKS (OWNERID, TASKID, INITIATORID, PERFORMERID, ACTIONBELONGSTO, "
                           "TASKSTATUS, READED, "
                           "CHANGED, MODIFIEDBY, DTSTAMP, TITLE, BODY, DUEDATE, HOURSTOSPEND, "
                           "MINUTESTOSPEND) VALUES (:O, :T, :I, "
                           ":P, :A, :S, :R, 0, :I, '20240101000000', :TITLE, :BODY, :DUE, 1, 0)"));
        insert->bind(u"O", owner).bind(u"T", taskId).bind(u"I", initiator).bind(u"P", performer);
        insert->bind(u"A", turn).bind(u"S", status).bind(u"R", read ? 1 : 0);
        // The due date is stored as a day count; for example, -1 gives noon of 9 March 2024.
        insert->bind(u"TITLE", title).bind(u"BODY", body).bind(u"DUE", now() + dueInDays);
        insert->execute();
        // lastInsertId gives the LOCALTASKID the database assigned to the new row.
        return int(data->database().lastInsertId());
    }

    // A new task of mine for the performer, not yet on the service.
    int create(int performer, const QString& title, double dueInDays)
    {
        NewTaskValues values;
        values.performerId = performer;
        values.title = title;
        // The title also serves as the body.
        values.body = title;
        values.dueLocal = now() + dueInDays;
        return CreateLocalTask(data->queries(), data->session(), *clock, 1, values);
    }

    void addNote(int taskId, const QString& text)
    {
        PooledQuery insert = data->queries().AcquireQuery(QStringLiteral(
            "INSERT INTO TASKNOTES (OWNERID, TASKID, USERID, TASKNOTE) VALUES (:O, :T, :U, :N)"));
        insert->bind(u"O", Me).bind(u"T", taskId).bind(u"U", Me).bind(u"N", text).execute();
    }

    int status(int localTaskId)
    {
        PooledQuery query = data->queries().AcquireQuery(
            QStringLiteral("SELECT TASKSTATUS FROM TASKS WHERE LOCALTASKID = :ID"));
        query->bind(u"ID", localTaskId);
        // Returns -1 when no task has that local id.
        return query->next() ? int(query->integer(0)) : -1;
    }
};
