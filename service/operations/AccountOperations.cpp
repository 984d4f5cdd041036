// Accounts and profiles: e-mail availability, new accounts, profile reads and the user's own
// profile changes, and the list of "how did you hear about us" answers.
#include "domain/Accounts.h"
#include "domain/DeviceTokens.h"
#include "domain/Relations.h"
#include "domain/Sessions.h"
#include "domain/SignInThrottle.h"
#include "operations/Invitations.h"
#include "requests/OperationError.h"
#include "requests/OperationRegistry.h"
#include "requests/PacketBuilder.h"
#include "storage/Schema.h"
#include "util/EmailUtils.h"

namespace {

const SchemaPart accountExtrasSchema(52, "account extras", R"(
CREATE TABLE IF NOT EXISTS KNOWUSMETHODS (KNOWUSID INTEGER PRIMARY KEY, DESCRIPTION TEXT NOT NULL);
INSERT INTO KNOWUSMETHODS (KNOWUSID, DESCRIPTION) VALUES
    (1, 'A co-worker invited me'), (2, 'Search engine'), (3, 'Advertisement'), (4, 'Article or blog'),
    (5, 'Friend or colleague'), (6, 'Other') ON CONFLICT DO NOTHING;
CREATE TABLE IF NOT EXISTS ACCOUNTORIGINS (
    USERID INTEGER PRIMARY KEY REFERENCES USERS (USERID),
    DESCRIPTION TEXT NOT NULL
);
)");

enum AccountStatus { NoAccount = 0, InvitedAccount = 1, AccountInUse = 2 };

// The profile fields a save sends, besides USERID, EMAIL, USERPASSWORD, DESCRIPTION, BIRTHDATE and
// SEX (the last two are always blank from the client and kept as they are).
struct Profile
{
    QString email;
    QString password;
    QString firstName;
    QString lastName;
    QString initials;
    QString address;
    QString city;
    qint64 countryId = 0;
    QString cellphone;
    QString telephone;
    QString company;
    QString webPage;
    qint64 timeZoneId = 0;
    QString listMyProfile;
};

Profile readProfile(OperationContext& ctx)
{
    const OperationRequest& r = ctx.request;
    Profile p;
    p.email = r.requireText(QStringLiteral("EMAIL")).trimmed();
    p.password = r.requireText(QStringLiteral("USERPASSWORD"));
    p.firstName = r.requireText(QStringLiteral("FIRSTNAME")).trimmed();
    p.lastName = r.requireText(QStringLiteral("LASTNAME")).trimmed();
    p.initials = r.requireText(QStringLiteral("INITIALS")).trimmed();
    p.address = r.text(QStringLiteral("ADDRESS")).trimmed();
    p.city = r.text(QStringLiteral("CITY")).trimmed();
    p.countryId = r.optionalInt(QStringLiteral("COUNTRYID"), 0, 0);
    p.cellphone = r.text(QStringLiteral("CELLPHONE")).trimmed();
    p.telephone = r.text(QStringLiteral("TELEPHONE")).trimmed();
    p.company = r.text(QStringLiteral("COMPANY")).trimmed();
    p.webPage = r.text(QStringLiteral("WEBPAGE")).trimmed();
    p.timeZoneId = r.requireInt(QStringLiteral("TIMEZONEID"), 1);
    p.listMyProfile = r.text(QStringLiteral("LISTMYPROFILE")).trimmed().toUpper();
    if (!IsValidEmail(p.email))
        throw EOperationError::badRequest(QStringLiteral("Not a valid e-mail address"));
    if (p.firstName.isEmpty() || p.lastName.isEmpty() || p.initials.isEmpty())
        throw EOperationError::badRequest(QStringLiteral("First name, last name and initials are required"));
    if (p.listMyProfile != QLatin1String("S") && p.listMyProfile != QLatin1String("N"))
        throw EOperationError::badRequest(QStringLiteral("LISTMYPROFILE must be S or N"));
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TIMEZONES WHERE TIMEZONEID = ?"), {p.timeZoneId})
            .toInt() != 1)
        throw EOperationError::badRequest(QStringLiteral("Unknown TIMEZONEID"));
    if (p.countryId != 0 &&
        ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM COUNTRIES WHERE COUNTRYID = ?"), {p.countryId})
                .toInt() != 1)
        throw EOperationError::badRequest(QStringLiteral("Unknown COUNTRYID"));
    return p;
}

void writeProfile(SqlConnection& db, qint64 userId, const Profile& p)
{
    db.execute(
        QStringLiteral("UPDATE USERS SET EMAIL = ?, FIRSTNAME = ?, LASTNAME = ?, INITIALS = ?, ADDRESS = ?, "
                       "CITY = ?, COUNTRYID = ?, CELLPHONE = ?, TELEPHONE = ?, COMPANY = ?, WEBPAGE = ?, "
                       "TIMEZONEID = ?, LISTMYPROFILE = ? WHERE USERID = ?"),
        {p.email, p.firstName, p.lastName, p.initials, p.address, p.city, p.countryId, p.cellphone,
         p.telephone, p.company, p.webPage, p.timeZoneId, p.listMyProfile, userId});
}

QByteArray userIdAnswer(qint64 userId)
{
    return PacketBuilder({{QStringLiteral("USERID"), FieldType::Integer}}).addRow({userId}).write();
}

// One's own profile, or a co-worker's for the read-only view; the password is never sent.
QByteArray getUserInfo(OperationContext& ctx)
{
    const QString email = ctx.request.requireText(QStringLiteral("UserMail")).trimmed();
    auto row = ctx.db.query(
        QStringLiteral(
            "SELECT U.* FROM USERS U WHERE U.EMAIL = ?2 AND (U.USERID = ?1 OR EXISTS (SELECT 1 FROM "
            "RELATIONS R WHERE R.OWNERID = ?1 AND R.COWORKERID = U.USERID))"),
        {ctx.userId, email});
    if (!row->next())
        throw EOperationError::forbidden(QStringLiteral("Not your profile nor a co-worker's"));
    const auto v = [&row](const char* column) { return row->value(QString::fromLatin1(column)); };
    return PacketBuilder({{QStringLiteral("USERID"), FieldType::Integer},
                          {QStringLiteral("EMAIL"), FieldType::Text},
                          {QStringLiteral("USERPASSWORD"), FieldType::Text},
                          {QStringLiteral("FIRSTNAME"), FieldType::Text},
                          {QStringLiteral("LASTNAME"), FieldType::Text},
                          {QStringLiteral("INITIALS"), FieldType::Text},
                          {QStringLiteral("ADDRESS"), FieldType::Text},
                          {QStringLiteral("CITY"), FieldType::Text},
                          {QStringLiteral("COUNTRYID"), FieldType::Integer},
                          {QStringLiteral("CELLPHONE"), FieldType::Text},
                          {QStringLiteral("TELEPHONE"), FieldType::Text},
                          {QStringLiteral("COMPANY"), FieldType::Text},
                          {QStringLiteral("WEBPAGE"), FieldType::Text},
                          {QStringLiteral("BIRTHDATE"), FieldType::DateTime},
                          {QStringLiteral("TIMEZONEID"), FieldType::Integer},
                          {QStringLiteral("LISTMYPROFILE"), FieldType::Text}})
        .addRow({v("USERID"), v("EMAIL"), QString(), v("FIRSTNAME"), v("LASTNAME"), v("INITIALS"),
                 v("ADDRESS"), v("CITY"), v("COUNTRYID"), v("CELLPHONE"), v("TELEPHONE"), v("COMPANY"),
                 v("WEBPAGE"), v("BIRTHDATE"), v("TIMEZONEID"), v("LISTMYPROFILE")})
        .write();
}

QByteArray verifyNewEmail(OperationContext& ctx)
{
    const QString email = ctx.request.requireText(QStringLiteral("Email")).trimmed();
    if (email.isEmpty())
        throw EOperationError::badRequest(QStringLiteral("Empty e-mail address"));
    int status = Accounts::userIdOfEmail(ctx.db, email) ? AccountInUse : NoAccount;
    // An account made by an invitation (operations/DirectoryOperations.cpp) and not yet taken over.
    if (status == AccountInUse &&
        ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM INVITATIONS WHERE EMAIL = ?"), {email}).toInt() >
            0)
        status = InvitedAccount;
    return PacketBuilder({{QStringLiteral("ACCOUNTSTATUS"), FieldType::Integer}}).addRow({status}).write();
}

// A new account, or an invited one taken over: the invitation mail carried a one-time code, and
// only the person who has it may set the password of the account prepared for his address.
QByteArray saveNewUser(OperationContext& ctx)
{
    if (ctx.request.optionalInt(QStringLiteral("USERID"), 0) != 0)
        throw EOperationError::badRequest(QStringLiteral("A new account has USERID 0"));
    const Profile p = readProfile(ctx);
    const qint64 invited = Invitations::invitedUserOf(ctx.db, p.email);
    qint64 id = 0;
    if (invited != 0) {
        if (!Invitations::takeOver(ctx.db, invited, ctx.request.text(QStringLiteral("INVITATIONCODE"))))
            throw EOperationError::forbidden(
                QStringLiteral("An invited account is taken over only with the code of its invitation"));
        if (p.password.isEmpty())
            throw EOperationError::badRequest(QStringLiteral("Empty password"));
        id = invited;
        ctx.db.execute(QStringLiteral("UPDATE USERS SET PASSWORDHASH = ? WHERE USERID = ?"),
                       {Accounts::hashPassword(p.password), id});
        SignInThrottle::succeeded(ctx.db, SignInThrottle::Kind::Account, p.email.trimmed().toLower());
    } else {
        id = Accounts::createUser(ctx.db, {p.email, p.password, p.firstName, p.lastName, int(p.timeZoneId)},
                                  ctx.now);
    }
    writeProfile(ctx.db, id, p);
    // Download invitations of the address end here: the person has an account of his own now.
    Invitations::dropDownloadInvitations(ctx.db, p.email);
    ctx.db.execute(QStringLiteral("INSERT INTO ACCOUNTORIGINS (USERID, DESCRIPTION) VALUES (?, ?) "
                                  "ON CONFLICT (USERID) DO UPDATE SET DESCRIPTION = excluded.DESCRIPTION"),
                   {id, ctx.request.text(QStringLiteral("DESCRIPTION"))});
    if (invited != 0)
        Relations::touchRelationsOf(ctx.db, id, ctx.now);
    return userIdAnswer(id);
}

// Only the caller's own profile (the framework has already refused a USERID naming anyone else).
// Co-workers see names and time zones, so every relation of the user gets a new stamp.
QByteArray updateUserInfo(OperationContext& ctx)
{
    if (ctx.request.requireInt(QStringLiteral("USERID"), 0, INT64_MAX) != ctx.userId)
        throw EOperationError::forbidden(QStringLiteral("Only one's own profile can be changed"));
    const Profile p = readProfile(ctx);
    const auto owner = Accounts::userIdOfEmail(ctx.db, p.email);
    if (owner && *owner != ctx.userId)
        throw EOperationError::badRequest(QStringLiteral("E-mail already registered"));
    if (p.password.isEmpty())
        throw EOperationError::badRequest(QStringLiteral("Empty password"));
    const QString hash =
        ctx.db.scalar(QStringLiteral("SELECT PASSWORDHASH FROM USERS WHERE USERID = ?"), {ctx.userId})
            .toString();
    // A new password only with the current one (CURRENTPASSWORD), so a session left open does not
    // give the account away.
    if (!Accounts::verifyPassword(hash, p.password)) {
        if (!Accounts::verifyPassword(hash, ctx.request.text(QStringLiteral("CURRENTPASSWORD"))))
            throw EOperationError::forbidden(QStringLiteral("The current password is needed to change it"));
        ctx.db.execute(QStringLiteral("UPDATE USERS SET PASSWORDHASH = ? WHERE USERID = ?"),
                       {Accounts::hashPassword(p.password), ctx.userId});
        // Whoever signed in with the old password is signed out; the changer stays signed in. No
        // computer is known any more: each earns its device token again with the new password.
        Sessions::endOthers(ctx.db, ctx.userId, ctx.sessionToken);
        DeviceTokens::revokeAll(ctx.db, ctx.userId);
    }
    writeProfile(ctx.db, ctx.userId, p);
    Relations::touchRelationsOf(ctx.db, ctx.userId, ctx.now);
    return userIdAnswer(ctx.userId);
}

QByteArray getKnowUsMethod(OperationContext& ctx)
{
    auto rows = ctx.db.query(QStringLiteral("SELECT DESCRIPTION FROM KNOWUSMETHODS ORDER BY KNOWUSID"));
    return PacketBuilder({{QStringLiteral("DESCRIPTION"), FieldType::Text}}).addRows(*rows).write();
}

const OperationGroup accountOperations({
    {"getuserinfo", Access::Session, &getUserInfo},
    {"verifynewemail", Access::Open, &verifyNewEmail},
    {"savenewuser", Access::Open, &saveNewUser},
    {"updateuserinfo", Access::Session, &updateUserInfo},
    {"getknowusmethod", Access::Open, &getKnowUsMethod},
});

} // namespace
