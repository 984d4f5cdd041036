// Each user's tasks as a read-only iCalendar feed (RFC 5545 to-dos) that calendar programs
// subscribe to: "/calendar/<secret>.ics". Calendar programs cannot sign in, so the address itself
// is the key: 32 random bytes, kept per user until he renews it, which shuts the old address out.
// The secret is stored as it is (the client shows the address again on any computer); it reads
// nothing that the database holding it does not already hold.
#include "domain/Tasks.h"
#include "http/WebPages.h"
#include "requests/OperationError.h"
#include "requests/OperationRegistry.h"
#include "requests/PacketBuilder.h"
#include "storage/Schema.h"

#include <libical/ical.h>
#include <sodium.h>

namespace {

// Keeps one random secret per user in CALENDARFEEDS and serves that user's tasks, as iCalendar
// to-dos, to whoever presents the secret. Two session operations hand the client the feed path.
// getCalendarFeed makes the secret on first use and renewCalendarFeed replaces it, both through
// storeNewSecret, which deletes and reinserts the user's single row. USERID is the key and SECRET
// is unique. The page calendarPage looks the secret up, finds its owner, selects the tasks his
// side has not put away, turns each into a VTODO inside one VCALENDAR, then writes the calendar
// out as text and frees it.
const SchemaPart calendarFeedSchema(85, "calendar feeds", R"(
CREATE TABLE IF NOT EXISTS CALENDARFEEDS (
    USERID INTEGER PRIMARY KEY REFERENCES USERS (USERID),
    SECRET TEXT NOT NULL UNIQUE,
    CREATEDAT TEXT NOT NULL
);
)");

constexpr int SecretBytes = 32;

// Draws 32 bytes from libsodium and hex-encodes them, so a secret is always 64 lowercase hex
// characters; calendarPage's length check relies on that count.
QString newSecret()
{
    unsigned char secret[SecretBytes];
    randombytes_buf(secret, sizeof secret);
    return QString::fromLatin1(QByteArray(reinterpret_cast<char*>(secret), sizeof secret).toHex());
}

// The feed's path relative to the site; the client puts its own service address before it.
QByteArray feedAnswer(const QString& secret)
{
    // One-row packet with a single FEEDPATH text field holding the relative path built from the
    // secret.
    return PacketBuilder({{QStringLiteral("FEEDPATH"), FieldType::Text}})
        .addRow({QStringLiteral("/calendar/%1.ics").arg(secret)})
        .write();
}

// The delete comes before the insert because USERID is the primary key, which leaves at most one
// row per user. Once the old row is gone, the old secret no longer matches calendarPage's lookup.
// CREATEDAT records the request time as ISO text.
QString storeNewSecret(OperationContext& ctx)
{
    const QString secret = newSecret();
    ctx.db.execute(QStringLiteral("DELETE FROM CALENDARFEEDS WHERE USERID = ?"), {ctx.userId});
    ctx.db.execute(QStringLiteral("INSERT INTO CALENDARFEEDS (USERID, SECRET, CREATEDAT) VALUES (?, ?, ?)"),
                   {ctx.userId, secret, ctx.now.toString(Qt::ISODate)});
    return secret;
}

// The user's feed address, made on the first ask.
QByteArray getCalendarFeed(OperationContext& ctx)
{
    // scalar yields a null QVariant when the user has no row yet, and only that case stores a new
    // secret; an existing secret is returned unchanged.
    const QVariant secret =
        ctx.db.scalar(QStringLiteral("SELECT SECRET FROM CALENDARFEEDS WHERE USERID = ?"), {ctx.userId});
    return feedAnswer(secret.isNull() ? storeNewSecret(ctx) : secret.toString());
}

// A new address; the old one answers 404 from now on.
QByteArray renewCalendarFeed(OperationContext& ctx)
{
    // Always stores a fresh secret, even when the user never asked for one before.
    return feedAnswer(storeNewSecret(ctx));
}

const OperationGroup calendarFeedOperations({
    {"getcalendarfeed", Access::Session, &getCalendarFeed},
    {"renewcalendarfeed", Access::Session, &renewCalendarFeed},
});

// ---- the feed ---------------------------------------------------------------------------------

icaltimetype utcTime(const QString& stored)
{
    // The clock fields are copied as fromStoredDateText gives them and only labelled UTC; no zone
    // shift happens here, and any milliseconds are dropped.
    const QDateTime t = fromStoredDateText(stored);
    // Starting from the null time leaves is_date at 0, so the value is written as a date-time, not
    // a plain date.
    icaltimetype result = icaltime_null_time();
    result.year = t.date().year();
    result.month = t.date().month();
    result.day = t.date().day();
    result.hour = t.time().hour();
    result.minute = t.time().minute();
    result.second = t.time().second();
    result.zone = icaltimezone_get_utc_timezone();
    return result;
}

icalproperty_status statusOf(int status, bool killed)
{
    // The killed flag is tested first, so a killed task is CANCELLED whatever its status; any
    // status not named in these tests ends as NEEDS-ACTION.
    if (killed || status == Tasks::Killed || status == Tasks::Removed)
        return ICAL_STATUS_CANCELLED;
    if (status == Tasks::WorkingOnIt || status == Tasks::NeedMoreTime)
        return ICAL_STATUS_INPROCESS;
    if (status == Tasks::Complete || status == Tasks::Closed || status == Tasks::Confirmed)
        return ICAL_STATUS_COMPLETED;
    return ICAL_STATUS_NEEDSACTION; // not read yet, or rejected and back with the performer
}

icalproperty* person(icalproperty* property, const QString& first, const QString& last)
{
    // First and last name are joined and trimmed: "" and "Smith" give "Smith", while two empty
    // names give nothing and no CN parameter is added.
    const QByteArray name = (first + QLatin1Char(' ') + last).trimmed().toUtf8();
    if (!name.isEmpty())
        icalproperty_add_parameter(property, icalparameter_new_cn(name.constData()));
    return property;
}

QByteArray toMailto(const QString& email)
{
    // An empty email still yields the bare text "mailto:".
    return "mailto:" + email.toUtf8();
}

QByteArray calendarPage(OperationContext& ctx)
{
    const QString secret = ctx.request.text(QStringLiteral("feedkey"));
    // Any length other than 64 is rejected before the database is asked, with the same 404 that an
    // unknown secret gets below.
    if (secret.size() != 2 * SecretBytes)
        throw EOperationError(404, QStringLiteral("No such calendar"));
    auto owner = ctx.db.query(QStringLiteral("SELECT U.USERID, U.FIRSTNAME, U.LASTNAME FROM CALENDARFEEDS F "
                                             "JOIN USERS U ON U.USERID = F.USERID WHERE F.SECRET = ?"),
                              {secret});
    if (!owner->next())
        throw EOperationError(404, QStringLiteral("No such calendar"));
    const qint64 userId = owner->integer(QStringLiteral("USERID"));
    // Trimmed, so an empty first name leaves no leading space in the calendar name.
    const QString ownerName = (owner->text(QStringLiteral("FIRSTNAME")) + QLatin1Char(' ') +
                               owner->text(QStringLiteral("LASTNAME")))
                                  .trimmed();

    icalcomponent* calendar = icalcomponent_new_vcalendar();
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Tarvix//Task feed//EN"));
    const QByteArray calendarName = QStringLiteral("Tarvix™ – %1").arg(ownerName).toUtf8();
    icalproperty* name = icalproperty_new_x(calendarName.constData());
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar, name);
    // Subscribers that honour it look again every quarter of an hour.
    icalproperty* refresh = icalproperty_new_x("PT15M");
    icalproperty_set_x_name(refresh, "X-PUBLISHED-TTL");
    icalcomponent_add_property(calendar, refresh);

    // One timestamp for the whole answer, used as every to-do's DTSTAMP. It goes through the
    // stored text form so that it is parsed the same way as the task dates.
    const icaltimetype now = utcTime(storedDateText(ctx.now));
    // The user's tasks that his side has not put away: as initiator or as performer.
    auto tasks = ctx.db.query(
        QStringLiteral("SELECT T.TASKID, T.TITLE, T.BODY, T.DUEDATE, T.CREATIONDT, T.TASKSTATUS, T.KILLED, "
                       "I.EMAIL AS IEMAIL, I.FIRSTNAME AS IFIRST, I.LASTNAME AS ILAST, "
                       "P.EMAIL AS PEMAIL, P.FIRSTNAME AS PFIRST, P.LASTNAME AS PLAST FROM TASKS T "
                       "JOIN USERS I ON I.USERID = T.INITIATORID JOIN USERS P ON P.USERID = T.PERFORMERID "
                       "WHERE (T.INITIATORID = ? AND T.INITIATORDONE = 0) OR (T.PERFORMERID = ? AND "
                       "T.PERFORMERDONE = 0) "
                       "ORDER BY T.TASKID"),
        {userId, userId});
    while (tasks->next()) {
        icalcomponent* todo = icalcomponent_new_vtodo();
        // The UID comes from TASKID alone, so a task keeps the same UID on every fetch and
        // subscribers can match it to the entry they already hold.
        const QByteArray uid =
            QStringLiteral("plomo-task-%1").arg(tasks->integer(QStringLiteral("TASKID"))).toUtf8();
        icalcomponent_add_property(todo, icalproperty_new_uid(uid.constData()));
        icalcomponent_add_property(todo, icalproperty_new_dtstamp(now));
        icalcomponent_add_property(
            todo, icalproperty_new_summary(tasks->text(QStringLiteral("TITLE")).toUtf8().constData()));
        const QString body = tasks->text(QStringLiteral("BODY"));
        if (!body.isEmpty())
            icalcomponent_add_property(todo, icalproperty_new_description(body.toUtf8().constData()));
        const QString due = tasks->text(QStringLiteral("DUEDATE"));
        // A due date that is empty or does not parse is left out, not sent as a broken value.
        if (!due.isEmpty() && fromStoredDateText(due).isValid())
            icalcomponent_add_property(todo, icalproperty_new_due(utcTime(due)));
        const QString created = tasks->text(QStringLiteral("CREATIONDT"));
        // The creation time follows the same rule as the due date.
        if (!created.isEmpty() && fromStoredDateText(created).isValid())
            icalcomponent_add_property(todo, icalproperty_new_created(utcTime(created)));
        icalcomponent_add_property(
            todo, icalproperty_new_status(statusOf(int(tasks->integer(QStringLiteral("TASKSTATUS"))),
                                                   tasks->integer(QStringLiteral("KILLED")) != 0)));
        // The initiator becomes ORGANIZER and the performer ATTENDEE, each with an optional CN.
        icalcomponent_add_property(
            todo,
            person(icalproperty_new_organizer(toMailto(tasks->text(QStringLiteral("IEMAIL"))).constData()),
                   tasks->text(QStringLiteral("IFIRST")), tasks->text(QStringLiteral("ILAST"))));
        icalcomponent_add_property(
            todo,
            person(icalproperty_new_attendee(toMailto(tasks->text(QStringLiteral("PEMAIL"))).constData()),
                   tasks->text(QStringLiteral("PFIRST")), tasks->text(QStringLiteral("PLAST"))));
        icalcomponent_add_component(calendar, todo);
    }
    // The _r variant returns a string that the caller owns. It is copied into the QByteArray
    // before free. The calendar is freed last, which also frees the to-dos added to it.
    char* text = icalcomponent_as_ical_string_r(calendar);
    QByteArray result(text);
    free(text);
    icalcomponent_free(calendar);
    return result;
}

// The page named "calendar" answers with the text/calendar content type in UTF-8.
const WebPageGroup calendarPages({
    {"calendar", "text/calendar; charset=utf-8", &calendarPage},
});

} // namespace
