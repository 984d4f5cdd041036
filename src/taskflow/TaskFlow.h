#pragma once

#include "taskflow/TaskStatusCodes.h"

#include <optional>

// The task state machine: from which status which side of a task may make which move, and the
// status it leads to. The client's rules, the task window's buttons and the service's check of a
// sent status all read this one table.
namespace TaskFlow {

// Who acts, seen from the task: its performer, its initiator, or the one user of a task to oneself.
enum class Side { Performer, Initiator, Oneself };

enum class Action {
    Open,             // the performer's first reading of an unread task
    RequestMoreTime,  // "More Time!"
    Complete,         // "Complete!"
    AcceptProposal,   // "Ok" on a time request
    Redefine,         // "Reject" on a time request: the initiator sets the due date
    GrantTime,        // "Grant Time" on a task to oneself
    Close,            // "Close" a completed task
    RejectCompletion, // "Reject" a completed task
    Kill,             // "Kill Task"
};

constexpr int AnyStatus = -1;

struct Move
{
    int from; // AnyStatus: every status
    Side side;
    Action action;
    int to;
};

// The moves of the state machine, one row each (TaskFlow.cpp).
extern const Move Moves[];
extern const int MoveCount;

// The side of the user in the task; empty when he is neither its initiator nor its performer.
std::optional<Side> SideOf(long long userId, long long initiatorId, long long performerId);

// The status the action leads to from `from` for that side; empty when the table has no such move.
std::optional<int> Target(int from, Side side, Action action);

inline bool Allows(int from, Side side, Action action)
{
    return Target(from, side, action).has_value();
}

// Whether one side's moves lead from `from` to `to` in one or more steps. A copy sends only its
// latest state, so several moves made between two synchronisations arrive as one (opened and
// completed off line: 10, then 50).
bool Reaches(int from, int to, Side side);

} // namespace TaskFlow
