#include "sync/AttachmentExchange.h"

#include "net/ServiceRequests.h"
#include "protocol/DataPacket.h"
#include "protocol/Operations.h"
#include "protocol/PacketColumns.h"
#include "session/ExchangeContext.h"
#include "session/Session.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "sync/AttachmentTransfer.h"
#include "sync/SyncLog.h"
#include "util/DayCount.h"

#include <QHash>
#include <QSet>

AttachmentExchange::AttachmentExchange(ExchangeContext& context) : m_ctx(context) {}

void AttachmentExchange::SendNewAttachments(int localTaskId, int taskId, const QString& taskStamp)
{
    struct Attachment
    {
        qint64 localId, userId, size;
        QString folder, name;
        double modified;
    };
    QList<Attachment> unsent;
    {
        PooledQuery select = m_ctx.queries.AcquireQuery(QStringLiteral(
            "SELECT LOCALATTACHMENTID, USERID, FILESIZE, LOCALPATH, ORIGINALFILENAME, LASTMODIFIED "
            "FROM TASKATTACHMENTS WHERE OWNERID = :OWNERID AND LOCALTASKID = :LOCALTASKID AND ATTACHMENTID = "
            "0 "
            "ORDER BY LOCALATTACHMENTID"));
        select->bind(u"OWNERID", m_ctx.me()).bind(u"LOCALTASKID", localTaskId);
        while (select->next())
            unsent.append({select->integer(0), select->integer(1), select->integer(2), select->text(3),
                           select->text(4), select->number(5)});
    }
    for (const Attachment& file : unsent) {
        QString fullPath = file.folder;
        if (!fullPath.isEmpty() && !fullPath.endsWith(QLatin1Char('/')))
            fullPath += QLatin1Char('/');
        fullPath += file.name;

        FormFieldList& fields = m_ctx.requests.FormFields();
        fields.clear();
        fields.add(QStringLiteral("TASKID"), taskId);
        fields.add(QStringLiteral("DTSTAMP"), taskStamp);
        fields.add(QStringLiteral("USERID"), file.userId);
        fields.add(QStringLiteral("ORIGINALFILENAME"), file.name);
        fields.add(QStringLiteral("FILESIZE"), file.size);
        fields.add(QStringLiteral("LASTMODIFIED"),
                   Operations::serverDateText(DayCount::toDateTime(file.modified)));
        DataPacket answer;
        try {
            if (!m_ctx.PostRows("savenewattachment", answer) || answer.isEmpty())
                continue;
        } catch (const EPlomoError& error) {
            qCWarning(lcSync) << "attachment" << file.localId << "not registered:" << error.message();
            continue;
        }
        const int attachmentId = int(answer.integer(0, u"ATTACHMENTID"));
        m_ctx.TakeAttachmentSpace(answer);
        m_ctx.ShowProgress("stMSG_UPDATINGFILE");
        if (m_transfer)
            m_transfer->Upload(m_ctx.session.BaseUrl, fullPath, file.size, attachmentId);
        PooledQuery update = m_ctx.queries.AcquireQuery(QStringLiteral(
            "UPDATE TASKATTACHMENTS SET ATTACHMENTID = :ATTACHMENTID, DTSTAMP = :DTSTAMP, TASKID = :TASKID "
            "WHERE LOCALATTACHMENTID = :LOCALATTACHMENTID"));
        update->bind(u"ATTACHMENTID", attachmentId).bind(u"DTSTAMP", taskStamp).bind(u"TASKID", taskId);
        update->bind(u"LOCALATTACHMENTID", file.localId).execute();
    }
}

void AttachmentExchange::ReceiveAttachmentList()
{
    DataPacket rows;
    m_ctx.BeginDownload();
    if (!m_ctx.PostRows("getnewtaskattachments", rows) || rows.isEmpty())
        return;
    m_ctx.ShowProgress("stMSG_DOWNLOADINGCHANGES");
    const int me = m_ctx.me();
    QHash<qint64, qint64> localTaskIds;
    QSet<qint64> known;
    {
        PooledQuery tasks = m_ctx.queries.AcquireQuery(
            QStringLiteral("SELECT TASKID, LOCALTASKID FROM TASKS WHERE OWNERID = :OWNERID AND TASKID <> 0"));
        tasks->bind(u"OWNERID", me);
        while (tasks->next())
            localTaskIds.insert(tasks->integer(0), tasks->integer(1));
        PooledQuery attachments = m_ctx.queries.AcquireQuery(QStringLiteral(
            "SELECT ATTACHMENTID FROM TASKATTACHMENTS WHERE OWNERID = :OWNERID AND ATTACHMENTID <> 0"));
        attachments->bind(u"OWNERID", me);
        while (attachments->next())
            known.insert(attachments->integer(0));
    }
    enum Column : size_t { TaskId, AttachmentId, Stamp, UserId, Name, Size, Modified, Available };
    const PacketColumns<8> col(rows, {"TASKID", "ATTACHMENTID", "DTSTAMP", "USERID", "ORIGINALFILENAME",
                                      "FILESIZE", "LASTMODIFIED", "AVAILABLE"});
    SqlTransaction transaction(*m_ctx.queries.connection());
    {
        PooledQuery insert = m_ctx.queries.AcquireQuery(QStringLiteral(
            "INSERT INTO TASKATTACHMENTS (OWNERID, ATTACHMENTID, DTSTAMP, TASKID, LOCALTASKID, USERID, "
            "ORIGINALFILENAME, LOCALFILENAME, LOCALPATH, FILESIZE, LASTMODIFIED, AVAILABLE) VALUES "
            "(:OWNERID, "
            ":ATTACHMENTID, :DTSTAMP, :TASKID, :LOCALTASKID, :USERID, :ORIGINALFILENAME, '', '', :FILESIZE, "
            ":LASTMODIFIED, :AVAILABLE)"));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const qint64 attachmentId = col.integer(r, AttachmentId);
            if (known.contains(attachmentId))
                continue;
            const qint64 taskId = col.integer(r, TaskId);
            insert->bind(u"OWNERID", me)
                .bind(u"ATTACHMENTID", attachmentId)
                .bind(u"DTSTAMP", col.text(r, Stamp));
            insert->bind(u"TASKID", taskId).bind(u"LOCALTASKID", localTaskIds.value(taskId, 0));
            insert->bind(u"USERID", col.cell(r, UserId)).bind(u"ORIGINALFILENAME", col.text(r, Name));
            insert->bind(u"FILESIZE", col.cell(r, Size)).bind(u"LASTMODIFIED", col.cell(r, Modified));
            insert->bind(u"AVAILABLE", col.cell(r, Available));
            insert->execute();
            insert->reset();
            known.insert(attachmentId);
        }
    }
    transaction.commit();
}
