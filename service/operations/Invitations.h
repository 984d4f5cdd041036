#pragma once

#include "storage/Storage.h"

#include <QDateTime>
#include <QString>

// Invitations of two kinds. An account made for an invited address (the inviting user wants to
// send him tasks at once) waits for its owner; the invitation mail carries a one-time code, and
// the account is taken over only with it. Only a hash of the code is stored.
// A download invitation makes no account and no co-worker: it is a record that lets the service
// relay one mail to the address for the user who invited it; when the person signs up with the
// address, his new account takes the record's place and the record is gone.
namespace Invitations {

// The invited account of the address (any letter case) not yet taken over, or 0.
qint64 invitedUserOf(SqlConnection& db, const QString& email);

// A fresh code for the invited account ("XXXX-XXXX-XXXX-XXXX", 80 random bits); any earlier code
// of the account no longer works.
QString newCode(SqlConnection& db, qint64 invitedUserId);

// True when the code (letter case, blanks and dashes aside) is the account's current one; the
// account then stops being invited, so the code works once.
bool takeOver(SqlConnection& db, qint64 invitedUserId, const QString& code);

// Records a download invitation of the address by the user; its id.
qint64 addDownloadInvitation(SqlConnection& db, qint64 referrerId, const QString& email, int languageId,
                             const QDateTime& now);
// The user's download invitation of the address whose mail has not gone out yet, or 0.
qint64 unmailedDownloadInvitation(SqlConnection& db, qint64 referrerId, const QString& email);
void markDownloadInvitationMailed(SqlConnection& db, qint64 invitationId);
// Invitations of both kinds the user made since the moment.
qint64 invitationsSince(SqlConnection& db, qint64 referrerId, const QDateTime& since);
// The address has an account now: its download invitations are taken over by it.
void dropDownloadInvitations(SqlConnection& db, const QString& email);

} // namespace Invitations
