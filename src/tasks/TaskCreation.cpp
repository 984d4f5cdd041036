#include "tasks/TaskCreation.h"

#include "session/Clock.h"
#include "session/Session.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "tasks/TaskStatus.h"
#include "util/DayCount.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Last-write times keep the two-second resolution of the packed date-and-time format the
// attachment rows have always carried.
double packedLastModified(const QFileInfo& file)
{
    QDateTime written = file.lastModified();
    const QTime time = written.time();
    written.setTime(QTime(time.hour(), time.minute(), time.second() - time.second() % 2));
    return DayCount::fromDateTime(QDateTime(written.date(), written.time(), Qt::UTC));
}

} // namespace

QString RemoveMailHeaders(QString text)
{
    static const QString header = QStringLiteral("Content-Type: multipart/alternative;");
    while (text.contains(header))
        text.remove(header);
    return text;
}

int CreateLocalTask(TADOQueryPool& queries, const Session& session, const Clock& clock, int languageId,
                    const NewTaskValues& values)
{
    const QDateTime localNow = clock.now();
    const double createdLocal = DayCount::fromDateTime(QDateTime(localNow.date(), localNow.time(), Qt::UTC));
    const double toServer = session.GmtDelta / 24.0;
    const int me = session.UserId();

    SqlTransaction transaction(*queries.connection());
    {
        PooledQuery insert =
            queries.AcquireQuery(QStringLiteral("INSERT INTO TASKS (OWNERID, INITIATORID, MODIFIEDBY, "
                                                "PERFORMERID, ACTIONBELONGSTO, TASKSTATUS, TITLE, "
                                                "DUEDATE, HOURSTOSPEND, MINUTESTOSPEND, BODY, RESULTCONTROL, "
                                                "RESULTACTION, RESULTNOTIFY, NOTIFYEMAIL, "
                                                "CREATIONDT, LANGID, SENDCOPYBYMAIL, READED, CHANGED) VALUES "
                                                "(:OWNERID, :INITIATORID, :MODIFIEDBY, "
                                                ":PERFORMERID, :ACTIONBELONGSTO, :TASKSTATUS, :TITLE, "
                                                ":DUEDATE, :HOURSTOSPEND, :MINUTESTOSPEND, :BODY, "
                                                ":RESULTCONTROL, :RESULTACTION, :RESULTNOTIFY, :NOTIFYEMAIL, "
                                                ":CREATIONDT, :LANGID, :SENDCOPYBYMAIL, 1, 0)"));
        insert->bind(u"OWNERID", me).bind(u"INITIATORID", me).bind(u"MODIFIEDBY", me);
        insert->bind(u"PERFORMERID", values.performerId).bind(u"ACTIONBELONGSTO", values.performerId);
        insert->bind(u"TASKSTATUS",
                     values.performerId == me ? TaskStatus::WorkingOnIt : TaskStatus::NonDeposited);
        insert->bind(u"TITLE", values.title).bind(u"DUEDATE", values.dueLocal - toServer);
        insert->bind(u"HOURSTOSPEND", values.hours).bind(u"MINUTESTOSPEND", values.minutes);
        insert->bind(u"BODY", RemoveMailHeaders(values.body));
        insert->bind(u"RESULTCONTROL", values.resultControl).bind(u"RESULTACTION", values.resultAction);
        insert->bind(u"RESULTNOTIFY", values.resultNotify).bind(u"NOTIFYEMAIL", values.notifyEmail);
        insert->bind(u"CREATIONDT", createdLocal - toServer).bind(u"LANGID", languageId);
        insert->bind(u"SENDCOPYBYMAIL", values.sendCopyByMail ? QStringLiteral("S") : QString());
        insert->execute();
    }
    int newId = 0;
    {
        PooledQuery key = queries.AcquireQuery(
            QStringLiteral(
                "SELECT MAX(LOCALTASKID) AS NEWID FROM TASKS WHERE INITIATORID = %1 AND PERFORMERID = %2")
                .arg(me)
                .arg(values.performerId));
        if (key->next())
            newId = int(key->integer(0));
    }
    for (const QString& path : values.attachments) {
        const QFileInfo file(path);
        PooledQuery insert =
            queries.AcquireQuery(QStringLiteral("INSERT INTO TASKATTACHMENTS (OWNERID, USERID, LOCALTASKID, "
                                                "ORIGINALFILENAME, LOCALFILENAME, LOCALPATH, "
                                                "FILESIZE, LASTMODIFIED) VALUES (:OWNERID, :USERID, "
                                                ":LOCALTASKID, :ORIGINALFILENAME, :LOCALFILENAME, "
                                                ":LOCALPATH, :FILESIZE, :LASTMODIFIED)"));
        insert->bind(u"OWNERID", me).bind(u"USERID", me).bind(u"LOCALTASKID", newId);
        insert->bind(u"ORIGINALFILENAME", file.fileName()).bind(u"LOCALFILENAME", file.fileName());
        insert->bind(u"LOCALPATH", QDir::fromNativeSeparators(file.absolutePath()) + QLatin1Char('/'));
        insert->bind(u"FILESIZE", file.size()).bind(u"LASTMODIFIED", packedLastModified(file));
        insert->execute();
    }
    transaction.commit();
    return newId;
}

QDate DueDateFromRule(int ruleIndex, QDate today)
{
    const int d = today.dayOfWeek(); // Monday 1 ... Sunday 7
    switch (ruleIndex) {
    case 1:
        return today.addDays(1);
    case 2:
        return today.addDays(d <= 3 ? 1 : 8 - d);
    case 3:
        return today.addDays(2);
    case 4:
        return today.addDays(3);
    case 5:
        return today.addDays(d <= 5 ? 5 - d : 12 - d);
    case 6:
        return today.addDays(8 - d);
    default:
        return today;
    }
}
