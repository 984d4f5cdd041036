/*
 * Downloads co-worker relation changes from the service and merges them into the local USERLIST
 * table. DownloadRelationChanges posts the request and hands the answer to StoreRelationChanges.
 * That method inserts or updates one row per answer row inside one transaction, then acknowledges
 * with "resetusershowns". The callback that rebuilds the list runs only after that. A failed
 * download stops before any local write, acknowledgement or callback.
 */
#include "coworkers/RelationExchange.h"

#include "protocol/AnswerColumns.h"
#include "protocol/DataPacket.h"
#include "protocol/PacketColumns.h"
#include "session/ExchangeContext.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"

RelationExchange::RelationExchange(ExchangeContext& context, std::function<void()> reloadAndNotify)
    : m_ctx(context), m_reloadAndNotify(std::move(reloadAndNotify))
{
}

void RelationExchange::DownloadRelationChanges()
{
    DataPacket rows;
    m_ctx.BeginDownload();
    if (!m_ctx.PostRows("getcoworkerlistchanges", rows))
        return;
    StoreRelationChanges(rows);
    if (m_reloadAndNotify)
        m_reloadAndNotify();
}

void RelationExchange::StoreRelationChanges(const DataPacket& rows)
{
    if (!rows.isEmpty())
        m_ctx.ShowProgress("stMSG_DOWNLOADINGCOWORKERS");
    using namespace AnswerColumns::CoworkerChanges;
    // Cells are read through the fixed column table: by index c in the binding loop and by named
    // constants such as CoworkerId.
    const PacketColumns<Count> col(rows, columns);
    SqlTransaction transaction(*m_ctx.queries.connection());
    {
        PooledQuery find = m_ctx.queries.AcquireQuery(QStringLiteral(
            "SELECT OWNERUSERID FROM USERLIST WHERE OWNERUSERID = :OWNERUSERID AND USERID = :USERID"));
        PooledQuery insert = m_ctx.queries.AcquireQuery(QStringLiteral(
            "INSERT INTO USERLIST (OWNERUSERID, USERID, FIRSTNAME, LASTNAME, INITIALS, EMAIL, TIMEZONEID, "
            "OWNSTATUS, "
            "HISSTATUS, COWORKERTS, SHOW, LASTSTATUSID) VALUES (:USERID, :COWORKERID, :FIRSTNAME, :LASTNAME, "
            ":INITIALS, :EMAIL, :TIMEZONEID, :OWNSTATUS, :HISSTATUS, :COWORKERTS, :SHOW, :LASTSTATUSID)"));
        PooledQuery update = m_ctx.queries.AcquireQuery(QStringLiteral(
            "UPDATE USERLIST SET FIRSTNAME = :FIRSTNAME, LASTNAME = :LASTNAME, LASTSTATUSID = :LASTSTATUSID, "
            "INITIALS = :INITIALS, EMAIL = :EMAIL, TIMEZONEID = :TIMEZONEID, SHOW = :SHOW, OWNSTATUS = "
            ":OWNSTATUS, "
            "HISSTATUS = :HISSTATUS, COWORKERTS = :COWORKERTS WHERE OWNERUSERID = :USERID AND USERID = "
            ":COWORKERID"));
        for (int r = 0; r < rows.rowCount(); ++r) {
            // The owner is always the signed-in user, whatever the answer's USERID says.
            find->bind(u"OWNERUSERID", m_ctx.me()).bind(u"USERID", col.integer(r, CoworkerId));
            const bool exists = find->next();
            // The lookup is reset after stepping so it can be rebound for the next row.
            find->reset();
            // Both statements use :USERID for the owner and :COWORKERID for the co-worker, so the
            // same bindings fit either one.
            SqlStatement& write = exists ? *update : *insert;
            for (size_t c = 0; c < columns.size(); ++c)
                write.bind(QString::fromLatin1(columns[c].name), col.cell(r, c));
            // Every answer column was bound by its own name just above. USERID is then rebound to
            // the signed-in user and SHOW to a bool, replacing the answer's values.
            write.bind(u"USERID", m_ctx.me()).bind(u"SHOW", col.cell(r, Show).toBool());
            write.execute();
            write.reset();
        }
    }
    transaction.commit();
    // The acknowledgement is posted even when the answer had no rows, and its result is ignored.
    m_ctx.BeginUserRequest();
    DataPacket ignored;
    m_ctx.PostRows("resetusershowns", ignored);
}
