/*
 * Builds what the new-task composer starts from, out of the local store: the co-workers a task may
 * go to, a character filter for the notification address, and the content of a forwarded task.
 * Every query is bound to the session's user. Forwarded content is read in three steps, the TASKS
 * row, then its TASKNOTES, then its TASKATTACHMENTS, and the body grows as each step adds to it.
 */
#include "tasks/NewTaskRules.h"

#include "lang/LanguageTable.h"
#include "session/Session.h"
#include "store/TADOQueryPool.h"
#include "util/DayCount.h"

#include <QFileInfo>
#include <QSet>

namespace {

QString text(QStringView key)
{
    return LanguageTable::text(u"fTask", key);
}

// Every line break in a built body is CR LF.
const QString CrLf = QStringLiteral("\r\n");

} // namespace

namespace NewTaskRules {

QList<TUserContactItem> TaskRecipients(TADOQueryPool& queries, const Session& session)
{
    const int me = session.UserId();
    // USERLIST rows of the owner whose status is not 1 on either side; the owner's own row is left
    // out by the query itself.
    QSet<int> blocked;
    {
        // The braces end the query's lifetime before the co-worker list is filtered.
        PooledQuery rows = queries.AcquireQuery(
            QStringLiteral("SELECT USERID FROM USERLIST WHERE OWNERUSERID = :OWNER AND USERID <> :OWNER "
                           "AND (OWNSTATUS <> 1 OR HISSTATUS <> 1)"));
        rows->bind(u"OWNER", me);
        while (rows->next())
            blocked.insert(int(rows->integer(0)));
    }
    QList<TUserContactItem> recipients;
    // Filtering the session's list keeps its order, and a co-worker without a USERLIST row is
    // kept.
    for (const TUserContactItem& coworker : session.Coworkers) {
        if (!blocked.contains(coworker.userId))
            recipients.append(coworker);
    }
    return recipients;
}

bool IsEmailCharacter(QChar c)
{
    const char16_t u = c.unicode();
    // Only ASCII letters and digits pass, plus space, comma, hyphen, dot, semicolon, at sign and
    // underscore, so several addresses can be typed in one field.
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
           QStringView(u" ,-.;@_").contains(c);
}

ForwardContent ForwardContentOf(TADOQueryPool& queries, const Session& session, int localTaskId)
{
    ForwardContent content;
    const int me = session.UserId();
    qint64 taskId = 0;
    QString title;
    {
        PooledQuery task = queries.AcquireQuery(
            QStringLiteral("SELECT * FROM TASKS WHERE OWNERID = :OWNERID AND LOCALTASKID = :LOCALTASKID"));
        task->bind(u"OWNERID", me).bind(u"LOCALTASKID", localTaskId);
        // With no such task, found stays false and every other field stays empty or zero.
        if (!task->next())
            return content;
        content.found = true;
        taskId = task->integer(u"TASKID");
        title = task->text(u"TITLE");
        // The body is BODY, a blank line, the stREFERENCE text followed by the TASKID, a blank
        // line, then the stORIGIN text followed by the title.
        content.body = task->text(u"BODY") + CrLf + CrLf + text(u"stREFERENCE") + QString::number(taskId) +
                       CrLf + CrLf + text(u"stORIGIN") + title;
        content.hours = int(task->integer(u"HOURSTOSPEND"));
        content.minutes = int(task->integer(u"MINUTESTOSPEND"));
        content.resultControl = int(task->integer(u"RESULTCONTROL"));
        // DUEDATE is stored in service time; adding GmtDelta hours as a fraction of a day turns it
        // into the user's time, e.g. GmtDelta 3 adds 0.125.
        content.dueLocal = task->number(u"DUEDATE") + session.GmtDelta / 24.0;
    }
    content.title = text(u"stFORWARD") + title;

    // An undeposited task has TASKID 0, so no notes are looked up for it.
    if (taskId != 0) {
        QStringList lines;
        PooledQuery notes = queries.AcquireQuery(QStringLiteral(
            "SELECT NOTEDATE, TASKNOTE FROM TASKNOTES WHERE OWNERID = :OWNERID AND TASKID = :TASKID"));
        notes->bind(u"OWNERID", me).bind(u"TASKID", taskId);
        while (notes->next()) {
            // Note dates are stored day counts, printed in the active locale's short format.
            const QDateTime stored = DayCount::toDateTime(notes->number(0));
            lines.append(LanguageTable::locale().toString(stored, QLocale::ShortFormat) +
                         QStringLiteral(" : ") + notes->text(1));
        }
        // The stNOTE heading and the separating blank line are added only when at least one note
        // exists.
        if (!lines.isEmpty()) {
            lines.prepend(text(u"stNOTE"));
            content.body += CrLf + CrLf;
            for (const QString& line : std::as_const(lines))
                content.body += line + CrLf;
        }
    }

    // The task's attachments: sent ones by TASKID, ones attached here and not sent yet by LOCALTASKID.
    PooledQuery files = queries.AcquireQuery(QStringLiteral(
        "SELECT ORIGINALFILENAME, LOCALFILENAME, LOCALPATH FROM TASKATTACHMENTS WHERE OWNERID = :OWNERID "
        "AND ((TASKID = :TASKID AND TASKID <> 0) OR LOCALTASKID = :LOCALTASKID) ORDER BY LOCALATTACHMENTID"));
    files->bind(u"OWNERID", me).bind(u"TASKID", taskId).bind(u"LOCALTASKID", localTaskId);
    // An attachment counts as present only when LOCALFILENAME is non-empty and names an existing
    // regular file under LOCALPATH; otherwise its ORIGINALFILENAME is reported as missing.
    while (files->next()) {
        const QString name = files->text(1);
        const QString path = files->text(2) + name;
        if (!name.isEmpty() && QFileInfo(path).isFile())
            content.files.append(path);
        else
            content.missing.append(files->text(0));
    }
    return content;
}

} // namespace NewTaskRules
