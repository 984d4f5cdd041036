#pragma once

#include "requests/OperationRequest.h"
#include "storage/Storage.h"

#include <QDateTime>
#include <QString>

// Change stamps: 14-digit texts, so that text order is change order, and a client that asks for
// the rows after the last stamp getlastchange answered misses none. On SQLite, with its one
// writer, a stamp is the time of the change as yyyyMMddhhmmss, moved past the previous stamp when
// several changes fall in one second. On PostgreSQL, where writers run side by side, it is the
// writing transaction's id past a base, shared by all changes of one transaction, and the last
// change answered is never one a transaction still in flight could come in under.
namespace Stamps {

inline const QString Zero = QStringLiteral("00000000000000");

QString next(SqlConnection& db, const QDateTime& now);
// Records that a change with this stamp concerns the user (his LASTCHANGETS; on PostgreSQL a row
// of USERSTAMPS, which writers add side by side).
void touchUser(SqlConnection& db, qint64 userId, const QString& stamp);
// The user's latest change stamp, Zero when nothing ever concerned him; on PostgreSQL no later
// than the last stamp below which no transaction is still in flight.
QString lastChange(SqlConnection& db, qint64 userId);

// Keeps only each user's latest row of USERSTAMPS (PostgreSQL; nothing on SQLite).
void forgetOldUserStamps(SqlConnection& db);

// The optional LASTSYNCHROTS field of the download operations: the stamp after which rows are
// wanted, or an empty text for every live row. 400 when it is not 14 digits.
QString downloadSince(const OperationRequest& request);

} // namespace Stamps
