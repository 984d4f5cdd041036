#pragma once

#include "storage/Storage.h"

#include <QDateTime>
#include <QString>
#include <optional>

// User accounts: the USERS table, Argon2id password hashes and the per-account slow-down of
// failed sign-ins.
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

// Where a sign-in comes from: the connection's source address (empty: not counted) and how many
// failures in a row it may have before it is slowed down.
struct SignInSource
{
    QString address;
    int freeFailures = 20;
};

// Checks the e-mail and password. After five failures in a row the account refuses every
// attempt for 1 s, then 2 s, 4 s, ... after each further failure; a success resets the count.
// The same rule counts failures per unknown e-mail address and, with its own number of free
// failures, per source address; a source that is slowed down is refused before any hashing.
SignInResult signIn(SqlConnection& db, const QString& email, const QString& password, const QDateTime& now,
                    qint64* userId, const SignInSource& source = {});

// Per-user attachment quota minus the bytes his attachments use.
double attachmentFreeSpace(SqlConnection& db, qint64 userId);
// Hours from service time to the user's time, from his time zone; 0 when the zone is unknown.
double gmtDelta(SqlConnection& db, qint64 userId);

std::optional<qint64> userIdOfEmail(SqlConnection& db, const QString& email);

} // namespace Accounts
