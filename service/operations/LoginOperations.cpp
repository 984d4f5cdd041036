// Sign-in: checks the e-mail and password (with the device token the client brings, if any) and
// answers the profile with a session token and the device's token; a sign-in that is slowed down
// is answered 429 with "Retry-After". Log-out ends the caller's session.
#include "domain/Accounts.h"
#include "domain/Sessions.h"
#include "requests/OperationError.h"
#include "requests/OperationRegistry.h"
#include "requests/PacketBuilder.h"

namespace {

// Reads the required e-mail and password, then passes the optional DEVICETOKEN, the time and the
// caller's source to Accounts::signIn. A throttled sign-in ends in an error. Any other result that
// is not Accepted returns an empty answer, with no error and no profile. Only an accepted sign-in
// opens a session and answers one profile row.
QByteArray login(OperationContext& ctx)
{
    const QString email = ctx.request.requireText(QStringLiteral("email"));
    const QString password = ctx.request.requireText(QStringLiteral("password"));
    // The source pairs the peer's address with the configured failure limit per source, so
    // throttling is judged per address as well as per account data.
    const Accounts::SignInSource source{ctx.peerAddress, ctx.config.signInFailuresPerSource};
    const Accounts::SignInAnswer signIn = Accounts::signIn(
        ctx.db, email, password, ctx.request.text(QStringLiteral("DEVICETOKEN")), ctx.now, source);
    // waitSeconds goes both into the message and into the error itself. For example, 30 gives "try
    // again in 30 seconds" and a 30-second wait for the client.
    if (signIn.result == Accounts::SignInResult::Throttled)
        throw EOperationError::tooManyRequests(
            QStringLiteral("Too many sign-in attempts; try again in %1 seconds").arg(signIn.waitSeconds),
            signIn.waitSeconds);
    // Wrong credentials and every other refusal look the same to the client: an empty answer.
    if (signIn.result != Accounts::SignInResult::Accepted)
        return {};
    const qint64 userId = signIn.userId;

    // The session is opened before the profile is read, so the answer always carries a working
    // token. APPCRC is passed along as sent, empty when absent.
    const QString token = Sessions::open(ctx.db, userId, ctx.request.text(QStringLiteral("APPCRC")), ctx.now);
    auto row = ctx.db.query(QStringLiteral("SELECT * FROM USERS WHERE USERID = ?"), {userId});
    // The header lists 21 fields and addRow gives 21 values, which must stay in the same order.
    // USERID comes from the sign-in rather than the row. GMTDELTA and ATTFREESPACE are computed by
    // Accounts, not read from stored columns.
    row->next();
    // The password is never sent back: USERPASSWORD stays empty.
    return PacketBuilder({{QStringLiteral("LISTMYPROFILE"), FieldType::Text},
                          {QStringLiteral("SEX"), FieldType::Text},
                          {QStringLiteral("TIMEZONEID"), FieldType::Integer},
                          {QStringLiteral("USERID"), FieldType::Integer},
                          {QStringLiteral("COUNTRYID"), FieldType::Integer},
                          {QStringLiteral("USERPASSWORD"), FieldType::Text},
                          {QStringLiteral("CELLPHONE"), FieldType::Text},
                          {QStringLiteral("FIRSTNAME"), FieldType::Text},
                          {QStringLiteral("INITIALS"), FieldType::Text},
                          {QStringLiteral("ADDRESS"), FieldType::Text},
                          {QStringLiteral("CITY"), FieldType::Text},
                          {QStringLiteral("COMPANY"), FieldType::Text},
                          {QStringLiteral("LASTNAME"), FieldType::Text},
                          {QStringLiteral("EMAIL"), FieldType::Text},
                          {QStringLiteral("WEBPAGE"), FieldType::Text},
                          {QStringLiteral("TELEPHONE"), FieldType::Text},
                          {QStringLiteral("BIRTHDATE"), FieldType::DateTime},
                          {QStringLiteral("GMTDELTA"), FieldType::Float},
                          {QStringLiteral("ATTFREESPACE"), FieldType::Float},
                          {QStringLiteral("SESSIONTOKEN"), FieldType::Text},
                          {QStringLiteral("DEVICETOKEN"), FieldType::Text}})
        .addRow({row->value(QStringLiteral("LISTMYPROFILE")),
                 row->value(QStringLiteral("SEX")),
                 row->value(QStringLiteral("TIMEZONEID")),
                 userId,
                 row->value(QStringLiteral("COUNTRYID")),
                 QString(),
                 row->value(QStringLiteral("CELLPHONE")),
                 row->value(QStringLiteral("FIRSTNAME")),
                 row->value(QStringLiteral("INITIALS")),
                 row->value(QStringLiteral("ADDRESS")),
                 row->value(QStringLiteral("CITY")),
                 row->value(QStringLiteral("COMPANY")),
                 row->value(QStringLiteral("LASTNAME")),
                 row->value(QStringLiteral("EMAIL")),
                 row->value(QStringLiteral("WEBPAGE")),
                 row->value(QStringLiteral("TELEPHONE")),
                 row->value(QStringLiteral("BIRTHDATE")),
                 Accounts::gmtDelta(ctx.db, userId),
                 Accounts::attachmentFreeSpace(ctx.db, userId),
                 token,
                 signIn.deviceToken})
        .write();
}

// The token stops working at once; the answer is empty.
QByteArray logout(OperationContext& ctx)
{
    // The token ended is the one the request's session was resolved from, so only the caller's own
    // session ends.
    Sessions::end(ctx.db, ctx.sessionToken);
    return {};
}

// Login is Open because no session exists yet. Logout needs one, since it ends ctx.sessionToken.
const OperationGroup loginOperations({
    {"login", Access::Open, &login},
    {"logout", Access::Session, &logout},
});

} // namespace
