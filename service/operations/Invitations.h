#pragma once

#include "storage/Storage.h"

#include <QString>

// The one-time codes of invitations. An account made for an invited address waits for its owner;
// the invitation mail carries a code, and the account is taken over only with it. Only a hash of
// the code is stored.
namespace Invitations {

// The invited account of the address (any letter case) not yet taken over, or 0.
qint64 invitedUserOf(SqlConnection& db, const QString& email);

// A fresh code for the invited account ("XXXX-XXXX-XXXX-XXXX", 80 random bits); any earlier code
// of the account no longer works.
QString newCode(SqlConnection& db, qint64 invitedUserId);

// True when the code (letter case, blanks and dashes aside) is the account's current one; the
// account then stops being invited, so the code works once.
bool takeOver(SqlConnection& db, qint64 invitedUserId, const QString& code);

} // namespace Invitations
