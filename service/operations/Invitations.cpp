/*
 * Issues and checks the one-time codes that take over an invited account, and keeps the download
 * invitations that carry no account. Only a hash of each code is stored. newCode writes it when
 * the mail goes out, and takeOver compares it and deletes the invitation row on success.
 * invitationsSince counts rows from both tables for the daily limit.
 */
#include "operations/Invitations.h"

#include "storage/Schema.h"

#include <sodium.h>

namespace {

// An empty CODEHASH means no code has been issued yet; takeOver refuses such a row.
const SchemaColumn codeHashColumn(65, "INVITATIONS", "CODEHASH", "TEXT NOT NULL DEFAULT ''");

// Download invitations: no account, no relation; MAILED tells that the one mail has gone out.
const SchemaPart downloadInvitationSchema(90, "download invitations", R"(
CREATE TABLE IF NOT EXISTS DOWNLOADINVITATIONS (
    INVITATIONID INTEGER PRIMARY KEY AUTOINCREMENT,
    REFERRERID INTEGER NOT NULL REFERENCES USERS (USERID),
    EMAIL TEXT NOT NULL COLLATE NOCASE,
    LANGID INTEGER NOT NULL,
    CREATEDAT TEXT NOT NULL,
    MAILED INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS DOWNLOADINVITATIONS_BY_REFERRER ON DOWNLOADINVITATIONS (REFERRERID, CREATEDAT);
CREATE INDEX IF NOT EXISTS DOWNLOADINVITATIONS_BY_EMAIL ON DOWNLOADINVITATIONS (EMAIL);
)");

// No 0/O or 1/I, so a code read from a mail is typed back without doubt.
constexpr char Alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// Drops dashes and whitespace and uppercases, so "abcd efgh" and "ABCD-EFGH" both become
// "ABCDEFGH".
QString normalized(const QString& code)
{
    QString plain;
    for (const QChar c : code) {
        if (c != QLatin1Char('-') && !c.isSpace())
            plain += c.toUpper();
    }
    return plain;
}

// An unkeyed generic hash of the normalized UTF-8 text, hex-encoded: 2 × crypto_generichash_BYTES
// characters.
QString hashOf(const QString& code)
{
    const QByteArray text = normalized(code).toUtf8();
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(text.constData()),
                       text.size(), nullptr, 0);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(hash), sizeof hash).toHex());
}

} // namespace

namespace Invitations {

// Yields 0 when the address has no invitation row.
qint64 invitedUserOf(SqlConnection& db, const QString& email)
{
    return db.scalar(QStringLiteral("SELECT USERID FROM INVITATIONS WHERE EMAIL = ?"), {email.trimmed()})
        .toLongLong();
}

// 16 symbols from the 32-symbol alphabet, which gives 80 bits, with a dash after every 4 symbols
// (XXXX-XXXX-XXXX-XXXX). Only the hash is stored, so calling this again replaces any earlier code,
// and the plain code exists only in the return value.
QString newCode(SqlConnection& db, qint64 invitedUserId)
{
    QString code;
    for (int i = 0; i < 16; ++i) {
        if (i > 0 && i % 4 == 0)
            code += QLatin1Char('-');
        code += QLatin1Char(Alphabet[randombytes_uniform(sizeof Alphabet - 1)]);
    }
    db.execute(QStringLiteral("UPDATE INVITATIONS SET CODEHASH = ? WHERE USERID = ?"),
               {hashOf(code), invitedUserId});
    return code;
}

// Fails when no code was issued or the code is empty once normalized. The hashes are compared in
// constant time. On success the invitation row is deleted, so a code works once and the account no
// longer counts as invited.
bool takeOver(SqlConnection& db, qint64 invitedUserId, const QString& code)
{
    const QByteArray stored =
        db.scalar(QStringLiteral("SELECT CODEHASH FROM INVITATIONS WHERE USERID = ?"), {invitedUserId})
            .toString()
            .toLatin1();
    if (stored.isEmpty() || normalized(code).isEmpty())
        return false;
    const QByteArray given = hashOf(code).toLatin1();
    if (given.size() != stored.size() ||
        sodium_memcmp(given.constData(), stored.constData(), given.size()) != 0)
        return false;
    db.execute(QStringLiteral("DELETE FROM INVITATIONS WHERE USERID = ?"), {invitedUserId});
    return true;
}

// Returns the new INVITATIONID; the stored address is trimmed, and MAILED takes its default 0.
qint64 addDownloadInvitation(SqlConnection& db, qint64 referrerId, const QString& email, int languageId,
                             const QDateTime& now)
{
    db.execute(QStringLiteral("INSERT INTO DOWNLOADINVITATIONS (REFERRERID, EMAIL, LANGID, CREATEDAT) VALUES "
                              "(?, ?, ?, ?)"),
               {referrerId, email.trimmed(), languageId, now.toString(Qt::ISODate)});
    return db.lastInsertId();
}

// The oldest invitation not yet mailed for this referrer and address, or 0 when there is none.
qint64 unmailedDownloadInvitation(SqlConnection& db, qint64 referrerId, const QString& email)
{
    return db
        .scalar(
            QStringLiteral("SELECT INVITATIONID FROM DOWNLOADINVITATIONS WHERE EMAIL = ? AND REFERRERID = ? "
                           "AND MAILED = 0 ORDER BY INVITATIONID LIMIT 1"),
            {email.trimmed(), referrerId})
        .toLongLong();
}

void markDownloadInvitationMailed(SqlConnection& db, qint64 invitationId)
{
    db.execute(QStringLiteral("UPDATE DOWNLOADINVITATIONS SET MAILED = 1 WHERE INVITATIONID = ?"),
               {invitationId});
}

// Counts rows created strictly after since in both tables. The text comparison holds because
// CREATEDAT is written with the same Qt::ISODate format. Taken-over invitations no longer count,
// because takeOver deletes their rows.
qint64 invitationsSince(SqlConnection& db, qint64 referrerId, const QDateTime& since)
{
    const QString moment = since.toString(Qt::ISODate);
    return db.scalar(
                 QStringLiteral("SELECT COUNT(*) FROM INVITATIONS WHERE REFERRERID = ? AND CREATEDAT > ?"),
                 {referrerId, moment})
               .toLongLong() +
           db.scalar(QStringLiteral("SELECT COUNT(*) FROM DOWNLOADINVITATIONS WHERE REFERRERID = ? AND "
                                    "CREATEDAT > ?"),
                     {referrerId, moment})
               .toLongLong();
}

// Removes every download invitation to the address, whoever the referrer and whether mailed or
// not.
void dropDownloadInvitations(SqlConnection& db, const QString& email)
{
    db.execute(QStringLiteral("DELETE FROM DOWNLOADINVITATIONS WHERE EMAIL = ?"), {email.trimmed()});
}

} // namespace Invitations
