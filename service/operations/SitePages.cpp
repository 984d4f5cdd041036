// The service's web site as the client shows it: the what's-new page, the page that says why an
// account needs an e-mail address, the survey, the feedback page, the on-line reports and the
// download invitation's body, each in English, Spanish and German (the "lanid" field: 1, 2, 3).
//
// Pages that act for a user (survey, feedback, reports) are opened with a page ticket, never with
// a password or a bare user id: the signed-in client asks "getpageticket" for a random ticket
// bound to the user and the page, good for ten minutes and for one use (a report is used up when
// it is shown, a form when it is sent). Only a hash of the ticket is stored.
#include "http/WebPages.h"
#include "requests/OperationError.h"
#include "requests/OperationRegistry.h"
#include "requests/PacketBuilder.h"
#include "storage/Schema.h"

#include <QCryptographicHash>
#include <sodium.h>

namespace {

// Each statement uses IF NOT EXISTS, and survey 1 is seeded with ON CONFLICT DO NOTHING, so
// running this part again leaves existing tables and rows as they are.
const SchemaPart sitePagesSchema(66, "site pages", R"(
CREATE TABLE IF NOT EXISTS SURVEYS (
    SURVEYID INTEGER PRIMARY KEY,
    ACTIVE INTEGER NOT NULL DEFAULT 1,
    TITLE TEXT NOT NULL
);
INSERT INTO SURVEYS (SURVEYID, ACTIVE, TITLE) VALUES (1, 1, 'Tarvix users') ON CONFLICT DO NOTHING;
CREATE TABLE IF NOT EXISTS SURVEYANSWERS (
    ANSWERID INTEGER PRIMARY KEY AUTOINCREMENT,
    SURVEYID INTEGER NOT NULL REFERENCES SURVEYS (SURVEYID),
    USERID INTEGER NOT NULL REFERENCES USERS (USERID),
    LANGID INTEGER NOT NULL,
    RATING INTEGER NOT NULL,
    RECOMMEND TEXT NOT NULL,
    COMMENTS TEXT NOT NULL DEFAULT '',
    CREATEDAT TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS SURVEYOPTOUTS (
    SURVEYID INTEGER NOT NULL REFERENCES SURVEYS (SURVEYID),
    USERID INTEGER NOT NULL REFERENCES USERS (USERID),
    PRIMARY KEY (SURVEYID, USERID)
);
CREATE TABLE IF NOT EXISTS FEEDBACK (
    FEEDBACKID INTEGER PRIMARY KEY AUTOINCREMENT,
    USERID INTEGER NOT NULL REFERENCES USERS (USERID),
    LANGID INTEGER NOT NULL,
    KIND TEXT NOT NULL,
    COMMENTS TEXT NOT NULL,
    CREATEDAT TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS PAGETICKETS (
    TICKETHASH TEXT PRIMARY KEY,
    USERID INTEGER NOT NULL REFERENCES USERS (USERID),
    PAGE TEXT NOT NULL,
    EXPIRES TEXT NOT NULL
);
)");

// Turned into seconds in getPageTicket: a ticket issued at 12:00:00 expires at 12:10:00.
constexpr int TicketMinutes = 10;
// Used twice: as the textarea's maxlength in the forms and as the cut that comments() applies on
// the service side, so a client that skips the browser limit is still held to it.
constexpr int MaxComments = 4000;

// The pages that take a ticket, as "getpageticket" names them in PAGE.
const QStringList TicketPages = {QStringLiteral("survey"), QStringLiteral("usercomments"),
                                 QStringLiteral("login")};

// One UTF-8 string per language; tr() picks the one for the number that languageOf() returned.
struct Text
{
    const char* en;
    const char* es;
    const char* de;
};

// Anything outside 1 to 3 falls back to English, including text that toLongLong() cannot read (it
// gives 0); for example lanid "7" or "es" both give 1.
int languageOf(const OperationContext& ctx)
{
    const qint64 id = ctx.request.text(QStringLiteral("lanid")).toLongLong();
    return id >= 1 && id <= 3 ? int(id) : 1;
}

// Every number other than 2 and 3 yields the English text, matching the fallback in languageOf()
// and htmlLang().
QString tr(const Text& text, int language)
{
    return QString::fromUtf8(language == 2 ? text.es : language == 3 ? text.de : text.en);
}

const char* htmlLang(int language)
{
    return language == 2 ? "es" : language == 3 ? "de" : "en";
}

// A plain page: no script, no outside resource.
QByteArray page(int language, const QString& title, const QString& body)
{
    // The three-argument arg() fills %1, %2 and %3 in a single pass, so %2 lands in both the title
    // element and the heading, and a "%" marker inside the body is not filled again. Only the
    // title is escaped here; the body goes in as given, so callers escape any request text they
    // put in it.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>%2</title>\n<style>body{font-family:sans-serif;max-width:40em;margin:1em "
                          "auto;line-height:1.4}label{display:block;margin:.4em 0}textarea{width:100%}"
                          "td,th{padding:.2em .8em;text-align:left}</style>\n</head>\n<body>\n<h1>%2</h1>\n%3"
                          "</body>\n</html>\n")
        .arg(QLatin1String(htmlLang(language)), title.toHtmlEscaped(), body)
        .toUtf8();
}

// Issuing and lookup both go through this function, so the stored hash of a ticket matches the
// hash of the same ticket when sent back, even with surrounding spaces, which trimmed() removes.
QString hashOf(const QString& ticket)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(ticket.trimmed().toLatin1(), QCryptographicHash::Sha256).toHex());
}

// The user of a live ticket for the page, or 0. consume: the ticket is used up.
qint64 ticketUser(OperationContext& ctx, const QString& pageName, bool consume)
{
    const QString hash = hashOf(ctx.request.text(QStringLiteral("ticket")));
    // Expired tickets are purged before every lookup, so the SELECT below sees only live ones. The
    // text comparison works because both EXPIRES and this value are written by
    // toString(Qt::ISODate), whose text order follows time order.
    ctx.db.execute(QStringLiteral("DELETE FROM PAGETICKETS WHERE EXPIRES < ?"),
                   {ctx.now.toString(Qt::ISODate)});
    // The PAGE condition binds a ticket to one page: a "survey" ticket finds no user when it is
    // sent to the reports or feedback page. No row gives a null value, which toLongLong() turns
    // into 0.
    const qint64 user =
        ctx.db
            .scalar(QStringLiteral("SELECT USERID FROM PAGETICKETS WHERE TICKETHASH = ? AND PAGE = ?"),
                    {hash, pageName})
            .toLongLong();
    // Only a hit is deleted. The form pages pass consume false so the form can be shown, and the
    // ticket is used up by the answer page when the form is sent.
    if (user && consume)
        ctx.db.execute(QStringLiteral("DELETE FROM PAGETICKETS WHERE TICKETHASH = ?"), {hash});
    return user;
}

const Text ExpiredTitle{"Page expired", "Página caducada", "Seite abgelaufen"};
const Text ExpiredText{
    "This page has expired or has already been used. Please open it again from Tarvix™.",
    "Esta página ha caducado o ya se ha usado. Por favor, ábrala de nuevo desde Tarvix™.",
    "Diese Seite ist abgelaufen oder wurde schon benutzt. Bitte öffnen Sie sie erneut aus Tarvix™."};

// Returned as a normal page rather than an error for a ticket that is missing, expired, used or
// made for another page, in the request's language.
QByteArray expiredPage(int language)
{
    return page(language, tr(ExpiredTitle, language),
                QStringLiteral("<p>%1</p>\n").arg(tr(ExpiredText, language)));
}

// Carries the ticket and language into the form's POST, so the answer page checks the same ticket
// and answers in the same language. The ticket is request text, hence the escaping; the language
// is already a number from languageOf().
QString hidden(const OperationContext& ctx, int language)
{
    return QStringLiteral("<input type=\"hidden\" name=\"ticket\" value=\"%1\">\n"
                          "<input type=\"hidden\" name=\"lanid\" value=\"%2\">\n")
        .arg(ctx.request.text(QStringLiteral("ticket")).toHtmlEscaped())
        .arg(language);
}

// Trimmed before the cut, so leading spaces do not use up the MaxComments characters, and a text
// of spaces only becomes empty.
QString comments(const OperationContext& ctx)
{
    return ctx.request.text(QStringLiteral("COMMENTS")).trimmed().left(MaxComments);
}

// ---- operations ------------------------------------------------------------------------------

QByteArray getPageTicket(OperationContext& ctx)
{
    // Lower-cased before the check, so "Survey" and "survey" name the same page.
    const QString pageName = ctx.request.requireText(QStringLiteral("PAGE")).toLower();
    if (!TicketPages.contains(pageName))
        throw EOperationError::badRequest(QStringLiteral("No such page"));
    // Sixteen bytes from libsodium's random source become a 32-character hex ticket. Only its hash
    // is inserted; the plain ticket leaves the service once, in this answer.
    unsigned char secret[16];
    randombytes_buf(secret, sizeof secret);
    const QString ticket =
        QString::fromLatin1(QByteArray(reinterpret_cast<char*>(secret), sizeof secret).toHex());
    ctx.db.execute(
        QStringLiteral("INSERT INTO PAGETICKETS (TICKETHASH, USERID, PAGE, EXPIRES) VALUES (?, ?, ?, ?)"),
        {hashOf(ticket), ctx.userId, pageName, ctx.now.addSecs(TicketMinutes * 60).toString(Qt::ISODate)});
    return PacketBuilder({{QStringLiteral("TICKET"), FieldType::Text}}).addRow({ticket}).write();
}

// The active survey the user has neither answered nor declined: its page, relative to the site.
QByteArray getActiveSurvey(OperationContext& ctx)
{
    // Picks the lowest-numbered active survey that this user has neither answered nor opted out
    // of; no such survey gives 0.
    const qint64 survey =
        ctx.db
            .scalar(QStringLiteral("SELECT SURVEYID FROM SURVEYS S WHERE ACTIVE = 1 AND NOT EXISTS "
                                   "(SELECT 1 FROM SURVEYANSWERS A WHERE A.SURVEYID = S.SURVEYID AND "
                                   "A.USERID = ?) AND NOT EXISTS (SELECT 1 FROM SURVEYOPTOUTS O WHERE "
                                   "O.SURVEYID = S.SURVEYID AND O.USERID = ?) ORDER BY SURVEYID LIMIT 1"),
                    {ctx.userId, ctx.userId})
            .toLongLong();
    // The LINK column is always declared; an answer with no row tells the client there is no
    // survey to show.
    PacketBuilder packet({{QStringLiteral("LINK"), FieldType::Text}});
    if (survey)
        packet.addRow({QStringLiteral("/survey.dbsp")});
    return packet.write();
}

QByteArray notParticipateSurvey(OperationContext& ctx)
{
    // Opts the user out of every active survey at once; ON CONFLICT DO NOTHING skips surveys he
    // already declined, so repeating the call changes nothing.
    ctx.db.execute(QStringLiteral("INSERT INTO SURVEYOPTOUTS (SURVEYID, USERID) SELECT SURVEYID, ? FROM "
                                  "SURVEYS WHERE ACTIVE = 1 ON CONFLICT DO NOTHING"),
                   {ctx.userId});
    return {};
}

// These run with Access::Session and take the user from ctx.userId; the pages below find the user
// from the ticket instead.
const OperationGroup siteOperations({
    {"getpageticket", Access::Session, &getPageTicket},
    {"getactivesurvey", Access::Session, &getActiveSurvey},
    {"notparticipatesurvey", Access::Session, &notParticipateSurvey},
});

// ---- what's new ------------------------------------------------------------------------------

const Text WhatsNewTitle{"What's new in Tarvix™", "Novedades de Tarvix™", "Neu in Tarvix™"};
const Text WhatsNewBody{
    "<ul>\n<li>Recurrent tasks: daily, weekly, monthly and yearly patterns, created by the service.</li>\n"
    "<li>Task search in titles, bodies and notes, and printed task lists.</li>\n"
    "<li>Invite a friend from the main window: by e-mail, with or without an account ready for him.</li>\n"
    "<li>On-line reports with your own figures, an online survey and a feedback page.</li>\n</ul>\n"
    "<p>Thank you for using Tarvix™.</p>\n",
    "<ul>\n<li>Tareas recurrentes: diarias, semanales, mensuales y anuales, creadas por el servicio.</li>\n"
    "<li>Búsqueda de tareas en títulos, textos y notas, e impresión de listas de tareas.</li>\n"
    "<li>Invite a un amigo desde la ventana principal: por correo, con o sin una cuenta preparada para "
    "él.</li>\n"
    "<li>Informes en línea con sus propias cifras, una encuesta en línea y una página de "
    "comentarios.</li>\n</ul>\n"
    "<p>Gracias por usar Tarvix™.</p>\n",
    "<ul>\n<li>Wiederkehrende Aufgaben: täglich, wöchentlich, monatlich und jährlich, vom Dienst "
    "erstellt.</li>\n"
    "<li>Aufgabensuche in Titeln, Texten und Notizen sowie gedruckte Aufgabenlisten.</li>\n"
    "<li>Laden Sie einen Freund aus dem Hauptfenster ein: per E-Mail, mit oder ohne vorbereitetes "
    "Konto.</li>\n"
    "<li>Online-Berichte mit Ihren eigenen Zahlen, eine Online-Umfrage und eine Feedback-Seite.</li>\n</ul>\n"
    "<p>Danke, dass Sie Tarvix™ benutzen.</p>\n"};

// Takes no ticket: the page holds only fixed text, chosen by lanid.
QByteArray whatsNewPage(OperationContext& ctx)
{
    const int language = languageOf(ctx);
    return page(language, tr(WhatsNewTitle, language), tr(WhatsNewBody, language));
}

// ---- why an e-mail address (the introduction wizard's link) -----------------------------------

const Text WhyEmailTitle{"Why do I need to provide my e-mail address?",
                         "¿Por qué necesito indicar mi dirección de correo?",
                         "Warum muss ich meine E-Mail-Adresse angeben?"};
const Text WhyEmailBody{
    "<p>Your e-mail address is the name of your Tarvix™ account: you sign in with it, and your "
    "co-workers find you and send you tasks by it.</p>\n"
    "<p>It is shown only to your co-workers, and in the users' directory only when you choose to list "
    "your profile. Tarvix™ does not send you advertising; a mail reaches you only when a co-worker "
    "invites you.</p>\n",
    "<p>Su dirección de correo es el nombre de su cuenta de Tarvix™: con ella inicia la sesión, y sus "
    "compañeros le encuentran y le envían tareas por ella.</p>\n"
    "<p>Solo la ven sus compañeros, y en el directorio de usuarios solo si usted decide publicar su "
    "perfil. Tarvix™ no le envía publicidad; solo recibe un correo cuando un compañero le invita.</p>\n",
    "<p>Ihre E-Mail-Adresse ist der Name Ihres Tarvix™-Kontos: Mit ihr melden Sie sich an, und Ihre "
    "Mitarbeiter finden Sie darüber und senden Ihnen Aufgaben.</p>\n"
    "<p>Sie sehen nur Ihre Mitarbeiter, und im Benutzerverzeichnis erscheint sie nur, wenn Sie Ihr Profil "
    "dort aufführen lassen. Tarvix™ sendet Ihnen keine Werbung; eine E-Mail erhalten Sie nur, wenn ein "
    "Mitarbeiter Sie einlädt.</p>\n"};

// Like the what's-new page, fixed text chosen only by lanid.
QByteArray whyMyEmailPage(OperationContext& ctx)
{
    const int language = languageOf(ctx);
    return page(language, tr(WhyEmailTitle, language), tr(WhyEmailBody, language));
}

// ---- survey ----------------------------------------------------------------------------------

const Text SurveyTitle{"Online Survey", "Encuesta en línea", "Online-Umfrage"};
const Text SurveyRating{"How useful is Tarvix™ for your work? (1 = not at all, 5 = very)",
                        "¿Qué tan útil es Tarvix™ para su trabajo? (1 = nada, 5 = mucho)",
                        "Wie nützlich ist Tarvix™ für Ihre Arbeit? (1 = gar nicht, 5 = sehr)"};
const Text SurveyRecommend{"Would you recommend Tarvix™ to a colleague?",
                           "¿Recomendaría Tarvix™ a un colega?",
                           "Würden Sie Tarvix™ einem Kollegen empfehlen?"};
const Text Yes{"Yes", "Sí", "Ja"};
const Text No{"No", "No", "Nein"};
const Text SurveyComments{"What should we improve?", "¿Qué deberíamos mejorar?",
                          "Was sollten wir verbessern?"};
const Text Send{"Send", "Enviar", "Senden"};
const Text Thanks{"Thank you", "Gracias", "Vielen Dank"};
const Text ThanksText{"Your answers have been received.", "Hemos recibido sus respuestas.",
                      "Ihre Antworten sind angekommen."};

// The ticket is checked but not used up, so the form can be reloaded until it is sent.
QByteArray surveyPage(OperationContext& ctx)
{
    const int language = languageOf(ctx);
    if (!ticketUser(ctx, QStringLiteral("survey"), false))
        return expiredPage(language);
    QString rating;
    // Five radio buttons share the name RATING; one required member of a radio group is enough for
    // the browser to demand a choice in the whole group.
    for (int i = 1; i <= 5; ++i)
        rating += QStringLiteral("<label><input type=\"radio\" name=\"RATING\" value=\"%1\"%2> %1</label>\n")
                      .arg(i)
                      .arg(i == 1 ? QStringLiteral(" required") : QString());
    // The seven-argument arg() fills %1 to %7 in one pass; each later single arg() then fills the
    // lowest marker left, first %8 with MaxComments, then %9 with the button text.
    const QString body =
        QStringLiteral(
            "<form method=\"post\" action=\"surveyanswer.dbsp\">\n%1<fieldset><legend>%2</legend>\n%3"
            "</fieldset>\n<fieldset><legend>%4</legend>\n"
            "<label><input type=\"radio\" name=\"RECOMMEND\" value=\"Y\" required> %5</label>\n"
            "<label><input type=\"radio\" name=\"RECOMMEND\" value=\"N\"> %6</label>\n</fieldset>\n"
            "<label>%7<textarea name=\"COMMENTS\" rows=\"5\" maxlength=\"%8\"></textarea></label>\n"
            "<p><button type=\"submit\" id=\"send\">%9</button></p>\n</form>\n")
            .arg(hidden(ctx, language), tr(SurveyRating, language), rating, tr(SurveyRecommend, language),
                 tr(Yes, language), tr(No, language), tr(SurveyComments, language))
            .arg(MaxComments)
            .arg(tr(Send, language));
    return page(language, tr(SurveyTitle, language), body);
}

QByteArray surveyAnswerPage(OperationContext& ctx)
{
    const int language = languageOf(ctx);
    // The ticket is used up before the fields are checked, so it is gone before the answer is
    // stored.
    const qint64 user = ticketUser(ctx, QStringLiteral("survey"), true);
    if (!user)
        return expiredPage(language);
    // RATING must lie between 1 and 5, the range the form's radio buttons offer.
    const qint64 rating = ctx.request.requireInt(QStringLiteral("RATING"), 1, 5);
    const QString recommend = ctx.request.requireText(QStringLiteral("RECOMMEND"));
    // Only the exact strings "Y" and "N" from the form's radio values are accepted.
    if (recommend != QLatin1String("Y") && recommend != QLatin1String("N"))
        throw EOperationError::badRequest(QStringLiteral("RECOMMEND is Y or N"));
    // INSERT ... SELECT files the answer under the lowest-numbered active survey; when none is
    // active no row is inserted, yet the thanks page below is still returned.
    ctx.db.execute(
        QStringLiteral("INSERT INTO SURVEYANSWERS (SURVEYID, USERID, LANGID, RATING, RECOMMEND, COMMENTS, "
                       "CREATEDAT) SELECT SURVEYID, ?, ?, ?, ?, ?, ? FROM SURVEYS WHERE ACTIVE = 1 "
                       "ORDER BY SURVEYID LIMIT 1"),
        {user, language, rating, recommend, comments(ctx), ctx.now.toString(Qt::ISODate)});
    return page(language, tr(Thanks, language), QStringLiteral("<p>%1</p>\n").arg(tr(ThanksText, language)));
}

// ---- feedback --------------------------------------------------------------------------------

const Text FeedbackTitle{"User FeedBack", "Comentarios de usuarios", "Benutzer-Feedback"};
const Text FeedbackKind{"Your message is", "Su mensaje es", "Ihre Nachricht ist"};
const Text KindIdea{"an idea", "una idea", "eine Idee"};
const Text KindProblem{"a problem", "un problema", "ein Problem"};
const Text KindPraise{"praise", "un elogio", "ein Lob"};
const Text FeedbackText{"Your comments", "Sus comentarios", "Ihre Kommentare"};

// Same ticket rule as the survey form; the "idea" radio is checked by default, so KIND is sent
// even when the user picks nothing.
QByteArray feedbackPage(OperationContext& ctx)
{
    const int language = languageOf(ctx);
    if (!ticketUser(ctx, QStringLiteral("usercomments"), false))
        return expiredPage(language);
    const QString body =
        QStringLiteral(
            "<form method=\"post\" action=\"usercommentsanswer.dbsp\">\n%1<fieldset><legend>%2</legend>\n"
            "<label><input type=\"radio\" name=\"KIND\" value=\"idea\" checked> %3</label>\n"
            "<label><input type=\"radio\" name=\"KIND\" value=\"problem\"> %4</label>\n"
            "<label><input type=\"radio\" name=\"KIND\" value=\"praise\"> %5</label>\n</fieldset>\n"
            "<label>%6<textarea name=\"COMMENTS\" rows=\"8\" maxlength=\"%7\" required></textarea></label>\n"
            "<p><button type=\"submit\" id=\"send\">%8</button></p>\n</form>\n")
            .arg(hidden(ctx, language), tr(FeedbackKind, language), tr(KindIdea, language),
                 tr(KindProblem, language), tr(KindPraise, language), tr(FeedbackText, language))
            .arg(MaxComments)
            .arg(tr(Send, language));
    return page(language, tr(FeedbackTitle, language), body);
}

QByteArray feedbackAnswerPage(OperationContext& ctx)
{
    const int language = languageOf(ctx);
    const qint64 user = ticketUser(ctx, QStringLiteral("usercomments"), true);
    if (!user)
        return expiredPage(language);
    const QString kind = ctx.request.text(QStringLiteral("KIND"));
    // Any value outside the three radio values of the form is refused.
    if (!QStringList{QStringLiteral("idea"), QStringLiteral("problem"), QStringLiteral("praise")}.contains(
            kind))
        throw EOperationError::badRequest(QStringLiteral("Unknown KIND"));
    const QString text = comments(ctx);
    // Checked after comments() trims, so a message of spaces only is refused as well, matching the
    // textarea's required attribute.
    if (text.isEmpty())
        throw EOperationError::badRequest(QStringLiteral("COMMENTS is empty"));
    ctx.db.execute(
        QStringLiteral("INSERT INTO FEEDBACK (USERID, LANGID, KIND, COMMENTS, CREATEDAT) VALUES (?, ?, ?, "
                       "?, ?)"),
        {user, language, kind, text, ctx.now.toString(Qt::ISODate)});
    return page(language, tr(Thanks, language), QStringLiteral("<p>%1</p>\n").arg(tr(ThanksText, language)));
}

// ---- on-line reports -------------------------------------------------------------------------

const Text ReportsTitle{"On-Line Reports", "Informes en línea", "Online-Berichte"};
const Text ReportsFor{"Figures of %1", "Cifras de %1", "Zahlen von %1"};
const Text Sent{"Tasks I sent", "Tareas que envié", "Von mir gesendete Aufgaben"};
const Text Received{"Tasks I received", "Tareas que recibí", "Von mir empfangene Aufgaben"};
const Text Active{"Active", "Activas", "Aktiv"};
const Text Completed{"Completed, waiting for the initiator", "Completadas, esperando al iniciador",
                     "Erledigt, wartet auf den Auftraggeber"};
const Text Closed{"Closed", "Cerradas", "Abgeschlossen"};
const Text Other{"Rejected or killed", "Rechazadas o eliminadas", "Abgelehnt oder beendet"};
const Text Coworkers{"Co-workers", "Compañeros de trabajo", "Mitarbeiter"};

QByteArray reportsPage(OperationContext& ctx)
{
    const int language = languageOf(ctx);
    // The reports page uses the "login" ticket and uses it up on display, so reloading the page
    // shows the expired page.
    const qint64 user = ticketUser(ctx, QStringLiteral("login"), true);
    if (!user)
        return expiredPage(language);
    auto me = ctx.db.query(QStringLiteral("SELECT FIRSTNAME, LASTNAME FROM USERS WHERE USERID = ?"), {user});
    // With no USERS row the name stays empty, and the heading shows no name.
    const QString name =
        me->next() ? (me->value(0).toString() + QLatin1Char(' ') + me->value(1).toString()) : QString();
    // Both the column name and the condition are put into the SQL text by arg(); they come only
    // from the constant lists in this function, and the user id is the one bound value. KILLED = 0
    // keeps killed tasks out of every count.
    const auto count = [&](const char* side, const QString& condition) {
        return ctx.db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM TASKS WHERE %1 = ? AND KILLED = 0 AND %2")
                        .arg(QLatin1String(side), condition),
                    {user})
            .toLongLong();
    };
    // Status bands for the four rows: a task with status 60 counts as Completed, one with 80 as
    // Closed, and any status of 75 or more other than 80 as Other.
    const QList<std::pair<const Text*, QString>> rows = {
        {&Active, QStringLiteral("TASKSTATUS < 50")},
        {&Completed, QStringLiteral("TASKSTATUS >= 50 AND TASKSTATUS < 75")},
        {&Closed, QStringLiteral("TASKSTATUS = 80")},
        {&Other, QStringLiteral("TASKSTATUS NOT IN (80) AND TASKSTATUS >= 75")},
    };
    QString table = QStringLiteral("<table>\n<tr><th></th><th>%1</th><th>%2</th></tr>\n")
                        .arg(tr(Sent, language), tr(Received, language));
    // Each row runs two COUNT queries, one by INITIATORID for the sent column and one by
    // PERFORMERID for the received column; a task whose initiator and performer are both this user
    // counts in both.
    for (const auto& [label, condition] : rows)
        table +=
            QStringLiteral("<tr><th>%1</th><td class=\"sent\">%2</td><td class=\"received\">%3</td></tr>\n")
                .arg(tr(*label, language))
                .arg(count("INITIATORID", condition))
                .arg(count("PERFORMERID", condition));
    table += QStringLiteral("</table>\n");
    // Counts this user's RELATIONS rows whose STATUS is below 3.
    const qint64 coworkers =
        ctx.db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM RELATIONS WHERE OWNERID = ? AND STATUS < 3"), {user})
            .toLongLong();
    // The name is trimmed and escaped and put into ReportsFor first; the outer three-argument
    // arg() then fills the heading, table and label in one pass, and the count fills %4.
    const QString body =
        QStringLiteral("<h2>%1</h2>\n%2<p>%3: <span class=\"coworkers\">%4</span></p>\n")
            .arg(tr(ReportsFor, language).arg(name.trimmed().toHtmlEscaped()), table, tr(Coworkers, language))
            .arg(coworkers);
    return page(language, tr(ReportsTitle, language), body);
}

// ---- download invitation ---------------------------------------------------------------------

const Text InviteHeading{"%1 invites you to try Tarvix™", "%1 le invita a probar Tarvix™",
                         "%1 lädt Sie ein, Tarvix™ auszuprobieren"};
// No account exists for the address: the person creates his own, if he wants one.
const Text InviteText{
    "<p>Tarvix™ is a desktop program to send tasks to your co-workers and follow them until they are "
    "done.</p>\n"
    "<p>Install Tarvix™, start it and create your account with the address <b>%1</b> or any other of your "
    "choice.</p>\n",
    "<p>Tarvix™ es un programa de escritorio para enviar tareas a sus compañeros y seguirlas hasta que se "
    "terminan.</p>\n<p>Instale Tarvix™, inícielo y cree su cuenta con la dirección <b>%1</b> o con otra "
    "de su elección.</p>\n",
    "<p>Tarvix™ ist ein Desktop-Programm, mit dem Sie Ihren Mitarbeitern Aufgaben senden und sie bis zum "
    "Ende verfolgen.</p>\n<p>Installieren und starten Sie Tarvix™ und legen Sie Ihr Konto mit der Adresse "
    "<b>%1</b> oder einer anderen Adresse Ihrer Wahl an.</p>\n"};

// The language comes from the page name that was requested, not from lanid. Both request values
// are trimmed, cut to 200 or 128 characters and escaped before they reach the HTML.
QByteArray inviteBody(OperationContext& ctx, int language)
{
    const QString referrer = ctx.request.text(QStringLiteral("REFERRER")).trimmed().left(200).toHtmlEscaped();
    const QString email = ctx.request.text(QStringLiteral("email")).trimmed().left(128).toHtmlEscaped();
    // Without an address there is no page: the answer is an empty body.
    if (email.isEmpty())
        return {};
    return page(language, tr(InviteHeading, language).arg(referrer), tr(InviteText, language).arg(email));
}

QByteArray inviteEnglish(OperationContext& ctx)
{
    return inviteBody(ctx, 1);
}
QByteArray inviteSpanish(OperationContext& ctx)
{
    return inviteBody(ctx, 2);
}
QByteArray inviteGerman(OperationContext& ctx)
{
    return inviteBody(ctx, 3);
}

// The names here are the ones the forms post to ("surveyanswer", "usercommentsanswer") and the
// ones in TicketPages ("survey", "usercomments", "login"), so a ticket's PAGE and the page that
// checks it use the same string.
const WebPageGroup sitePages({
    {"whatsnewetc", "text/html; charset=utf-8", &whatsNewPage},
    {"whymyemail", "text/html; charset=utf-8", &whyMyEmailPage},
    {"survey", "text/html; charset=utf-8", &surveyPage},
    {"surveyanswer", "text/html; charset=utf-8", &surveyAnswerPage},
    {"usercomments", "text/html; charset=utf-8", &feedbackPage},
    {"usercommentsanswer", "text/html; charset=utf-8", &feedbackAnswerPage},
    {"login", "text/html; charset=utf-8", &reportsPage},
    {"invite", "text/html; charset=utf-8", &inviteEnglish},
    {"invitees", "text/html; charset=utf-8", &inviteSpanish},
    {"invitede", "text/html; charset=utf-8", &inviteGerman},
});

} // namespace
