/*
 * Sends, lists and fetches task attachments through the shared ExchangeContext, which supplies the
 * queries, the request layer and the owner id. Sending reads a task's unsent rows (ATTACHMENTID 0,
 * not refused), hashes each file, registers it with a form post, and then uploads the bytes on a
 * transfer thread that the follower runs. Only after the upload is done does the row get its
 * service ATTACHMENTID, stamp and hash. Downloading one attachment first reads the registered size
 * and SHA-256 so that the thread can check the bytes. The list download inserts a row for each new
 * service id and maps the service TASKID to the local task.
 */
#include "sync/AttachmentExchange.h"

#include "net/ServiceRequests.h"
#include "protocol/AnswerColumns.h"
#include "protocol/DataPacket.h"
#include "protocol/Operations.h"
#include "protocol/PacketColumns.h"
#include "session/ExchangeContext.h"
#include "session/Session.h"
#include "settings/uRegistryInfo.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "sync/ChildRowDownload.h"
#include "sync/SyncLog.h"
#include "sync/TAttachmentDownloadThread.h"
#include "sync/TAttachmentUploadThread.h"
#include "util/DayCount.h"
#include "util/SafeFileName.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

AttachmentExchange::AttachmentExchange(ExchangeContext& context) : m_ctx(context) {}

TransferEndpoint AttachmentExchange::endpoint() const
{
    // An installed endpoint function wins; otherwise only the session's BaseUrl is filled, and the
    // token, proxy and timeouts keep their default-constructed values.
    if (m_endpoint)
        return m_endpoint();
    TransferEndpoint endpoint;
    endpoint.baseUrl = m_ctx.session.BaseUrl;
    return endpoint;
}

QString AttachmentExchange::FileSha256(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData(QIODevice*) streams the file to its end; a failed open or read gives the empty
    // string, which callers take as "cannot read". toHex yields lower-case hex.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

void AttachmentExchange::SendNewAttachments(int localTaskId, int taskId, const QString& taskStamp)
{
    // A snapshot of each row, so the loop below works from plain values rather than from the open
    // select.
    struct Attachment
    {
        qint64 localId, userId, size;
        QString folder, name;
        double modified;
    };
    QList<Attachment> unsent;
    {
        PooledQuery select = m_ctx.queries.AcquireQuery(
            QStringLiteral(
                "SELECT LOCALATTACHMENTID, USERID, FILESIZE, LOCALPATH, ORIGINALFILENAME, LASTMODIFIED "
                "FROM TASKATTACHMENTS WHERE OWNERID = :OWNERID AND LOCALTASKID = :LOCALTASKID AND "
                "ATTACHMENTID = 0 "
                "AND %1 ORDER BY LOCALATTACHMENTID")
                .arg(RefusedRows::notRefused(RowKind::Attachment, QStringLiteral("LOCALATTACHMENTID"))));
        select->bind(u"OWNERID", m_ctx.me()).bind(u"LOCALTASKID", localTaskId);
        while (select->next())
            unsent.append({select->integer(0), select->integer(1), select->integer(2), select->text(3),
                           select->text(4), select->number(5)});
    }
    for (const Attachment& file : unsent) {
        // Folder "C:/a" and name "f.txt" give "C:/a/f.txt"; a folder that already ends in "/" gets
        // no second one; an empty folder leaves the name alone.
        QString fullPath = file.folder;
        if (!fullPath.isEmpty() && !fullPath.endsWith(QLatin1Char('/')))
            fullPath += QLatin1Char('/');
        fullPath += file.name;

        const QString sha256 = FileSha256(fullPath);
        // The file is skipped before anything is registered, and the row keeps ATTACHMENTID 0, so
        // SendPendingAttachments offers it again at a later call.
        if (sha256.isEmpty()) {
            qCWarning(lcSync) << "attachment" << file.localId << "not sent: cannot read" << fullPath;
            continue;
        }

        FormFieldList& fields = m_ctx.requests.FormFields();
        // The field list belongs to the request layer and is shared between posts, so it is
        // cleared first; otherwise fields from the previous post would be sent too.
        fields.clear();
        fields.add(QStringLiteral("TASKID"), taskId);
        fields.add(QStringLiteral("DTSTAMP"), taskStamp);
        fields.add(QStringLiteral("USERID"), file.userId);
        fields.add(QStringLiteral("ORIGINALFILENAME"), file.name);
        fields.add(QStringLiteral("FILESIZE"), file.size);
        fields.add(QStringLiteral("LASTMODIFIED"),
                   Operations::serverDateText(DayCount::toDateTime(file.modified)));
        fields.add(QStringLiteral("SHA256"), sha256);
        // The key is derived from the local id, so a retry of the same row sends the same
        // CLIENTREQUESTID.
        fields.add(QStringLiteral("CLIENTREQUESTID"), m_ctx.ClientRequestId(file.localId));
        DataPacket answer;
        // When the post fails, the row is left as it is, still unsent.
        if (!m_ctx.PostRow(RowKind::Attachment, file.localId, "savenewattachment", answer))
            continue;
        // The new service id is read from the answer's first row.
        const int attachmentId = int(answer.integer(0, u"ATTACHMENTID"));
        m_ctx.TakeAttachmentSpace(answer);
        m_ctx.ShowProgress("stMSG_UPDATINGFILE");

        // The thread gets a copy of the endpoint taken now; Follow starts the thread and returns
        // once it has finished.
        TAttachmentUploadThread upload(endpoint(), fullPath, file.size, attachmentId);
        m_follower->Follow(upload, TransferFollower::Direction::Upload, file.name);
        const TransferResult& result = upload.result();
        if (!result.done()) {
            qCWarning(lcSync) << "attachment" << file.localId << "registered as" << attachmentId
                              << "but not uploaded:" << result.reason;
            // Bytes the service refuses (the file changed since it was attached) would be refused at
            // every cycle; the row waits for its owner instead.
            if (result.outcome == TransferOutcome::Failed && RefusedRows::isRefusal(result.errorCode))
                m_ctx.refusedRows().refuse(RowKind::Attachment, file.localId, result.errorCode,
                                           result.reason);
            continue;
        }
        // Given both the new service id and this row's local id, and called before the UPDATE
        // below gives this row that service id.
        m_ctx.DropDownloadedCopy("TASKATTACHMENTS", "ATTACHMENTID", attachmentId, "LOCALATTACHMENTID",
                                 file.localId);
        // Setting ATTACHMENTID marks the row sent; TASKID and DTSTAMP take the task's values, and
        // SHA256 is the hash that was registered.
        PooledQuery update = m_ctx.queries.AcquireQuery(QStringLiteral(
            "UPDATE TASKATTACHMENTS SET ATTACHMENTID = :ATTACHMENTID, DTSTAMP = :DTSTAMP, TASKID = "
            ":TASKID, SHA256 = :SHA256 WHERE LOCALATTACHMENTID = :LOCALATTACHMENTID"));
        update->bind(u"ATTACHMENTID", attachmentId).bind(u"DTSTAMP", taskStamp).bind(u"TASKID", taskId);
        update->bind(u"SHA256", sha256).bind(u"LOCALATTACHMENTID", file.localId).execute();
    }
}

void AttachmentExchange::SendPendingAttachments()
{
    struct Task
    {
        int localId, taskId;
        QString stamp;
    };
    QList<Task> tasks;
    {
        // Picks deposited tasks (TASKID not 0) with TASKSTATUS below 75 that have at least one
        // unsent, non-refused attachment, in order of local id.
        PooledQuery select = m_ctx.queries.AcquireQuery(
            QStringLiteral(
                "SELECT T.LOCALTASKID, T.TASKID, T.DTSTAMP FROM TASKS T WHERE T.OWNERID = "
                ":OWNERID AND T.TASKID <> 0 "
                "AND T.TASKSTATUS < 75 AND EXISTS (SELECT 1 FROM TASKATTACHMENTS A WHERE "
                "A.OWNERID = T.OWNERID AND "
                "A.LOCALTASKID = T.LOCALTASKID AND A.ATTACHMENTID = 0 AND %1) ORDER BY T.LOCALTASKID")
                .arg(RefusedRows::notRefused(RowKind::Attachment, QStringLiteral("A.LOCALATTACHMENTID"))));
        select->bind(u"OWNERID", m_ctx.me());
        while (select->next())
            tasks.append({int(select->integer(0)), int(select->integer(1)), select->text(2)});
    }
    for (const Task& task : tasks)
        SendNewAttachments(task.localId, task.taskId, task.stamp);
}

TransferResult AttachmentExchange::DownloadAttachment(int attachmentId, const QString& targetPath)
{
    qint64 size = 0;
    QString sha256;
    {
        PooledQuery select =
            m_ctx.queries.AcquireQuery(QStringLiteral("SELECT FILESIZE, SHA256 FROM TASKATTACHMENTS WHERE "
                                                      "OWNERID = :OWNERID AND ATTACHMENTID = :ATTACHMENTID"));
        select->bind(u"OWNERID", m_ctx.me()).bind(u"ATTACHMENTID", attachmentId);
        // Without the owner's row, the result is Failed with errorCode 0, and no thread is
        // started.
        if (!select->next())
            return {TransferOutcome::Failed, 0, QStringLiteral("no attachment %1 here").arg(attachmentId)};
        size = select->integer(0);
        sha256 = select->text(1);
    }
    const QFileInfo target(targetPath);
    // The registered size and SHA-256 go to the thread, which checks the received bytes against
    // them.
    TAttachmentDownloadThread download(endpoint(), attachmentId, target.absoluteFilePath(), size, sha256);
    m_follower->Follow(download, TransferFollower::Direction::Download, target.fileName());
    if (download.result().done()) {
        PooledQuery update = m_ctx.queries.AcquireQuery(QStringLiteral(
            "UPDATE TASKATTACHMENTS SET LOCALFILENAME = :LOCALFILENAME, LOCALPATH = :LOCALPATH "
            "WHERE ATTACHMENTID = :ATTACHMENTID AND OWNERID = :OWNERID"));
        // LOCALPATH keeps a trailing "/", as in the join in SendNewAttachments: target
        // "/home/u/f.pdf" stores "f.pdf" and "/home/u/".
        update->bind(u"LOCALFILENAME", target.fileName()).bind(u"LOCALPATH", target.absolutePath() + u'/');
        update->bind(u"ATTACHMENTID", attachmentId).bind(u"OWNERID", m_ctx.me()).execute();
    }
    // Returned whether or not the transfer is done; the row changes only when it is.
    return download.result();
}

void AttachmentExchange::ReceiveAttachmentList()
{
    ChildRowDownload download(m_ctx, "getnewtaskattachments", QStringLiteral("TASKATTACHMENTS"),
                              QStringLiteral("ATTACHMENTID"));
    // Empty both when the post failed and when no rows came.
    if (download.isEmpty())
        return;
    const int me = m_ctx.me();
    // Maps service TASKID to LOCALTASKID; a task the mirror does not hold gets LOCALTASKID 0
    // through value(taskId, 0).
    QHash<qint64, qint64> localTaskIds;
    {
        PooledQuery tasks = m_ctx.queries.AcquireQuery(
            QStringLiteral("SELECT TASKID, LOCALTASKID FROM TASKS WHERE OWNERID = :OWNERID AND TASKID <> 0"));
        tasks->bind(u"OWNERID", me);
        while (tasks->next())
            localTaskIds.insert(tasks->integer(0), tasks->integer(1));
    }
    using namespace AnswerColumns::NewAttachments;
    // The answer's columns are looked up by name once, for all rows.
    const PacketColumns<Count> col(download.rows(), columns);
    // LOCALFILENAME and LOCALPATH start empty; DownloadAttachment fills them once the bytes are
    // stored.
    PooledQuery insert = m_ctx.queries.AcquireQuery(QStringLiteral(
        "INSERT INTO TASKATTACHMENTS (OWNERID, ATTACHMENTID, DTSTAMP, TASKID, LOCALTASKID, USERID, "
        "ORIGINALFILENAME, LOCALFILENAME, LOCALPATH, FILESIZE, LASTMODIFIED, AVAILABLE, SHA256) VALUES "
        "(:OWNERID, "
        ":ATTACHMENTID, :DTSTAMP, :TASKID, :LOCALTASKID, :USERID, :ORIGINALFILENAME, '', '', :FILESIZE, "
        ":LASTMODIFIED, :AVAILABLE, :SHA256)"));
    download.InsertNew(
        [&](int r) { return col.integer(r, AttachmentId); },
        [&](int r) {
            const qint64 taskId = col.integer(r, TaskId);
            insert->bind(u"OWNERID", me)
                .bind(u"ATTACHMENTID", col.integer(r, AttachmentId))
                .bind(u"DTSTAMP", col.text(r, Stamp));
            insert->bind(u"TASKID", taskId).bind(u"LOCALTASKID", localTaskIds.value(taskId, 0));
            insert->bind(u"USERID", col.cell(r, UserId))
                .bind(u"ORIGINALFILENAME", SafeFileName(col.text(r, Name)));
            insert->bind(u"FILESIZE", col.cell(r, Size)).bind(u"LASTMODIFIED", col.cell(r, Modified));
            // The hash is lowered to the same case that FileSha256 produces.
            insert->bind(u"AVAILABLE", col.cell(r, Available)).bind(u"SHA256", col.text(r, Sha256).toLower());
            insert->execute();
            // The one prepared statement is reused for every row, so it is reset after each
            // execute.
            insert->reset();
        });
}
