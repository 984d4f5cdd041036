/*
 * Deletes one owner's rows from the local tables. Each public function hands a fixed list of
 * DELETE statements to a single helper. The helper binds the owner id to every statement and runs
 * them in order under one SqlTransaction, committing after the last.
 */
#include "store/LocalDataCleanup.h"

#include "store/EDatabaseError.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"

#include <initializer_list>

namespace {

void deleteInOneTransaction(TADOQueryPool& queries, int ownerId,
                            std::initializer_list<const char*> statements)
{
    // Without a connection no transaction can start, so it fails before any row is deleted.
    if (!queries.connection())
        throw EDatabaseError(QStringLiteral("The connection property is null!"));
    SqlTransaction transaction(*queries.connection());
    for (const char* sql : statements) {
        PooledQuery query = queries.AcquireQuery(QString::fromLatin1(sql));
        query->bind(u"OWNERID", ownerId);
        query->execute();
    }
    // A throwing statement skips this commit, so earlier deletes are not kept.
    transaction.commit();
}

} // namespace

void DeleteLocalData(TADOQueryPool& queries, int ownerId)
{
    deleteInOneTransaction(queries, ownerId,
                           {
                               "DELETE FROM TASKRECURRENCES WHERE OWNERID = :OWNERID",
                               "DELETE FROM TASKATTACHMENTS WHERE OWNERID = :OWNERID",
                               "DELETE FROM TASKNOTES WHERE OWNERID = :OWNERID",
                               "DELETE FROM TASKPROPOSALS WHERE OWNERID = :OWNERID",
                               "DELETE FROM TASKS WHERE OWNERID = :OWNERID",
                               "DELETE FROM USERLIST WHERE OWNERUSERID = :OWNERID",
                           });
}

void RemoveClosedTasks(TADOQueryPool& queries, int ownerId)
{
    // Notes go first, because their subquery finds closed tasks only while those TASKS rows still
    // exist.
    deleteInOneTransaction(
        queries, ownerId,
        {
            "DELETE FROM TASKNOTES WHERE OWNERID = :OWNERID AND TASKID IN "
            "(SELECT TASKID FROM TASKS WHERE OWNERID = :OWNERID AND TASKSTATUS > 80 "
            "AND CHANGED = 0)",
            "DELETE FROM TASKS WHERE OWNERID = :OWNERID AND TASKSTATUS > 80 AND CHANGED = 0",
        });
}
