#pragma once

#include "settings/SecretStore.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The key of the local mirror: a random key of 32 bytes (as 64 hexadecimal characters) made once
// per computer account and kept in the desktop's keyring, or, where no keyring answers, in the file
// "Plomo.db.key" (mode 0600) beside the mirror. A deployment that builds the program with its own
// fixed database password gets that password instead, and nothing random is made.
//
// A mirror may still be enciphered with an older key: the one-time build constant of earlier
// versions, or a key file written while no keyring answered. Opening tries those and re-keys the
// mirror to the current key.
class DatabaseKey
{
public:
    static constexpr const char* KeyFileName = "Plomo.db.key";
    static constexpr const char* KeyringEntry = "DATABASEKEY";

    // Finds the key of the mirror in the folder, or makes a new one (kept only by keep()).
    static DatabaseKey forFolder(const QString& folder, const SecretStore& secrets = SecretStore());

    const QByteArray& key() const { return m_key; }
    // Keys the mirror may be enciphered with instead, most likely first.
    const QList<QByteArray>& previousKeys() const { return m_previous; }

    // Stores a new key (keyring, else the key file) before the mirror is created or re-keyed with
    // it, so that no mirror is ever enciphered with a key that is kept nowhere. Throws EPlomoError
    // when it cannot be stored.
    void keep();
    // After the mirror opened with key(): a key file that the keyring has taken over is removed.
    void settle();

private:
    QString m_keyFile;
    QByteArray m_key;
    QList<QByteArray> m_previous;
    bool m_kept = true;
    bool m_inKeyring = false;
    SecretStore m_secrets;
};
