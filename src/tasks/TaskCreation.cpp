/*
 * Stores a new task and its attachment rows, checks the due moment and the notification addresses,
 * and runs creation through NewTaskCreation. Create does not call Check, so callers run Check
 * first. Create turns the due date and time into a local day count and has CreateLocalTask insert
 * the TASKS row and read back its LOCALTASKID. It then deposits the task through TaskSending or
 * marks the session pending, and finally records the last task's values in the user preferences.
 * DueDateFromRule and RemoveMailHeaders serve defaults and pasted text.
 */
#include "tasks/TaskCreation.h"

#include "lang/LanguageTable.h"
#include "session/Clock.h"
#include "session/Session.h"
#include "settings/uRegistryInfo.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "tasks/TaskSending.h"
#include "tasks/TaskStatus.h"
#include "util/DayCount.h"
#include "util/EmailUtils.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Last-write times keep the two-second resolution of the packed date-and-time format the
// attachment rows have always carried.
double packedLastModified(const QFileInfo& file)
{
    QDateTime written = file.lastModified();
    const QTime time = written.time();
    // Odd seconds round down to even, e.g. 10:15:37 becomes 10:15:36.
    written.setTime(QTime(time.hour(), time.minute(), time.second() - time.second() % 2));
    // The wall-clock fields are relabelled as UTC without conversion, so no time-zone shift enters
    // the day count.
    return DayCount::fromDateTime(QDateTime(written.date(), written.time(), Qt::UTC));
}

} // namespace

QString RemoveMailHeaders(QString text)
{
    static const QString header = QStringLiteral("Content-Type: multipart/alternative;");
    // A removal can join the text on both sides into a new occurrence, which the loop then removes
    // again.
    while (text.contains(header))
        text.remove(header);
    return text;
}

int CreateLocalTask(TADOQueryPool& queries, const Session& session, const Clock& clock, int languageId,
                    const NewTaskValues& values)
{
    const QDateTime localNow = clock.now();
    const double createdLocal = DayCount::fromDateTime(QDateTime(localNow.date(), localNow.time(), Qt::UTC));
    // GmtDelta is in hours; divided by 24 it is the day-count offset subtracted from local values
    // to get service time.
    const double toServer = session.GmtDelta / 24.0;
    const int me = session.UserId();

    // The task row and all its attachment rows are committed together at the end.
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
        // SENDCOPYBYMAIL holds "S" when set and an empty string otherwise.
        insert->bind(u"SENDCOPYBYMAIL", values.sendCopyByMail ? QStringLiteral("S") : QString());
        insert->execute();
    }
    int newId = 0;
    {
        // The new key is read back inside the same transaction as the largest LOCALTASKID for this
        // initiator and performer; both ids are formatted into the text as integers.
        PooledQuery key = queries.AcquireQuery(
            QStringLiteral(
                "SELECT MAX(LOCALTASKID) AS NEWID FROM TASKS WHERE INITIATORID = %1 AND PERFORMERID = %2")
                .arg(me)
                .arg(values.performerId));
        // With no row returned, newId stays 0, and the attachment rows get LOCALTASKID 0.
        if (key->next())
            newId = int(key->integer(0));
    }
    // Each file's name is stored as both the original and the local name, with its folder in
    // forward-slash form ending in a slash, e.g. C:/Docs/a.txt gives LOCALPATH C:/Docs/.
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

bool IsDueMomentValid(QDate dueDate, QTime dueTime, const QDateTime& now)
{
    // Seconds of the due time are dropped and both moments are taken as UTC, so only wall-clock
    // fields compare: a due time of 14:30 is refused at 14:30:10 and passes at 14:29:59; a null
    // date gives an invalid moment and is refused.
    const QDateTime due(dueDate, QTime(dueTime.hour(), dueTime.minute()), Qt::UTC);
    const QDateTime present(now.date(), now.time(), Qt::UTC);
    return due.isValid() && due > present;
}

NewTaskCreation::NewTaskCreation(TADOQueryPool& queries, Session& session, const Clock& clock,
                                 TRegistryInfo& settings, TaskSending& sending)
    : m_queries(queries), m_session(session), m_clock(clock), m_settings(settings), m_sending(sending)
{
}

NewTaskProblem NewTaskCreation::Check(QDate dueDate, QTime dueTime, const QString& email) const
{
    if (!IsDueMomentValid(dueDate, dueTime, m_clock.now()))
        return NewTaskProblem::PastDueMoment;
    if (!email.trimmed().isEmpty()) {
        QStringList addresses;
        // A non-negative result of ParseEmailList counts as a failure, and so does a text that
        // yields no address.
        if (ParseEmailList(email, &addresses) >= 0 || addresses.isEmpty())
            return NewTaskProblem::InvalidEmail;
    }
    return NewTaskProblem::None;
}

int NewTaskCreation::Create(NewTaskValues values, QDate dueDate, QTime dueTime, bool depositNow,
                            const std::function<void(int)>& stored)
{
    // Seconds and milliseconds are dropped so the stored due moment matches the one Check
    // compared.
    dueTime = QTime(dueTime.hour(), dueTime.minute());
    values.dueLocal = DayCount::fromDateTime(QDateTime(dueDate, dueTime, Qt::UTC));
    const LanguageTable* language = LanguageTable::current();
    // Without an active language table, the language id saved in the settings is used.
    const int languageId = language ? language->languageId() : m_settings.GetLanguageId();
    const int localTaskId = CreateLocalTask(m_queries, m_session, m_clock, languageId, values);

    // A deposit failure is held, so the preferences and the stored callback still run before it is
    // thrown again.
    std::exception_ptr depositError;
    if (depositNow) {
        try {
            m_sending.DepositNewTask(localTaskId);
        } catch (...) {
            // Both a failed deposit and a deferred one mark the session pending.
            m_session.setPendingSend(true);
            depositError = std::current_exception();
        }
    } else {
        m_session.setPendingSend(true);
    }

    UserPreferences& preferences = m_settings.user();
    preferences.lastTaskPerformer = values.performerId;
    preferences.lastTaskDate = DayCount::fromDate(dueDate);
    // Only the time of day matters here; TimeOfDayCount reads back the fraction of this day count,
    // e.g. 18:00 gives a fraction of 0.75.
    preferences.lastTaskTime = DayCount::fromDateTime(QDateTime(QDate(1899, 12, 30), dueTime, Qt::UTC));
    preferences.lastTaskHours = values.hours;
    preferences.lastTaskMinutes = values.minutes;

    // An empty callback is skipped.
    if (stored)
        stored(localTaskId);
    if (depositError)
        std::rethrow_exception(depositError);
    return localTaskId;
}

QDate DueDateFromRule(int ruleIndex, QDate today)
{
    const int d = today.dayOfWeek(); // Monday 1 ... Sunday 7
    switch (ruleIndex) {
    case 1:
        return today.addDays(1);
    // Through Wednesday this is the next day, otherwise next Monday; e.g. Thursday (4) adds 4.
    case 2:
        return today.addDays(d <= 3 ? 1 : 8 - d);
    case 3:
        return today.addDays(2);
    case 4:
        return today.addDays(3);
    // This week's Friday, or next week's from Saturday on; Friday itself adds 0, and Saturday (6)
    // adds 6.
    case 5:
        return today.addDays(d <= 5 ? 5 - d : 12 - d);
    // Next Monday, e.g. Sunday adds 1 and Monday adds 7.
    case 6:
        return today.addDays(8 - d);
    // Rule 0 and any unknown index give today.
    default:
        return today;
    }
}
