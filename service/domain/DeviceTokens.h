#pragma once

#include "storage/Storage.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Device tokens: a computer where a user once signed in rightly is known by a token the service
// gave it then (256 random bits as hex, kept only as their BLAKE2b hash). A sign-in that brings a
// valid token of its user is judged by that device's own failure count, so guesses from elsewhere
// cannot lock the owner out. A token expires after UnusedDays without a sign-in; a password change
// or the end of all the user's sessions revokes every token of the user.
namespace DeviceTokens {

constexpr qint64 UnusedDays = 90;

// A new token of the user; the token itself is answered once and never stored.
QString issue(SqlConnection& db, qint64 userId, const QDateTime& now);

// The hash under which the token is kept, when the token is live and belongs to the user;
// nothing otherwise (unknown, expired, revoked, another user's).
std::optional<QString> validHash(SqlConnection& db, const QString& token, qint64 userId,
                                 const QDateTime& now);

// Restarts the unused clock of a token after a sign-in with it (taking the write lock).
void used(SqlConnection& db, const QString& tokenHash, const QDateTime& now);

// Revokes every token of the user; how many there were.
int revokeAll(SqlConnection& db, qint64 userId);

// Deletes the tokens unused for UnusedDays.
void sweep(SqlConnection& db, const QDateTime& now);

} // namespace DeviceTokens
