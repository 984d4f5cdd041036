/*
 * Keeps a write transaction open from construction until commit() or rollback(); m_open tells the
 * destructor whether anything is left to undo. An outermost instance uses BEGIN IMMEDIATE and
 * COMMIT or ROLLBACK, a nested one a numbered savepoint.
 */
#include "store/SqlTransaction.h"

#include "store/EDatabaseError.h"
#include "store/LocalDatabase.h"
#include "store/StoreLog.h"

namespace {

// Shared by all instances, so nested savepoints get distinct names SP1, SP2 and so on.
int nextSavepoint = 0;

} // namespace

SqlTransaction::SqlTransaction(LocalDatabase& db) : m_db(db)
{
    if (m_db.inTransaction()) {
        m_savepoint = QStringLiteral("SP%1").arg(++nextSavepoint);
        m_db.exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else {
        // IMMEDIATE takes the write lock now, so two processes cannot deadlock upgrading read locks.
        m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
}

SqlTransaction::~SqlTransaction()
{
    if (!m_open)
        return;
    try {
        // A destructor must not throw, least of all while an exception unwinds, so a failed
        // rollback is only logged.
        rollback();
    } catch (const EDatabaseError& e) {
        qCWarning(lcStore) << "Rollback failed:" << e.message();
    }
}

void SqlTransaction::commit()
{
    if (!m_open)
        throw EDatabaseError(QStringLiteral("The transaction has already ended."));
    m_db.exec(m_savepoint.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_savepoint);
    m_open = false;
}

void SqlTransaction::rollback()
{
    if (!m_open)
        return;
    // Marked ended before the SQL runs, so a rollback that throws is not tried again by the
    // destructor.
    m_open = false;
    if (m_savepoint.isEmpty()) {
        // An error may already have rolled the whole transaction back.
        if (m_db.inTransaction())
            m_db.exec(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO undoes the work but leaves the savepoint open; RELEASE then removes it.
        m_db.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint + QStringLiteral("; RELEASE ") + m_savepoint);
    }
}
