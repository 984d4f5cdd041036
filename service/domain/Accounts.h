#pragma once

#include "storage/Storage.h"

#include <QDateTime>
#include <QString>
#include <optional>

// User accounts: the USERS table, Argon2id password hashes and the sign-in that checks them.
namespace Accounts {

struct NewUser
{
    QString email;
    QString password;
    QString firstName;
    QString lastName;
    int timeZoneId = 13; // GMT+0 in the seeded TIMEZONES rows
};

// Adds the user with his own co-worker relation; throws EOperationError 400 when the e-mail is
// not valid or already taken. Returns the new user id.
qint64 createUser(SqlConnection& db, const NewUser& user, const QDateTime& now);

// libsodium's Argon2id string (salt and parameters included), 19 MiB and 2 passes; both run on
// a hashing thread (PasswordHashers.h) and wait for it.
QString hashPassword(const QString& password);
bool verifyPassword(const QString& hash, const QString& password);

enum class SignInResult { Accepted, Rejected, Throttled };

// Where a sign-in comes from: the client's address (empty: not counted) and how many failures in a
// row it may have before it is slowed down.
struct SignInSource
{
    QString address;
    int freeFailures = 20;
};

struct SignInAnswer
{
    SignInResult result = SignInResult::Rejected;
    qint64 userId = 0;      // Accepted
    QString deviceToken;    // Accepted: the device's token (the one it brought, or a new one)
    qint64 waitSeconds = 0; // Throttled: how long until the next try is heard
};

// Checks the e-mail and password (SignInThrottle.h counts the failures in the database).
// With a valid device token of the account's user the sign-in is judged by that device's own
// count alone. Without one, the account (or the e-mail address without an account) and the
// source address are counted, and a source that is slowed down is refused before any hashing.
// A success forgets the counts of what it was judged by and of its source address.
SignInAnswer signIn(SqlConnection& db, const QString& email, const QString& password,
                    const QString& deviceToken, const QDateTime& now, const SignInSource& source = {});

// Per-user attachment quota minus the bytes his attachments use.
double attachmentFreeSpace(SqlConnection& db, qint64 userId);
// Hours from service time to the user's time, from his time zone; 0 when the zone is unknown.
double gmtDelta(SqlConnection& db, qint64 userId);

std::optional<qint64> userIdOfEmail(SqlConnection& db, const QString& email);

} // namespace Accounts
