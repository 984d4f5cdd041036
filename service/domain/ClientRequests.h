#pragma once

#include "requests/OperationRegistry.h"

#include <QByteArray>

// Retries of creating requests. Such a request may carry CLIENTREQUESTID: the client's instance
// id, a colon and its local id of the row ("3f2a...:17"). The first answer is kept under the
// caller's user id, the operation and that id, in the transaction that wrote the row; a repeat
// answers it again and writes nothing. Kept answers are forgotten after KeepDays.
namespace ClientRequests {

constexpr int KeepDays = 90;

// Runs the operation's handler, or answers the answer kept for the request's CLIENTREQUESTID
// when the operation is Retry::AnswersFirst. A request without the field (or with an empty one)
// always runs; a malformed id is 400.
QByteArray run(const OperationSpec& operation, OperationContext& ctx);

} // namespace ClientRequests
