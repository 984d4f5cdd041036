/*
 * Members are built in declaration order, so the folder exists before the database opens in it and
 * the database exists before the query pool takes its pointer. insertTask fills the remaining
 * columns with fixed values, so a test sets only the fields it checks.
 */
#pragma once

#include "store/LocalDatabase.h"
#include "store/TADOQueryPool.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A fresh local database in a temporary folder with helpers to write and read TASKS rows.
struct TaskTable
{
    QTemporaryDir dir;
    std::unique_ptr<LocalDatabase> db = std::make_unique<LocalDatabase>(dir.path());
    TADOQueryPool queries{db.get()};

    int insertTask(int owner, int taskId, int initiator, int performer, int status, int read, int turn = -1,
                   int changed = 0)
    {
        PooledQuery insert =
            queries.AcquireQuery(QStringLiteral("INSERT INTO TASKS (OWNERID, TASKID, INITIATORID, "
                                                "PERFORMERID, TASKSTATUS, READED, ACTIONBELONGSTO, "
                                                "CHANGED, MODIFIEDBY, DTSTAMP, DUEDATE, HOURSTOSPEND, "
                                                "MINUTESTOSPEND) VALUES (:O, :T, :I, :P, :S, :R, "
                                                ":A, :C, 0, '20240101000000', 45000, 1, 2)"));
        insert->bind(u"O", owner).bind(u"T", taskId).bind(u"I", initiator).bind(u"P", performer);
        insert->bind(u"S", status)
            .bind(u"R", read)
            .bind(u"A", turn < 0 ? performer : turn)
            .bind(u"C", changed);
        insert->execute();
        // The new row's id is what column() later looks up as LOCALTASKID.
        return int(db->lastInsertId());
    }

    QVariant column(int localTaskId, const char* name)
    {
        PooledQuery row = queries.AcquireQuery(
            QStringLiteral("SELECT %1 FROM TASKS WHERE LOCALTASKID = :ID").arg(QLatin1String(name)));
        row->bind(u"ID", localTaskId);
        return row->next() ? row->value(0) : QVariant();
    }

    int count(const QString& sql)
    {
        PooledQuery row = queries.AcquireQuery(sql);
        // -1 means the query returned no row at all, which is not the same as a COUNT of 0.
        return row->next() ? int(row->integer(0)) : -1;
    }
};
