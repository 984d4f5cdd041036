/*
 * Holds the table of task moves and answers three questions from it: which side a user is on in a
 * task, which status one action leads to, and whether one side's moves can carry a task from one
 * status to another. Target and Reaches both read the same constant rows, and nothing here changes
 * any state. Target takes the first matching row, so the order of rows matters wherever two rows
 * could match the same side and action.
 */
#include "taskflow/TaskFlow.h"

#include <iterator>
#include <span>
#include <vector>

namespace TaskFlow {

// A status or side without a row for an action does not offer it.
const Move Moves[] = {
    {TaskStatus::NotRead, Side::Performer, Action::Open, TaskStatus::WorkingOnIt},
    {TaskStatus::Killed, Side::Performer, Action::Open, TaskStatus::Closed},
    {TaskStatus::NotRead, Side::Oneself, Action::Open, TaskStatus::WorkingOnIt},
    {TaskStatus::Killed, Side::Oneself, Action::Open, TaskStatus::Closed},

    {TaskStatus::NotRead, Side::Performer, Action::RequestMoreTime, TaskStatus::NeedMoreTime},
    {TaskStatus::WorkingOnIt, Side::Performer, Action::RequestMoreTime, TaskStatus::NeedMoreTime},
    {TaskStatus::Rejected, Side::Performer, Action::RequestMoreTime, TaskStatus::NeedMoreTime},

    {TaskStatus::WorkingOnIt, Side::Performer, Action::Complete, TaskStatus::Complete},
    {TaskStatus::Rejected, Side::Performer, Action::Complete, TaskStatus::Complete},
    // Nobody else has to accept a task to oneself, so completing it closes it.
    {TaskStatus::WorkingOnIt, Side::Oneself, Action::Complete, TaskStatus::Closed},
    {TaskStatus::Rejected, Side::Oneself, Action::Complete, TaskStatus::Closed},

    {TaskStatus::NeedMoreTime, Side::Initiator, Action::AcceptProposal, TaskStatus::WorkingOnIt},
    {TaskStatus::NeedMoreTime, Side::Oneself, Action::AcceptProposal, TaskStatus::WorkingOnIt},
    {TaskStatus::NeedMoreTime, Side::Initiator, Action::Redefine, TaskStatus::Rejected},
    {TaskStatus::NeedMoreTime, Side::Oneself, Action::Redefine, TaskStatus::Rejected},
    {TaskStatus::WorkingOnIt, Side::Oneself, Action::GrantTime, TaskStatus::WorkingOnIt},

    {TaskStatus::Complete, Side::Initiator, Action::Close, TaskStatus::Closed},
    {TaskStatus::Complete, Side::Oneself, Action::Close, TaskStatus::Closed},
    {TaskStatus::Complete, Side::Initiator, Action::RejectCompletion, TaskStatus::Rejected},

    // The initiator kills in every status; the service closes a killed task at once (80).
    {AnyStatus, Side::Initiator, Action::Kill, TaskStatus::Killed},
    {AnyStatus, Side::Oneself, Action::Kill, TaskStatus::Removed},
};

// The array's size is known only in this file, because the header declares Moves without a size,
// so other files use MoveCount instead of std::size.
const int MoveCount = int(std::size(Moves));

std::optional<Side> SideOf(long long userId, long long initiatorId, long long performerId)
{
    // A user who is both initiator and performer is Oneself, and that case is tested first so he
    // is not taken for only one of the two sides.
    const bool initiator = userId == initiatorId;
    const bool performer = userId == performerId;
    if (initiator && performer)
        return Side::Oneself;
    if (initiator)
        return Side::Initiator;
    if (performer)
        return Side::Performer;
    return std::nullopt;
}

std::optional<int> Target(int from, Side side, Action action)
{
    // Rows are scanned in table order and the first match wins. An AnyStatus row matches any
    // `from`, so for the initiator Kill leads to Killed even from Closed.
    for (const Move& move : std::span(Moves, MoveCount)) {
        if (move.side == side && move.action == action && (move.from == AnyStatus || move.from == from))
            return move.to;
    }
    return std::nullopt;
}

bool Reaches(int from, int to, Side side)
{
    // The start status is in the list from the outset, so Reaches returns true when `to` equals
    // `from` without any move.
    std::vector<int> reached{from};
    // The list grows while it is walked, and each reached status is expanded once. For the
    // performer from 10, Open adds 30 and RequestMoreTime adds 40, then Complete from 30 adds 50,
    // so Reaches(10, 50, Performer) holds.
    for (std::size_t i = 0; i < reached.size(); ++i) {
        for (const Move& move : std::span(Moves, MoveCount)) {
            const bool starts = move.from == AnyStatus || move.from == reached[i];
            // Skipping statuses already in the list keeps duplicates out, so the loop ends after
            // at most one entry per distinct status.
            bool known = false;
            for (int status : reached)
                known = known || status == move.to;
            if (move.side == side && starts && !known)
                reached.push_back(move.to);
        }
    }
    for (int status : reached) {
        if (status == to)
            return true;
    }
    return false;
}

} // namespace TaskFlow
