#include "session/PasswordVerifier.h"

#include "util/Errors.h"

#include <sodium.h>

namespace PasswordVerifier {

namespace {

void ensureSodium()
{
    if (sodium_init() < 0)
        throw EPlomoError(QStringLiteral("The password hashing library cannot start"));
}

} // namespace

QString make(const QString& password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw EPlomoError(QStringLiteral("Not enough memory to hash the password"));
    return QString::fromLatin1(hash);
}

bool isVerifier(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

bool matches(const QString& stored, const QString& password)
{
    if (!isVerifier(stored))
        return !stored.isEmpty() && stored == password;
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace PasswordVerifier
