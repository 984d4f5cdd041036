#include "operations/Invitations.h"

#include "storage/Schema.h"

#include <sodium.h>

namespace {

const SchemaColumn codeHashColumn(65, "INVITATIONS", "CODEHASH", "TEXT NOT NULL DEFAULT ''");

// No 0/O or 1/I, so a code read from a mail is typed back without doubt.
constexpr char Alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

QString normalized(const QString& code)
{
    QString plain;
    for (const QChar c : code) {
        if (c != QLatin1Char('-') && !c.isSpace())
            plain += c.toUpper();
    }
    return plain;
}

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

qint64 invitedUserOf(SqlConnection& db, const QString& email)
{
    return db.scalar(QStringLiteral("SELECT USERID FROM INVITATIONS WHERE EMAIL = ?"), {email.trimmed()})
        .toLongLong();
}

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

} // namespace Invitations
