// Attachments: registration against the uploader's quota, upload of the bytes, the list of new
// attachments, and downloads through short-lived tickets.
//
// An upload must bring the bytes registered: the size, and the SHA-256 when the registration gave
// one. Other bytes are refused and not kept. The quota is charged for bytes received and kept, so
// a registration whose upload never arrives costs nothing.
//
// Files live in <data folder>/attachments/ under names the service makes from the attachment id;
// the client's file name is only ever stored as data. A download answers the path of a one-time
// ticket (an open operation), because the client fetches the bytes with a plain GET that carries
// no session.
#include "domain/Accounts.h"
#include "domain/Sessions.h"
#include "domain/Tasks.h"
#include "protocol/AnswerColumns.h"
#include "requests/OperationError.h"
#include "requests/OperationRegistry.h"
#include "requests/PacketBuilder.h"
#include "requests/Stamps.h"
#include "storage/Schema.h"
#include "util/SafeFileName.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <sodium.h>

namespace {

const SchemaPart attachmentSchema(55, "attachments", R"(
CREATE TABLE IF NOT EXISTS ATTACHMENTS (
    ATTACHMENTID INTEGER PRIMARY KEY AUTOINCREMENT,
    TASKID INTEGER NOT NULL REFERENCES TASKS (TASKID),
    USERID INTEGER NOT NULL REFERENCES USERS (USERID),
    DTSTAMP TEXT NOT NULL,
    ORIGINALFILENAME TEXT NOT NULL,
    FILESIZE INTEGER NOT NULL,
    LASTMODIFIED TEXT,
    AVAILABLE INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ATTACHMENTS_BY_TASK ON ATTACHMENTS (TASKID);
CREATE TABLE IF NOT EXISTS ATTACHMENTTICKETS (
    TICKETHASH TEXT PRIMARY KEY,
    ATTACHMENTID INTEGER NOT NULL REFERENCES ATTACHMENTS (ATTACHMENTID),
    EXPIRES INTEGER NOT NULL
);
)");
// Lower-case hex of the file's SHA-256, empty when the registration gave none.
const SchemaColumn attachmentSha256(56, "ATTACHMENTS", "SHA256", "TEXT NOT NULL DEFAULT ''");

constexpr qint64 MaxFileSize = 10000000;
constexpr int MaxNameLength = 255;
constexpr qint64 TicketSeconds = 10 * 60;

QString attachmentFolder(const OperationContext& ctx)
{
    return QDir(ctx.config.dataFolder).filePath(QStringLiteral("attachments"));
}

QString storedFilePath(const OperationContext& ctx, qint64 attachmentId)
{
    return QDir(attachmentFolder(ctx)).filePath(QStringLiteral("att%1.dat").arg(attachmentId));
}

struct Attachment
{
    qint64 id = 0;
    qint64 taskId = 0;
    qint64 userId = 0;
    qint64 size = 0;
    QString sha256;
    bool available = false;
};

// The attachment when the user is a party of its task; 403 otherwise, also for unknown ids.
Attachment requireAttachment(OperationContext& ctx, qint64 attachmentId)
{
    auto row = ctx.db.query(
        QStringLiteral("SELECT A.ATTACHMENTID, A.TASKID, A.USERID, A.FILESIZE, A.SHA256, A.AVAILABLE "
                       "FROM ATTACHMENTS A JOIN TASKS T ON T.TASKID = A.TASKID "
                       "WHERE A.ATTACHMENTID = ?2 AND ") +
            Tasks::PartySql,
        {ctx.userId, attachmentId});
    if (!row->next())
        throw EOperationError::forbidden(QStringLiteral("Not your attachment"));
    return {.id = row->integer(QStringLiteral("ATTACHMENTID")),
            .taskId = row->integer(QStringLiteral("TASKID")),
            .userId = row->integer(QStringLiteral("USERID")),
            .size = row->integer(QStringLiteral("FILESIZE")),
            .sha256 = row->text(QStringLiteral("SHA256")),
            .available = row->integer(QStringLiteral("AVAILABLE")) != 0};
}

void requireSpace(OperationContext& ctx, qint64 bytes)
{
    if (bytes > qint64(Accounts::attachmentFreeSpace(ctx.db, ctx.userId)))
        throw EOperationError::badRequest(QStringLiteral("Not enough free attachment space"));
}

// The optional SHA256 field: 64 hex digits, kept in lower case; empty when absent.
QString optionalSha256(const OperationRequest& request)
{
    const QString hash = request.text(QStringLiteral("SHA256")).trimmed().toLower();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (!hash.isEmpty() && !hex.match(hash).hasMatch())
        throw EOperationError::badRequest(QStringLiteral("SHA256 must be 64 hexadecimal digits"));
    return hash;
}

QString sha256Of(const QByteArray& bytes)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex());
}

QByteArray saveNewAttachment(OperationContext& ctx)
{
    const OperationRequest& r = ctx.request;
    const Tasks::TaskParties task =
        Tasks::requireParty(ctx.db, r.requireInt(QStringLiteral("TASKID")), ctx.userId);
    r.requireText(QStringLiteral("DTSTAMP"));
    if (r.requireInt(QStringLiteral("USERID"), 0, INT64_MAX) != ctx.userId)
        throw EOperationError::forbidden(QStringLiteral("USERID names another user"));
    const QString given = r.requireText(QStringLiteral("ORIGINALFILENAME"));
    const qint64 size = r.requireInt(QStringLiteral("FILESIZE"), 0, MaxFileSize);
    const QDateTime modified = r.requireDateTime(QStringLiteral("LASTMODIFIED"));
    const QString sha256 = optionalSha256(r);
    if (given.trimmed().isEmpty() || given.contains(QLatin1Char('/')) || given.contains(QLatin1Char('\\')))
        throw EOperationError::badRequest(
            QStringLiteral("ORIGINALFILENAME must be a file name without folders"));
    // The other party saves the file under this name: no control or direction-changing
    // characters, nothing like "." or "..".
    const QString name = SafeFileName(given);
    if (name.size() > MaxNameLength)
        throw EOperationError::badRequest(
            QStringLiteral("ORIGINALFILENAME must be a file name without folders"));
    requireSpace(ctx, size);

    const QString stamp = Tasks::recordChange(ctx.db, task, ctx.userId, ctx.now);
    ctx.db.execute(
        QStringLiteral("INSERT INTO ATTACHMENTS (TASKID, USERID, DTSTAMP, ORIGINALFILENAME, FILESIZE, "
                       "LASTMODIFIED, SHA256) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {task.taskId, ctx.userId, stamp, name, size, storedDateText(modified), sha256});
    const qint64 id = ctx.db.lastInsertId();
    return PacketBuilder({{QStringLiteral("ATTACHMENTID"), FieldType::Integer},
                          {QStringLiteral("ATTFREESPACE"), FieldType::Float}})
        .addRow({id, Accounts::attachmentFreeSpace(ctx.db, ctx.userId)})
        .write();
}

// The bytes replace whatever an earlier upload of the same attachment left (the same bytes, as
// they are checked); the quota is charged at the first upload that is kept.
QByteArray uploadAttachment(OperationContext& ctx)
{
    const Attachment attachment =
        requireAttachment(ctx, ctx.request.requireInt(QStringLiteral("ATTACHMENTID")));
    if (attachment.userId != ctx.userId)
        throw EOperationError::forbidden(QStringLiteral("Only the user who attached a file uploads it"));
    const OperationRequest::File* file = ctx.request.file(QStringLiteral("ATTACHMENT"));
    if (!file)
        throw EOperationError::badRequest(QStringLiteral("Missing file part ATTACHMENT"));
    const qint64 size = file->content.size();
    if (size != attachment.size)
        throw EOperationError::badRequest(
            QStringLiteral("The file has %1 bytes; %2 were registered").arg(size).arg(attachment.size));
    if (!attachment.sha256.isEmpty() && sha256Of(file->content) != attachment.sha256)
        throw EOperationError::badRequest(QStringLiteral("The file's SHA-256 is not the one registered"));
    const qint64 charge = attachment.available ? 0 : size;
    requireSpace(ctx, charge);

    if (!QDir().mkpath(attachmentFolder(ctx)))
        throw EPlomoError(QStringLiteral("Cannot create the attachment folder"));
    QSaveFile out(storedFilePath(ctx, attachment.id));
    if (!out.open(QIODevice::WriteOnly) || out.write(file->content) != size || !out.commit())
        throw EPlomoError(QStringLiteral("Cannot store attachment %1").arg(attachment.id));
    ctx.db.execute(QStringLiteral("UPDATE ATTACHMENTS SET AVAILABLE = 1 WHERE ATTACHMENTID = ?"),
                   {attachment.id});
    ctx.db.execute(QStringLiteral("UPDATE USERS SET ATTUSED = ATTUSED + ? WHERE USERID = ?"),
                   {charge, ctx.userId});
    return {};
}

QByteArray downloadFile(OperationContext& ctx)
{
    const Attachment attachment =
        requireAttachment(ctx, ctx.request.requireInt(QStringLiteral("ATTACHMENTID")));
    if (!attachment.available)
        return {};
    ctx.db.execute(QStringLiteral("DELETE FROM ATTACHMENTTICKETS WHERE EXPIRES < ?"),
                   {ctx.now.toSecsSinceEpoch()});
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    const QString ticket =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex());
    ctx.db.execute(
        QStringLiteral("INSERT INTO ATTACHMENTTICKETS (TICKETHASH, ATTACHMENTID, EXPIRES) VALUES (?, ?, ?)"),
        {Sessions::secretHash(ticket), attachment.id, ctx.now.toSecsSinceEpoch() + TicketSeconds});
    return QStringLiteral("/operations/attachmentfile.dbsp?ticket=%1\n").arg(ticket).toLatin1();
}

// The bytes behind a download ticket; each ticket serves one GET.
QByteArray attachmentFile(OperationContext& ctx)
{
    const QString hash = Sessions::secretHash(ctx.request.requireText(QStringLiteral("ticket")).trimmed());
    const QVariant id = ctx.db.scalar(
        QStringLiteral("SELECT ATTACHMENTID FROM ATTACHMENTTICKETS WHERE TICKETHASH = ? AND EXPIRES >= ?"),
        {hash, ctx.now.toSecsSinceEpoch()});
    if (id.isNull())
        throw EOperationError::forbidden(QStringLiteral("Unknown or expired ticket"));
    ctx.db.execute(QStringLiteral("DELETE FROM ATTACHMENTTICKETS WHERE TICKETHASH = ?"), {hash});
    QFile file(storedFilePath(ctx, id.toLongLong()));
    if (!file.open(QIODevice::ReadOnly))
        throw EPlomoError(QStringLiteral("Attachment file %1 is missing").arg(id.toLongLong()));
    return file.readAll();
}

QByteArray getNewTaskAttachments(OperationContext& ctx)
{
    const QString since = Stamps::downloadSince(ctx.request);
    const QString sql =
        QStringLiteral(
            "SELECT A.TASKID, A.ATTACHMENTID, A.DTSTAMP, A.USERID, A.ORIGINALFILENAME, A.FILESIZE, "
            "A.LASTMODIFIED, A.AVAILABLE, A.SHA256 FROM ATTACHMENTS A JOIN TASKS T ON T.TASKID = A.TASKID "
            "WHERE %1 AND %2 ORDER BY A.DTSTAMP, A.ATTACHMENTID")
            .arg(Tasks::PartySql, since.isEmpty() ? Tasks::LiveSql : QStringLiteral("A.DTSTAMP > ?2"));
    auto rows =
        ctx.db.query(sql, since.isEmpty() ? QVariantList{ctx.userId} : QVariantList{ctx.userId, since});
    return PacketBuilder(AnswerColumns::fields(AnswerColumns::NewAttachments::columns))
        .addRows(*rows)
        .write();
}

const OperationGroup attachmentOperations({
    {"savenewattachment", Access::Session, &saveNewAttachment, Retry::AnswersFirst},
    {"uploadattachment", Access::Session, &uploadAttachment},
    {"downloadfile", Access::Session, &downloadFile},
    {"attachmentfile", Access::Open, &attachmentFile},
    {"getnewtaskattachments", Access::Session, &getNewTaskAttachments},
});

} // namespace
