#pragma once

#include "taskflow/TaskStatusCodes.h"

#include <QString>

// The texts of the status codes (taskflow/TaskStatusCodes.h), as the lists, the search, the report
// and the task window show them.
namespace TaskStatus {

// The language table key of a status ("sTN_COMPLETE"); empty for 81, 90 and unknown codes.
QString StatusKey(int status);
// The key's text in the active language; empty for a code without a key.
QString StatusText(int status);

} // namespace TaskStatus
