/*
 * Keeps user accounts in the USERS table and checks their passwords with libsodium's Argon2id,
 * with hashing and verifying both handed to the PasswordHashers threads. createUser validates the
 * e-mail and password, stores the hash and adds the user's own relation. signIn looks up the
 * account, asks DeviceTokens whether the token it was given is live for that user, and then
 * consults and updates SignInThrottle counts: either under the device key alone, or under the
 * account and source keys. The small readers at the end answer quota, time-zone offset and user id
 * lookups with single-value queries.
 */
#include "domain/Accounts.h"

#include "domain/DeviceTokens.h"
#include "domain/PasswordHashers.h"
#include "domain/Relations.h"
#include "domain/SignInThrottle.h"
#include "requests/OperationError.h"
#include "requests/PacketBuilder.h"
#include "requests/Stamps.h"
#include "storage/Schema.h"
#include "util/EmailUtils.h"

#include <algorithm>
#include <sodium.h>

namespace {

// Creates USERS and the TIMEZONES table it joins through TIMEZONEID. The seed rows use ON CONFLICT
// DO NOTHING, so running the script again leaves existing zones untouched. EMAIL is UNIQUE with
// NOCASE collation, so two addresses that differ only in letter case cannot both be stored, and
// WHERE EMAIL = ? matches regardless of case. The TIMEZONEID default 13 is the seeded row with
// offset 0.
const SchemaPart accountSchema(2, "accounts", R"(
CREATE TABLE IF NOT EXISTS USERS (
    USERID INTEGER PRIMARY KEY AUTOINCREMENT,
    EMAIL TEXT NOT NULL UNIQUE COLLATE NOCASE,
    PASSWORDHASH TEXT NOT NULL,
    FIRSTNAME TEXT NOT NULL DEFAULT '',
    LASTNAME TEXT NOT NULL DEFAULT '',
    INITIALS TEXT NOT NULL DEFAULT '',
    SEX TEXT NOT NULL DEFAULT '',
    BIRTHDATE TEXT,
    TIMEZONEID INTEGER NOT NULL DEFAULT 13,
    COUNTRYID INTEGER NOT NULL DEFAULT 0,
    COMPANY TEXT NOT NULL DEFAULT '',
    ADDRESS TEXT NOT NULL DEFAULT '',
    CITY TEXT NOT NULL DEFAULT '',
    TELEPHONE TEXT NOT NULL DEFAULT '',
    CELLPHONE TEXT NOT NULL DEFAULT '',
    WEBPAGE TEXT NOT NULL DEFAULT '',
    LISTMYPROFILE TEXT NOT NULL DEFAULT '',
    ATTQUOTA INTEGER NOT NULL DEFAULT 104857600,
    ATTUSED INTEGER NOT NULL DEFAULT 0,
    FAILEDLOGINS INTEGER NOT NULL DEFAULT 0, -- no longer used: SIGNINFAILURES holds the counts
    LOCKEDUNTIL INTEGER NOT NULL DEFAULT 0,  -- no longer used
    CREATEDAT TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS TIMEZONES (TIMEZONEID INTEGER PRIMARY KEY, TIMEZONE TEXT NOT NULL, GMT REAL NOT NULL);
INSERT INTO TIMEZONES (TIMEZONEID, TIMEZONE, GMT) VALUES
    (1, '(GMT-12:00)', -12), (2, '(GMT-11:00)', -11), (3, '(GMT-10:00)', -10), (4, '(GMT-09:00)', -9),
    (5, '(GMT-08:00)', -8), (6, '(GMT-07:00)', -7), (7, '(GMT-06:00)', -6), (8, '(GMT-05:00)', -5),
    (9, '(GMT-04:00)', -4), (10, '(GMT-03:00)', -3), (11, '(GMT-02:00)', -2), (12, '(GMT-01:00)', -1),
    (13, '(GMT+00:00)', 0), (14, '(GMT+01:00)', 1), (15, '(GMT+02:00)', 2), (16, '(GMT+03:00)', 3),
    (17, '(GMT+04:00)', 4), (18, '(GMT+05:00)', 5), (19, '(GMT+06:00)', 6), (20, '(GMT+07:00)', 7),
    (21, '(GMT+08:00)', 8), (22, '(GMT+09:00)', 9), (23, '(GMT+10:00)', 10), (24, '(GMT+11:00)', 11),
    (25, '(GMT+12:00)', 12)
    ON CONFLICT DO NOTHING;
)");

// Both Argon2id parameters are written into every hash string, so changing them affects only new
// hashes; crypto_pwhash_str_verify checks old hashes with their own stored parameters.
constexpr unsigned long long HashPasses = 2;
// 19 MiB, written in bytes as libsodium expects.
constexpr size_t HashMemory = 19 * 1024 * 1024;

// A valid hash to verify against when the e-mail is unknown, so both answers take as long.
const QString& dummyHash()
{
    // Computed once on first use under C++ thread-safe static initialisation, so the first sign-in
    // with an unknown address pays for one extra hash.
    static const QString hash = Accounts::hashPassword(QStringLiteral("no such account"));
    return hash;
}

QString initialsOf(const QString& first, const QString& last)
{
    // Example: "anna" and "berg" give "AB"; an empty name contributes nothing, so two empty names
    // give an empty string.
    return (first.left(1) + last.left(1)).toUpper();
}

} // namespace

namespace Accounts {

// Hashes the UTF-8 bytes with a fresh random salt chosen inside crypto_pwhash_str_alg. The result
// is a NUL-terminated ASCII string holding the algorithm, parameters, salt and hash, hence
// fromLatin1.
QString hashPassword(const QString& password)
{
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    int rc = 0;
    // run blocks until a hasher thread has executed the lambda, so capturing hash, bytes and rc by
    // reference stays valid.
    PasswordHashers::run([&] {
        rc = crypto_pwhash_str_alg(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                                   HashPasses, HashMemory, crypto_pwhash_ALG_ARGON2ID13);
    });
    // libsodium reports failure, such as memory that cannot be allocated, with a nonzero result;
    // the buffer then holds no valid hash and is not returned.
    if (rc != 0)
        throw EPlomoError(QStringLiteral("Out of memory while hashing a password"));
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& hash, const QString& password)
{
    const QByteArray h = hash.toLatin1();
    const QByteArray bytes = password.toUtf8();
    bool matches = false;
    // A stored string that is not a valid libsodium hash makes crypto_pwhash_str_verify fail,
    // which answers false rather than throwing.
    PasswordHashers::run([&] {
        matches = crypto_pwhash_str_verify(h.constData(), bytes.constData(),
                                           static_cast<unsigned long long>(bytes.size())) == 0;
    });
    return matches;
}

qint64 createUser(SqlConnection& db, const NewUser& user, const QDateTime& now)
{
    // Trimmed once and used for the check, the duplicate lookup and the insert, so " a@b " is
    // stored as "a@b".
    const QString email = user.email.trimmed();
    if (!IsValidEmail(email))
        throw EOperationError::badRequest(QStringLiteral("Not a valid e-mail address"));
    if (user.password.isEmpty())
        throw EOperationError::badRequest(QStringLiteral("Empty password"));
    // The duplicate check runs before hashing, so an already registered address, in any letter
    // case, is refused without paying for Argon2id.
    if (userIdOfEmail(db, email))
        throw EOperationError::badRequest(QStringLiteral("E-mail already registered"));
    db.execute(
        QStringLiteral("INSERT INTO USERS (EMAIL, PASSWORDHASH, FIRSTNAME, LASTNAME, INITIALS, TIMEZONEID, "
                       "CREATEDAT) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {email, hashPassword(user.password), user.firstName, user.lastName,
         initialsOf(user.firstName, user.lastName), user.timeZoneId, storedDateText(now)});
    // Read right after the INSERT on the same connection, before ensureOwnRelation issues more
    // statements.
    const qint64 id = db.lastInsertId();
    Relations::ensureOwnRelation(db, id, now);
    return id;
}

// Order: look up the account, choose the throttle keys, refuse early when any of them is paused,
// verify the password, then record the failure or the success. Every failure returns a default
// SignInAnswer, whose result is Rejected.
SignInAnswer signIn(SqlConnection& db, const QString& email, const QString& password,
                    const QString& deviceToken, const QDateTime& now, const SignInSource& source)
{
    using SignInThrottle::Kind;
    const QString address = email.trimmed();
    // Account counts are keyed by the lowercased address, so "Mixed@Case" and "mixed@case" share
    // one count even when no account stands behind them.
    const QString folded = address.toLower();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const auto throttled = [](qint64 leftMs) {
        SignInAnswer answer;
        answer.result = SignInResult::Throttled;
        // Rounds up to whole seconds and never answers 0. For example, 1 ms gives 1, 1000 ms gives
        // 1 and 1001 ms gives 2.
        answer.waitSeconds = std::max<qint64>(1, (leftMs + 999) / 1000);
        return answer;
    };

    qint64 id = 0;
    QString hash;
    {
        // The row object lives only inside this block, so it is released before the later
        // statements run.
        auto row =
            db.query(QStringLiteral("SELECT USERID, PASSWORDHASH FROM USERS WHERE EMAIL = ?"), {address});
        if (row->next()) {
            id = row->value(0).toLongLong();
            hash = row->value(1).toString();
        }
    }
    // A known device answers for itself: neither the account's nor the source's count holds it.
    const std::optional<QString> device =
        deviceToken.isEmpty() ? std::nullopt : DeviceTokens::validHash(db, deviceToken, id, now);
    if (device) {
        if (const qint64 left = SignInThrottle::pauseLeftMs(db, Kind::Device, *device, nowMs))
            return throttled(left);
    } else {
        // The source is checked first and then the account; the first paused key decides the wait
        // that is answered.
        if (const qint64 left = SignInThrottle::pauseLeftMs(db, Kind::Source, source.address, nowMs))
            return throttled(left);
        if (const qint64 left = SignInThrottle::pauseLeftMs(db, Kind::Account, folded, nowMs))
            return throttled(left);
    }

    // The hash is checked before the write lock is taken (SignInThrottle takes it for the counts).
    bool accepted = false;
    if (id != 0)
        accepted = verifyPassword(hash, password);
    else
        verifyPassword(dummyHash(), password); // an unknown address answers as slowly as a known one
    if (!accepted) {
        if (device) {
            // A device failure uses the fixed FreeFailures allowance and leaves the source count
            // untouched, so failures on a known device do not slow down its address for others.
            SignInThrottle::failed(db, Kind::Device, *device, SignInThrottle::FreeFailures, nowMs);
        } else {
            SignInThrottle::failed(db, Kind::Account, folded, SignInThrottle::FreeFailures, nowMs);
            // Only the source count uses the allowance supplied by the caller, which defaults to
            // 20 in SignInSource.
            SignInThrottle::failed(db, Kind::Source, source.address, source.freeFailures, nowMs);
        }
        // {} is SignInAnswer's defaults: Rejected, user id 0, no token and no wait.
        return {};
    }
    SignInAnswer answer;
    answer.result = SignInResult::Accepted;
    answer.userId = id;
    if (device) {
        SignInThrottle::succeeded(db, Kind::Device, *device);
        DeviceTokens::used(db, *device, now);
        answer.deviceToken = deviceToken;
    } else {
        SignInThrottle::succeeded(db, Kind::Account, folded);
        // A sign-in without a valid device token always gets a newly issued token in the answer.
        answer.deviceToken = DeviceTokens::issue(db, id, now);
    }
    // The source count is reset on every success, whether the sign-in was judged by a device or
    // not.
    SignInThrottle::succeeded(db, Kind::Source, source.address);
    return answer;
}

double attachmentFreeSpace(SqlConnection& db, qint64 userId)
{
    return db
        .scalar(QStringLiteral("SELECT CASE WHEN ATTQUOTA > ATTUSED THEN ATTQUOTA - ATTUSED ELSE 0 END FROM "
                               "USERS WHERE USERID = ?"),
                {userId})
        .toDouble();
}

double gmtDelta(SqlConnection& db, qint64 userId)
{
    // The inner JOIN yields no row when TIMEZONEID has no TIMEZONES entry, and the null scalar
    // reads as 0 hours; zone 14, for example, gives 1.
    return db
        .scalar(QStringLiteral("SELECT TZ.GMT FROM USERS U JOIN TIMEZONES TZ ON TZ.TIMEZONEID = U.TIMEZONEID "
                               "WHERE U.USERID = ?"),
                {userId})
        .toDouble();
}

// Matches regardless of case through the column's NOCASE collation. A missing row gives a null
// QVariant and therefore nullopt.
std::optional<qint64> userIdOfEmail(SqlConnection& db, const QString& email)
{
    const QVariant id =
        db.scalar(QStringLiteral("SELECT USERID FROM USERS WHERE EMAIL = ?"), {email.trimmed()});
    if (id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

} // namespace Accounts
