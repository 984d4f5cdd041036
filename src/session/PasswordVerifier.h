#pragma once

#include <QString>

// The stored form of a sign-in password: an Argon2id hash with its own random salt and parameters
// (libsodium's crypto_pwhash_str text, "$argon2id$..."). The password itself is never stored.
namespace PasswordVerifier {

// Raises EPlomoError when the hash cannot be computed (out of memory).
QString make(const QString& password);
bool isVerifier(const QString& stored);
// A verifier is checked by hashing; any other stored text (an old file holding the password in
// clear) by comparing the texts.
bool matches(const QString& stored, const QString& password);

} // namespace PasswordVerifier
