/*
 * Reads the owner's tasks of both lists with their notes, and writes them as iCalendar to-dos or
 * as CSV rows. LoadExportTasks shifts the stored day counts into the user's local time by gmtDelta
 * hours. TasksToICalendar and TasksToCsv only format the list they get. WriteTaskExport joins the
 * steps: load, filter through keep, format by ExportFormat, then save through QSaveFile.
 * ExportUserId and ExportGmtDelta find the owner and the offset from the settings and the
 * database.
 */
#include "mainwindow/TaskExport.h"

#include "mainwindow/TaskListQuery.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"
#include "tasks/TaskStatus.h"
#include "util/DayCount.h"

#include <QSaveFile>
#include <libical/ical.h>

namespace {

// Quotes only a field that holds a comma, quote, CR or LF, and doubles each quote inside it: a"b,c
// becomes "a""b,c".
QString csvField(const QString& value)
{
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) &&
        !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Copies the local date and time field by field into a time that has no zone set, so it is written
// as a floating local time; milliseconds are dropped.
icaltimetype icalTime(double dayCount)
{
    const QDateTime when = DayCount::toDateTime(dayCount);
    icaltimetype t = icaltime_null_time();
    t.year = when.date().year();
    t.month = when.date().month();
    t.day = when.date().day();
    t.hour = when.time().hour();
    t.minute = when.time().minute();
    t.second = when.time().second();
    return t;
}

// The tests run in order and the first match wins. Killed and Removed become cancelled. Any other
// status from Complete up, except Rejected, becomes completed. WorkingOnIt and NeedMoreTime become
// in process. Everything else needs action.
icalproperty_status icalStatus(int status)
{
    if (status == TaskStatus::Killed || status == TaskStatus::Removed)
        return ICAL_STATUS_CANCELLED;
    if (status >= TaskStatus::Complete && status != TaskStatus::Rejected)
        return ICAL_STATUS_COMPLETED;
    if (status == TaskStatus::WorkingOnIt || status == TaskStatus::NeedMoreTime)
        return ICAL_STATUS_INPROCESS;
    return ICAL_STATUS_NEEDSACTION;
}

// Adds a CN parameter with the trimmed name only when the name has non-blank text. It returns the
// same property, so the call can be nested inside icalcomponent_add_property.
icalproperty* person(icalproperty* property, const QString& name)
{
    if (!name.trimmed().isEmpty()) {
        const QByteArray cn = name.trimmed().toUtf8();
        icalproperty_add_parameter(property, icalparameter_new_cn(cn.constData()));
    }
    return property;
}

} // namespace

QList<ExportTask> LoadExportTasks(TADOQueryPool& queries, int ownerId, double gmtDelta)
{
    QList<ExportTask> tasks;
    // The WHERE clause ORs together the conditions of the Mine and Others lists, so a task shows
    // up once whichever list holds it. GROUP BY LOCALTASKID keeps one row per task even if a user
    // join matches more than once.
    PooledQuery query = queries.AcquireQuery(QStringLiteral(
        "SELECT T.LOCALTASKID, T.TASKID, T.TASKSTATUS, T.TITLE, T.BODY, T.DUEDATE, T.CREATIONDT, "
        "I.FIRSTNAME, I.LASTNAME, I.EMAIL, P.FIRSTNAME, P.LASTNAME, P.EMAIL FROM TASKS T "
        "LEFT JOIN USERLIST I ON I.USERID = T.INITIATORID AND I.OWNERUSERID = :ME "
        "LEFT JOIN USERLIST P ON P.USERID = T.PERFORMERID AND P.OWNERUSERID = :ME "
        "WHERE T.OWNERID = :ME AND (((TASKSTATUS < 75) OR READED = 0) AND ((ACTIONBELONGSTO = :ME) OR "
        "(READED = 0)) "
        "OR ((ACTIONBELONGSTO <> :ME) AND (READED = 1) AND (TASKSTATUS < 75))) "
        "GROUP BY T.LOCALTASKID ORDER BY T.LOCALTASKID"));
    query->bind(u"ME", ownerId);
    while (query->next()) {
        ExportTask task;
        task.localTaskId = int(query->integer(0));
        task.taskId = int(query->integer(1));
        task.status = int(query->integer(2));
        task.statusText = TaskListStatusText(task.status);
        task.title = query->text(3);
        task.body = query->text(4);
        // Shifts the stored day count by gmtDelta hours: a delta of 3 adds 0.125 day.
        task.dueLocal = query->number(5) + gmtDelta / 24.0;
        // A null creation time stays 0, which TasksToICalendar treats as unknown.
        task.createdLocal = query->isNull(6) ? 0 : query->number(6) + gmtDelta / 24.0;
        // Joining first and last name with a blank and then trimming leaves just the other name
        // when one is missing, and an empty name when both are.
        task.initiatorName = (query->text(7) + QLatin1Char(' ') + query->text(8)).trimmed();
        task.initiatorEmail = query->text(9);
        task.performerName = (query->text(10) + QLatin1Char(' ') + query->text(11)).trimmed();
        task.performerEmail = query->text(12);
        tasks.append(task);
    }
    query.release();
    // One notes statement is acquired once and bound again for each task. The author is the
    // trimmed full name from the owner's user list, or null when the author is not in that list.
    PooledQuery notes = queries.AcquireQuery(QStringLiteral(
        "SELECT (SELECT TRIM(COALESCE(FIRSTNAME, '') || ' ' || COALESCE(LASTNAME, '')) FROM USERLIST "
        "WHERE USERID = N.USERID AND OWNERUSERID = :ME LIMIT 1), N.TASKNOTE FROM TASKNOTES N "
        "WHERE N.OWNERID = :ME AND N.TASKID = :TASKID ORDER BY N.NOTEDATE, N.LOCALNOTEID"));
    for (ExportTask& task : tasks) {
        // A task that is not yet on the service (taskId 0) has no notes to look up.
        if (task.taskId == 0)
            continue;
        notes->bind(u"ME", ownerId).bind(u"TASKID", task.taskId);
        while (notes->next())
            task.notes.append({notes->text(0), notes->text(1)});
        // The statement is reset after each task, before the next task's bind and run.
        notes->reset();
    }
    return tasks;
}

QByteArray TasksToICalendar(const QList<ExportTask>& tasks)
{
    icalcomponent* calendar = icalcomponent_new_vcalendar();
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Plomo//Tasks//EN"));
    // One DTSTAMP, the current UTC time, is shared by every to-do of this export.
    const icaltimetype now = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
    for (const ExportTask& task : tasks) {
        icalcomponent* todo = icalcomponent_new_vtodo();
        // The UID takes the service id when the task has one (…-task-42), else the local id
        // (…-local-7), so exporting the same task again gives the same UID.
        const QByteArray uid = (task.taskId != 0 ? QStringLiteral("plomo-task-%1").arg(task.taskId)
                                                 : QStringLiteral("plomo-local-%1").arg(task.localTaskId))
                                   .toUtf8();
        icalcomponent_add_property(todo, icalproperty_new_uid(uid.constData()));
        icalcomponent_add_property(todo, icalproperty_new_dtstamp(now));
        icalcomponent_add_property(todo, icalproperty_new_summary(task.title.toUtf8().constData()));
        if (!task.body.isEmpty())
            icalcomponent_add_property(todo, icalproperty_new_description(task.body.toUtf8().constData()));
        // A day count of 0 means no date, so such a due or creation date is left out.
        if (task.dueLocal != 0)
            icalcomponent_add_property(todo, icalproperty_new_due(icalTime(task.dueLocal)));
        if (task.createdLocal != 0)
            icalcomponent_add_property(todo, icalproperty_new_created(icalTime(task.createdLocal)));
        icalcomponent_add_property(todo, icalproperty_new_status(icalStatus(task.status)));
        // Organizer and attendee are built from an address, so a party without an e-mail is left
        // out even when the name is known.
        if (!task.initiatorEmail.isEmpty())
            icalcomponent_add_property(
                todo,
                person(icalproperty_new_organizer(("mailto:" + task.initiatorEmail.toUtf8()).constData()),
                       task.initiatorName));
        if (!task.performerEmail.isEmpty())
            icalcomponent_add_property(
                todo,
                person(icalproperty_new_attendee(("mailto:" + task.performerEmail.toUtf8()).constData()),
                       task.performerName));
        // Each note becomes its own COMMENT, prefixed with "author: " when the author is known,
        // kept in the list's oldest-first order.
        for (const ExportNote& note : task.notes) {
            const QString text =
                note.author.isEmpty() ? note.text : note.author + QLatin1String(": ") + note.text;
            icalcomponent_add_property(todo, icalproperty_new_comment(text.toUtf8().constData()));
        }
        icalcomponent_add_component(calendar, todo);
    }
    // The _r variant returns a string the caller owns; it is copied into the QByteArray and then
    // freed. Freeing the calendar also frees the to-dos added to it.
    char* text = icalcomponent_as_ical_string_r(calendar);
    QByteArray result(text);
    free(text);
    icalcomponent_free(calendar);
    return result;
}

QByteArray TasksToCsv(const QList<ExportTask>& tasks)
{
    const QStringList header{QStringLiteral("ID"),      QStringLiteral("Status"), QStringLiteral("Due"),
                             QStringLiteral("Subject"), QStringLiteral("Body"),   QStringLiteral("From"),
                             QStringLiteral("To"),      QStringLiteral("Notes")};
    // Rows end in CR LF. Line breaks inside a field stay LF, and csvField quotes that field.
    QString out = header.join(QLatin1Char(',')) + QLatin1String("\r\n");
    for (const ExportTask& task : tasks) {
        QStringList notes;
        // All of a task's notes go into one field, one note per line, so each task stays a single
        // CSV record.
        for (const ExportNote& note : task.notes)
            notes.append(note.author.isEmpty() ? note.text : note.author + QLatin1String(": ") + note.text);
        // A task without a service id gets an empty ID field.
        const QStringList fields{
            task.taskId ? QString::number(task.taskId) : QString(),
            task.statusText,
            DayCount::toDateTime(task.dueLocal).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
            task.title,
            task.body,
            task.initiatorName,
            task.performerName,
            notes.join(QLatin1Char('\n'))};
        QStringList quoted;
        for (const QString& field : fields)
            quoted.append(csvField(field));
        out += quoted.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    return out.toUtf8();
}

// Example: "Tasks.ICS" gives ICalendar whatever the fallback is, because the match ignores case.
ExportFormat ExportFormatOf(const QString& path, ExportFormat fallback)
{
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return ExportFormat::Csv;
    if (path.endsWith(QLatin1String(".ics"), Qt::CaseInsensitive))
        return ExportFormat::ICalendar;
    return fallback;
}

QString WriteTaskExport(TADOQueryPool& queries, int ownerId, double gmtDelta, const QString& path,
                        ExportFormat format, const std::function<bool(const ExportTask&)>& keep)
{
    QList<ExportTask> tasks = LoadExportTasks(queries, ownerId, gmtDelta);
    // An empty keep exports everything; otherwise the tasks it rejects are dropped before
    // formatting.
    if (keep)
        tasks.removeIf([&keep](const ExportTask& task) { return !keep(task); });
    const QByteArray content = format == ExportFormat::Csv ? TasksToCsv(tasks) : TasksToICalendar(tasks);
    QSaveFile file(path);
    // Any failure, whether in open, a short write or commit, returns QSaveFile's error text. The
    // target file is replaced only by a successful commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return file.errorString();
    return {};
}

int ExportUserId(const TRegistryInfo& settings, TADOQueryPool& queries)
{
    // A user counts as known only with a positive id and at least one USERPROFILE row.
    const auto known = [&queries](int userId) {
        PooledQuery query =
            queries.AcquireQuery(QStringLiteral("SELECT COUNT(*) FROM USERPROFILE WHERE USERID = :USERID"));
        query->bind(u"USERID", userId);
        // The id test comes first, so for an id of 0 or below no row is fetched.
        return userId > 0 && query->next() && query->integer(0) > 0;
    };
    // The last signed-in user wins when known. Otherwise the e-mail of the remembered login is
    // looked up.
    if (const int last = settings.GetLastUserId(); known(last))
        return last;
    QString email;
    QString password;
    settings.GetDefaultLoginInfo(email, password);
    // Only the e-mail is used; the password is overwritten with blanks of the same length.
    password.fill(QLatin1Char(' '));
    if (email.isEmpty())
        return 0;
    // E-mails match regardless of letter case. With several matches the first row found is used;
    // with none the result is 0.
    PooledQuery query = queries.AcquireQuery(
        QStringLiteral("SELECT USERID FROM USERPROFILE WHERE lower(EMAIL) = lower(:EMAIL) LIMIT 1"));
    query->bind(u"EMAIL", email);
    return query->next() ? int(query->integer(0)) : 0;
}

double ExportGmtDelta(TADOQueryPool& queries, int userId, double fallback)
{
    // Joins the profile to its zone, and ORDER BY rowid LIMIT 1 picks one row if TIMEZONEID
    // repeats. A missing profile or zone gives the fallback.
    PooledQuery zone = queries.AcquireQuery(
        QStringLiteral("SELECT Z.GMT FROM USERPROFILE P JOIN TIMEZONES Z ON Z.TIMEZONEID = P.TIMEZONEID "
                       "WHERE P.USERID = :USERID ORDER BY Z.rowid LIMIT 1"));
    zone->bind(u"USERID", userId);
    return zone->next() ? zone->number(0) : fallback;
}
