#include "session/RefusedRows.h"

#include "settings/uRegistryInfo.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "util/DayCount.h"

#include <array>

namespace {

struct KindInfo
{
    RowKind kind;
    const char* name;
    const char* table;
    const char* localId;
    // The row's task title; X is the row's table.
    const char* titleSql;
    // The column the user may edit before sending again; empty when there is none.
    const char* editableColumn;
};

constexpr const char* TitleByTaskId =
    "(SELECT T.TITLE FROM TASKS T WHERE T.OWNERID = X.OWNERID AND T.TASKID = X.TASKID)";

constexpr std::array<KindInfo, 8> Kinds{{
    {RowKind::NewTask, "newtask", "TASKS", "LOCALTASKID", "X.TITLE", "TITLE"},
    {RowKind::TaskChange, "taskchange", "TASKS", "LOCALTASKID", "X.TITLE", "RESULTVALUE"},
    {RowKind::Kill, "kill", "TASKS", "LOCALTASKID", "X.TITLE", ""},
    {RowKind::Note, "note", "TASKNOTES", "LOCALNOTEID", TitleByTaskId, "TASKNOTE"},
    {RowKind::Proposal, "proposal", "TASKPROPOSALS", "LOCALPROPOSALID", TitleByTaskId, ""},
    {RowKind::Attachment, "attachment", "TASKATTACHMENTS", "LOCALATTACHMENTID",
     "IFNULL((SELECT T.TITLE FROM TASKS T WHERE T.LOCALTASKID = X.LOCALTASKID), '') || ': ' || "
     "X.ORIGINALFILENAME",
     ""},
    {RowKind::NewRecurrence, "newrecurrence", "TASKRECURRENCES", "LOCALRECID", "X.TITLE", ""},
    {RowKind::RecurrenceChange, "recurrencechange", "TASKRECURRENCES", "LOCALRECID", "X.TITLE", ""},
}};

const KindInfo& infoOf(RowKind kind)
{
    for (const KindInfo& info : Kinds)
        if (info.kind == kind)
            return info;
    Q_UNREACHABLE();
}

const KindInfo* infoOf(const QString& name)
{
    for (const KindInfo& info : Kinds)
        if (name == QLatin1String(info.name))
            return &info;
    return nullptr;
}

// What discarding means for each kind: an unsent row goes; a changed one is marked unchanged and
// loses its stamp, so that the download after a full reset brings the service's version.
const char* discardSql(RowKind kind)
{
    switch (kind) {
    case RowKind::NewTask:
        return "DELETE FROM TASKS WHERE OWNERID = :OWNERID AND LOCALTASKID = :ID AND TASKID = 0";
    case RowKind::TaskChange:
    case RowKind::Kill:
        return "UPDATE TASKS SET CHANGED = 0, DTSTAMP = '' WHERE OWNERID = :OWNERID AND LOCALTASKID = :ID";
    case RowKind::Note:
        return "DELETE FROM TASKNOTES WHERE OWNERID = :OWNERID AND LOCALNOTEID = :ID AND NOTEID = 0";
    case RowKind::Proposal:
        return "DELETE FROM TASKPROPOSALS WHERE OWNERID = :OWNERID AND LOCALPROPOSALID = :ID AND PROPOSALID "
               "= 0";
    case RowKind::Attachment:
        return "DELETE FROM TASKATTACHMENTS WHERE OWNERID = :OWNERID AND LOCALATTACHMENTID = :ID AND "
               "ATTACHMENTID = 0";
    case RowKind::NewRecurrence:
        return "DELETE FROM TASKRECURRENCES WHERE OWNERID = :OWNERID AND LOCALRECID = :ID AND RECID = 0";
    case RowKind::RecurrenceChange:
        return "UPDATE TASKRECURRENCES SET MODIFIED = 0, DTSTAMP = '' WHERE OWNERID = :OWNERID AND "
               "LOCALRECID = :ID";
    }
    Q_UNREACHABLE();
}

bool takesServiceVersion(RowKind kind)
{
    return kind == RowKind::TaskChange || kind == RowKind::Kill || kind == RowKind::RecurrenceChange;
}

} // namespace

RefusedRows::RefusedRows(TADOQueryPool& queries, TRegistryInfo& settings, int ownerId)
    : m_queries(queries), m_settings(settings), m_owner(ownerId)
{
}

QString RefusedRows::kindName(RowKind kind)
{
    return QString::fromLatin1(infoOf(kind).name);
}

QString RefusedRows::notRefused(RowKind kind, const QString& localIdColumn)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM REFUSEDROWS R WHERE R.OWNERID = :OWNERID AND "
                          "R.ROWKIND = '%1' AND R.LOCALID = %2)")
        .arg(kindName(kind), localIdColumn);
}

void RefusedRows::refuse(RowKind kind, qint64 localId, int httpStatus, const QString& reason)
{
    PooledQuery insert = m_queries.AcquireQuery(QStringLiteral(
        "INSERT OR REPLACE INTO REFUSEDROWS (OWNERID, ROWKIND, LOCALID, HTTPSTATUS, REASON, REFUSEDAT) "
        "VALUES (:OWNERID, :ROWKIND, :LOCALID, :HTTPSTATUS, :REASON, :REFUSEDAT)"));
    insert->bind(u"OWNERID", m_owner).bind(u"ROWKIND", kindName(kind)).bind(u"LOCALID", localId);
    insert->bind(u"HTTPSTATUS", httpStatus).bind(u"REASON", reason.trimmed());
    insert->bind(u"REFUSEDAT", QDateTime::currentDateTime()).execute();
}

int RefusedRows::count()
{
    PooledQuery select =
        m_queries.AcquireQuery(QStringLiteral("SELECT COUNT(*) FROM REFUSEDROWS WHERE OWNERID = :OWNERID"));
    select->bind(u"OWNERID", m_owner);
    return select->next() ? int(select->integer(0)) : 0;
}

QList<RefusedRows::Refusal> RefusedRows::list()
{
    QList<Refusal> result;
    {
        PooledQuery select = m_queries.AcquireQuery(
            QStringLiteral("SELECT ROWKIND, LOCALID, HTTPSTATUS, REASON, REFUSEDAT FROM REFUSEDROWS WHERE "
                           "OWNERID = :OWNERID ORDER BY REFUSEDAT, ROWKIND, LOCALID"));
        select->bind(u"OWNERID", m_owner);
        while (select->next()) {
            const KindInfo* info = infoOf(select->text(0));
            if (!info)
                continue;
            result.append({info->kind, select->integer(1), int(select->integer(2)), select->text(3),
                           DayCount::toDateTime(select->number(4)), QString(), std::nullopt});
        }
    }
    for (Refusal& refusal : result) {
        const KindInfo& info = infoOf(refusal.kind);
        const bool editable = *info.editableColumn != '\0';
        PooledQuery row = m_queries.AcquireQuery(
            QStringLiteral("SELECT %1, %2 FROM %3 X WHERE X.OWNERID = :OWNERID AND X.%4 = :ID")
                .arg(QLatin1String(info.titleSql),
                     editable ? QStringLiteral("X.") + QLatin1String(info.editableColumn)
                              : QStringLiteral("NULL"),
                     QLatin1String(info.table), QLatin1String(info.localId)));
        row->bind(u"OWNERID", m_owner).bind(u"ID", refusal.localId);
        if (!row->next())
            continue;
        refusal.taskTitle = row->text(0);
        if (editable)
            refusal.editableText = row->text(1);
    }
    return result;
}

void RefusedRows::discard(RowKind kind, qint64 localId)
{
    SqlTransaction transaction(*m_queries.connection());
    {
        PooledQuery change = m_queries.AcquireQuery(QString::fromLatin1(discardSql(kind)));
        change->bind(u"OWNERID", m_owner).bind(u"ID", localId).execute();
        if (kind == RowKind::NewTask) {
            PooledQuery files = m_queries.AcquireQuery(QStringLiteral(
                "DELETE FROM TASKATTACHMENTS WHERE OWNERID = :OWNERID AND LOCALTASKID = :ID AND "
                "ATTACHMENTID = 0"));
            files->bind(u"OWNERID", m_owner).bind(u"ID", localId).execute();
        }
    }
    forget(kind, localId);
    transaction.commit();
    // Everything is asked again, so the service's version of the row comes down at the next cycle.
    if (takesServiceVersion(kind))
        m_settings.SetLastSynchro(QStringLiteral("00000000000000"));
}

void RefusedRows::sendAgain(RowKind kind, qint64 localId, const std::optional<QString>& editedText)
{
    const KindInfo& info = infoOf(kind);
    SqlTransaction transaction(*m_queries.connection());
    if (editedText && *info.editableColumn != '\0') {
        PooledQuery edit = m_queries.AcquireQuery(
            QStringLiteral("UPDATE %1 SET %2 = :TEXT WHERE OWNERID = :OWNERID AND %3 = :ID")
                .arg(QLatin1String(info.table), QLatin1String(info.editableColumn),
                     QLatin1String(info.localId)));
        edit->bind(u"TEXT", *editedText).bind(u"OWNERID", m_owner).bind(u"ID", localId).execute();
    }
    forget(kind, localId);
    transaction.commit();
}

void RefusedRows::forget(RowKind kind, qint64 localId)
{
    PooledQuery remove = m_queries.AcquireQuery(QStringLiteral(
        "DELETE FROM REFUSEDROWS WHERE OWNERID = :OWNERID AND ROWKIND = :ROWKIND AND LOCALID = :LOCALID"));
    remove->bind(u"OWNERID", m_owner).bind(u"ROWKIND", kindName(kind)).bind(u"LOCALID", localId).execute();
}
