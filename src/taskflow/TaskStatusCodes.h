#pragma once

// The codes of a task's status, as the client's mirror and the service store them. A task is
// active below Killed; lists of work in course use "< 75", the search and the report "<= 75".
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

} // namespace TaskStatus
