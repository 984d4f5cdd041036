/*
 * Runs request handlers so that a retried creating request gets its first answer back instead of
 * writing twice. runOnce looks up a kept answer by user, lowercased operation name and
 * CLIENTREQUESTID; if none is found, it runs the handler and stores the answer in the same
 * transaction. run wraps runOnce, taking the write lock up front for Retry::AnswersFirst and
 * retrying once under the lock on EStorageRetry. A periodic job deletes kept answers older than
 * KeepDays.
 */
#include "domain/ClientRequests.h"

#include "domain/PeriodicJobs.h"
#include "requests/OperationError.h"
#include "requests/PacketBuilder.h"
#include "storage/Schema.h"

#include <QRegularExpression>

namespace {

const SchemaPart clientRequestSchema(8, "client requests", R"(
CREATE TABLE IF NOT EXISTS CLIENTREQUESTS (
    USERID INTEGER NOT NULL,
    OPERATION TEXT NOT NULL,
    CLIENTREQUESTID TEXT NOT NULL,
    ANSWER BLOB,
    CREATED TEXT NOT NULL,
    PRIMARY KEY (USERID, OPERATION, CLIENTREQUESTID)
);
CREATE INDEX IF NOT EXISTS CLIENTREQUESTS_BY_AGE ON CLIENTREQUESTS (CREATED);
)");

// Example: with KeepDays 90, an answer created 91 days before now is deleted on the next run of
// the job.
void forgetOldAnswers(SqlConnection& db, const QDateTime& now)
{
    db.execute(QStringLiteral("DELETE FROM CLIENTREQUESTS WHERE CREATED < ?"),
               {storedDateText(now.addDays(-ClientRequests::KeepDays))});
}

const PeriodicJob forgetOld("client requests", 60 * 60, &forgetOldAnswers);

QString clientRequestId(const OperationRequest& request)
{
    const QString id = request.text(QStringLiteral("CLIENTREQUESTID")).trimmed();
    // The grammar is 1 to 64 characters with no white space or colon, then a colon, then 1 to 19
    // digits, for example "ab12:17".
    static const QRegularExpression grammar(QStringLiteral("^[^\\s:]{1,64}:[0-9]{1,19}$"));
    if (!id.isEmpty() && !grammar.match(id).hasMatch())
        throw EOperationError::badRequest(
            QStringLiteral("CLIENTREQUESTID must be an instance id, a colon and a local id"));
    return id;
}

QByteArray runOnce(const OperationSpec& operation, OperationContext& ctx)
{
    // Retry::Runs operations are never deduplicated, even when the request carries an id.
    if (operation.retry == Retry::Runs)
        return operation.handler(ctx);
    const QString id = clientRequestId(ctx.request);
    if (id.isEmpty())
        return operation.handler(ctx);
    // Lowercasing the name makes the key independent of the letter case of OperationSpec names.
    const QString name = QString::fromLatin1(operation.name).toLower();
    auto kept =
        ctx.db.query(QStringLiteral("SELECT ANSWER FROM CLIENTREQUESTS WHERE USERID = ? AND OPERATION = ? "
                                    "AND CLIENTREQUESTID = ?"),
                     {ctx.userId, name, id});
    if (kept->next())
        return kept->value(0).toByteArray();
    // The lookup's result set is released before the handler runs its own statements.
    kept.reset();
    const QByteArray answer = operation.handler(ctx);
    // Stored only after the handler returns, so a handler that throws leaves no kept answer and a
    // retry runs it again.
    ctx.db.execute(
        QStringLiteral("INSERT INTO CLIENTREQUESTS (USERID, OPERATION, CLIENTREQUESTID, ANSWER, CREATED) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {ctx.userId, name, id, answer, storedDateText(ctx.now)});
    return answer;
}

} // namespace

namespace ClientRequests {

QByteArray run(const OperationSpec& operation, OperationContext& ctx)
{
    // A creating operation writes for sure: it queues for the write lock before it reads, so it
    // never has to run twice. The session check's reads before it stay valid.
    if (operation.retry == Retry::AnswersFirst)
        ctx.db.beginWrite();
    try {
        return runOnce(operation, ctx);
    } catch (const EStorageRetry&) {
        // Another writer changed what this one had read: start again holding the write lock.
        ctx.db.rollback();
        ctx.db.beginWrite();
        return runOnce(operation, ctx);
    }
}

} // namespace ClientRequests
