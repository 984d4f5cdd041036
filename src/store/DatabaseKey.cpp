/*
 * Chooses the key that enciphers the local mirror and where it is kept. forFolder picks the
 * deployment's fixed password, or a random account key from the keyring, the key file or a fresh
 * one, and lists older keys to try. keep must store a new key before the mirror uses it, and
 * settle then removes a key file that the keyring has taken over.
 */
#include "store/DatabaseKey.h"

#include "BuildConfig.h"
#include "store/StoreLog.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <array>

namespace {

bool isAccountKey(const QByteArray& text)
{
    // Exactly 64 lower-case hexadecimal characters; toHex gives lower case, so every key from
    // newAccountKey passes.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(QString::fromLatin1(text)).hasMatch();
}

QByteArray newAccountKey()
{
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    // Eight 32-bit words make 32 random bytes, hex-encoded to 64 characters.
    return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof(words)).toHex();
}

QByteArray readKeyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Trimming drops the newline that writeKeyFile appends; any other content, or a file that
    // cannot be read, gives an empty key.
    const QByteArray text = file.read(256).trimmed();
    return isAccountKey(text) ? text : QByteArray();
}

// Created with mode 0600 from the start, so the key is never readable by others, not even briefly.
bool writeKeyFile(const QString& path, const QByteArray& key)
{
    // NewOnly fails on an existing file, so any old one is removed first; the key is then read
    // back to confirm it.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const bool written = file.write(key + '\n') == key.size() + 1 && file.flush();
    file.close();
    return written && readKeyFile(path) == key;
}

} // namespace

DatabaseKey DatabaseKey::forFolder(const QString& folder, const SecretStore& secrets)
{
    DatabaseKey result;
    result.m_secrets = secrets;
    result.m_keyFile = QDir(folder).filePath(QString::fromLatin1(KeyFileName));
    const QByteArray fixed(BuildConfig::DatabasePassword);
    const QByteArray legacy(BuildConfig::LegacyDatabasePassword);
    // With a fixed deployment password, neither the keyring nor the key file is consulted, and
    // m_kept stays true, so keep() does nothing.
    if (fixed != legacy) {
        // The deployment's own key; a mirror made with the old built-in one is re-keyed to it.
        result.m_key = fixed;
        result.m_previous << legacy;
        return result;
    }

    const QByteArray fromFile = readKeyFile(result.m_keyFile);
    const SecretStore::ReadResult kept = secrets.read(QString::fromLatin1(KeyringEntry));
    const QByteArray fromKeyring = kept.value.toLatin1();
    if (kept.status == SecretStore::Status::Found && isAccountKey(fromKeyring)) {
        result.m_key = fromKeyring;
        result.m_inKeyring = true;
        if (!fromFile.isEmpty() && fromFile != fromKeyring)
            result.m_previous << fromFile;
    } else if (!fromFile.isEmpty()) {
        // Made while no keyring answered; moved into the keyring once one does (see settle()).
        result.m_key = fromFile;
        // A keyring that answers NotFound leaves m_kept false, so keep() offers the file's key to
        // it; any other status counts as already kept.
        result.m_kept = kept.status != SecretStore::Status::NotFound;
    } else {
        result.m_key = newAccountKey();
        result.m_kept = false;
    }
    result.m_previous << legacy;
    return result;
}

void DatabaseKey::keep()
{
    if (m_kept)
        return;
    if (m_secrets.write(QString::fromLatin1(KeyringEntry), QString::fromLatin1(m_key)) ==
        SecretStore::Status::Found) {
        m_inKeyring = true;
    } else if (readKeyFile(m_keyFile) != m_key && !writeKeyFile(m_keyFile, m_key)) {
        throw EPlomoError(
            QStringLiteral("The key of the local database cannot be stored in %1").arg(m_keyFile));
    }
    m_kept = true;
}

void DatabaseKey::settle()
{
    keep();
    if (m_inKeyring && QFile::exists(m_keyFile)) {
        qCInfo(lcStore) << "The local database key is in the keyring now; removing" << m_keyFile;
        QFile::remove(m_keyFile);
    }
}
