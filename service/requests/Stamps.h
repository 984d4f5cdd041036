#pragma once

#include "requests/OperationRequest.h"
#include "storage/Storage.h"

#include <QDateTime>
#include <QString>

// Change stamps: 14-digit texts from one increasing sequence, so that text order is change order.
// A stamp is the time of the change as yyyyMMddhhmmss, moved past the previous stamp when
// several changes fall in one second.
namespace Stamps {

inline const QString Zero = QStringLiteral("00000000000000");

QString next(SqlConnection& db, const QDateTime& now);
// Records that a change with this stamp concerns the user (his LASTCHANGETS).
void touchUser(SqlConnection& db, qint64 userId, const QString& stamp);
// The user's latest change stamp, Zero when nothing ever concerned him.
QString lastChange(SqlConnection& db, qint64 userId);

// The optional LASTSYNCHROTS field of the download operations: the stamp after which rows are
// wanted, or an empty text for every live row. 400 when it is not 14 digits.
QString downloadSince(const OperationRequest& request);

} // namespace Stamps
