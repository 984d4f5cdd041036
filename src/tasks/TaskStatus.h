#pragma once

#include <QString>

// The codes of TASKS.TASKSTATUS. A task is active below Killed; lists of work in course use
// "< 75", the search and the report "<= 75".
namespace TaskStatus {

constexpr int NonDeposited = 0;
constexpr int NotRead = 10;
constexpr int WorkingOnIt = 30;
constexpr int NeedMoreTime = 40;
constexpr int Complete = 50;
constexpr int Rejected = 60;
constexpr int Killed = 75;
constexpr int Closed = 80;
constexpr int Removed = 81;   // a task to oneself that its owner killed
constexpr int Confirmed = 90; // closed on the service, and this copy has taken note of it

constexpr bool isActive(int status)
{
    return status < Killed;
}

// The language table key of a status ("sTN_COMPLETE"); empty for 81, 90 and unknown codes.
QString StatusKey(int status);
// The key's text in the active language; empty for a code without a key.
QString StatusText(int status);

} // namespace TaskStatus
