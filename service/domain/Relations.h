#pragma once

#include "storage/Storage.h"

#include <QDateTime>
#include <QString>

// Co-worker relations: one RELATIONS row per user and side (OWNERID's own status towards
// COWORKERID, with the status before his latest change and whether the other side still has to
// be shown that change). Codes: 1 active, 2 blocked, 3 deleted, 4 banned.
namespace Relations {

enum Status : int { Active = 1, Blocked = 2, Deleted = 3, Banned = 4 };

// Every user has an active relation with himself, so that he can send tasks to himself.
void ensureOwnRelation(SqlConnection& db, qint64 userId, const QDateTime& now);
// True when both sides hold the relation active (or the two ids are the same user).
bool isActive(SqlConnection& db, qint64 userId, qint64 coworkerId);
// Gives both rows of every relation of the user a new stamp and bumps both sides' LASTCHANGETS;
// for changes to the user's names or time zone that his co-workers must download.
void touchRelationsOf(SqlConnection& db, qint64 userId, const QDateTime& now);

} // namespace Relations
