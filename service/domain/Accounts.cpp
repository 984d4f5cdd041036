#include "domain/Accounts.h"

#include "domain/PasswordHashers.h"
#include "domain/Relations.h"
#include "requests/OperationError.h"
#include "requests/PacketBuilder.h"
#include "requests/Stamps.h"
#include "storage/Schema.h"
#include "util/EmailUtils.h"

#include <QHash>
#include <algorithm>
#include <mutex>
#include <sodium.h>

namespace {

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
    FAILEDLOGINS INTEGER NOT NULL DEFAULT 0,
    LOCKEDUNTIL INTEGER NOT NULL DEFAULT 0, -- milliseconds since 1970 (UTC)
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

constexpr unsigned long long HashPasses = 2;
constexpr size_t HashMemory = 19 * 1024 * 1024;
constexpr int FreeFailures = 5;
constexpr qint64 LongestLockSeconds = 15 * 60;

// Seconds an account (or an unknown address, or a source) refuses sign-ins after `failures`
// failures in a row, of which `free` cost nothing.
qint64 lockSeconds(qint64 failures, qint64 free = FreeFailures)
{
    if (failures < free)
        return 0;
    return failures - free >= 10 ? LongestLockSeconds
                                 : std::min(LongestLockSeconds, qint64(1) << (failures - free));
}

// Failures kept in memory by the same rule as the accounts' own count: per e-mail address that
// has no account, so that guessing addresses is slowed down like guessing passwords, and per
// source address, so that one source guessing many addresses or accounts stops costing hashes.
class UnknownAddresses
{
public:
    bool locked(const QString& address, qint64 nowMs)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_failures.constFind(address);
        return it != m_failures.constEnd() && nowMs < it->lockedUntil;
    }

    void failed(const QString& address, qint64 nowMs, qint64 free)
    {
        std::lock_guard guard(m_mutex);
        if (m_failures.size() >= MostKept)
            forgetOld(nowMs);
        Failures& entry = m_failures[address];
        entry.count += 1;
        entry.last = nowMs;
        const qint64 lock = lockSeconds(entry.count, free);
        entry.lockedUntil = lock > 0 ? nowMs + lock * 1000 : 0;
    }

private:
    struct Failures
    {
        qint64 count = 0;
        qint64 lockedUntil = 0;
        qint64 last = 0;
    };
    static constexpr qsizetype MostKept = 100000;

    void forgetOld(qint64 nowMs)
    {
        for (auto it = m_failures.begin(); it != m_failures.end();) {
            if (it->last < nowMs - LongestLockSeconds * 1000 * 2)
                it = m_failures.erase(it);
            else
                ++it;
        }
        if (m_failures.size() >= MostKept)
            m_failures.clear();
    }

    std::mutex m_mutex;
    QHash<QString, Failures> m_failures;
};

UnknownAddresses& unknownAddresses()
{
    static UnknownAddresses addresses;
    return addresses;
}

UnknownAddresses& failingSources()
{
    static UnknownAddresses sources;
    return sources;
}

// A valid hash to verify against when the e-mail is unknown, so both answers take as long.
const QString& dummyHash()
{
    static const QString hash = Accounts::hashPassword(QStringLiteral("no such account"));
    return hash;
}

QString initialsOf(const QString& first, const QString& last)
{
    return (first.left(1) + last.left(1)).toUpper();
}

} // namespace

namespace Accounts {

QString hashPassword(const QString& password)
{
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    int rc = 0;
    PasswordHashers::run([&] {
        rc = crypto_pwhash_str_alg(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                                   HashPasses, HashMemory, crypto_pwhash_ALG_ARGON2ID13);
    });
    if (rc != 0)
        throw EPlomoError(QStringLiteral("Out of memory while hashing a password"));
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& hash, const QString& password)
{
    const QByteArray h = hash.toLatin1();
    const QByteArray bytes = password.toUtf8();
    bool matches = false;
    PasswordHashers::run([&] {
        matches = crypto_pwhash_str_verify(h.constData(), bytes.constData(),
                                           static_cast<unsigned long long>(bytes.size())) == 0;
    });
    return matches;
}

qint64 createUser(SqlConnection& db, const NewUser& user, const QDateTime& now)
{
    const QString email = user.email.trimmed();
    if (!IsValidEmail(email))
        throw EOperationError::badRequest(QStringLiteral("Not a valid e-mail address"));
    if (user.password.isEmpty())
        throw EOperationError::badRequest(QStringLiteral("Empty password"));
    if (userIdOfEmail(db, email))
        throw EOperationError::badRequest(QStringLiteral("E-mail already registered"));
    db.execute(
        QStringLiteral("INSERT INTO USERS (EMAIL, PASSWORDHASH, FIRSTNAME, LASTNAME, INITIALS, TIMEZONEID, "
                       "CREATEDAT) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {email, hashPassword(user.password), user.firstName, user.lastName,
         initialsOf(user.firstName, user.lastName), user.timeZoneId, storedDateText(now)});
    const qint64 id = db.lastInsertId();
    Relations::ensureOwnRelation(db, id, now);
    return id;
}

SignInResult signIn(SqlConnection& db, const QString& email, const QString& password, const QDateTime& now,
                    qint64* userId, const SignInSource& source)
{
    const QString address = email.trimmed();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const QString folded = address.toLower();
    if (!source.address.isEmpty() && failingSources().locked(source.address, nowMs))
        return SignInResult::Throttled;
    if (unknownAddresses().locked(folded, nowMs))
        return SignInResult::Throttled;
    const auto sourceFailed = [&source, nowMs] {
        if (!source.address.isEmpty())
            failingSources().failed(source.address, nowMs, source.freeFailures);
    };
    qint64 id = 0;
    QString hash;
    {
        auto row = db.query(
            QStringLiteral("SELECT USERID, PASSWORDHASH, LOCKEDUNTIL FROM USERS WHERE EMAIL = ?"), {address});
        if (row->next()) {
            id = row->value(0).toLongLong();
            hash = row->value(1).toString();
            if (nowMs < row->value(2).toLongLong())
                return SignInResult::Throttled;
        }
    }
    if (id == 0) {
        verifyPassword(dummyHash(), password);
        unknownAddresses().failed(folded, nowMs, FreeFailures);
        sourceFailed();
        return SignInResult::Rejected;
    }
    // The hash is checked before the write lock is taken; the count is read again under it.
    const bool accepted = verifyPassword(hash, password);
    db.beginWrite();
    if (accepted) {
        db.execute(QStringLiteral("UPDATE USERS SET FAILEDLOGINS = 0, LOCKEDUNTIL = 0 WHERE USERID = ?"),
                   {id});
        *userId = id;
        return SignInResult::Accepted;
    }
    const qint64 count =
        db.scalar(QStringLiteral("SELECT FAILEDLOGINS FROM USERS WHERE USERID = ?"), {id}).toLongLong() + 1;
    const qint64 lock = lockSeconds(count);
    db.execute(QStringLiteral("UPDATE USERS SET FAILEDLOGINS = ?, LOCKEDUNTIL = ? WHERE USERID = ?"),
               {count, lock > 0 ? nowMs + lock * 1000 : 0, id});
    sourceFailed();
    return SignInResult::Rejected;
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
    return db
        .scalar(QStringLiteral("SELECT TZ.GMT FROM USERS U JOIN TIMEZONES TZ ON TZ.TIMEZONEID = U.TIMEZONEID "
                               "WHERE U.USERID = ?"),
                {userId})
        .toDouble();
}

std::optional<qint64> userIdOfEmail(SqlConnection& db, const QString& email)
{
    const QVariant id =
        db.scalar(QStringLiteral("SELECT USERID FROM USERS WHERE EMAIL = ?"), {email.trimmed()});
    if (id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

} // namespace Accounts
