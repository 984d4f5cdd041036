#include "domain/TaskMoves.h"

#include "requests/OperationError.h"

#include <QList>

namespace {

using namespace Tasks;

enum class Actor { Performer, Initiator, Oneself };

struct Move
{
    int from;
    int to;
    Actor actor;
};

// One row per move of the state machine, as the service stores statuses. Kills are not here:
// the initiator kills from any live status (killtask), and a task to oneself is removed (81)
// from any live status.
constexpr Move Moves[] = {
    {NotRead, WorkingOnIt, Actor::Performer},  // opens it
    {NotRead, NeedMoreTime, Actor::Performer}, // asks for more time
    {WorkingOnIt, NeedMoreTime, Actor::Performer},
    {Rejected, NeedMoreTime, Actor::Performer},
    {WorkingOnIt, Complete, Actor::Performer}, // completes it
    {Rejected, Complete, Actor::Performer},
    {NeedMoreTime, WorkingOnIt, Actor::Initiator}, // accepts the proposal
    {NeedMoreTime, Rejected, Actor::Initiator},    // sets the due date himself
    {Complete, Closed, Actor::Initiator},          // closes it
    {Complete, Rejected, Actor::Initiator},        // rejects the completion
    {NotRead, WorkingOnIt, Actor::Oneself},
    {WorkingOnIt, Closed, Actor::Oneself}, // completing a task to oneself closes it
    {Rejected, Closed, Actor::Oneself},
};

// A client sends only the latest state of its copy, so several moves made by one side between two
// cycles arrive as one (opened and completed off line: 10 then 50).
bool reachable(int from, int to, Actor actor)
{
    QList<int> reached{from};
    for (qsizetype i = 0; i < reached.size(); ++i) {
        for (const Move& move : Moves) {
            if (move.actor == actor && move.from == reached.at(i) && !reached.contains(move.to))
                reached.append(move.to);
        }
    }
    return reached.contains(to);
}

// Whose status each one is: the performer asks for time and completes, the initiator rejects,
// closes and kills; 81 only on a task to oneself, where the one user is both sides.
void checkSide(Actor actor, int status)
{
    if (actor == Actor::Oneself)
        return;
    const bool performers = status == NeedMoreTime || status == Complete;
    const bool initiators = status == Rejected || status == Closed || status == Killed;
    if ((performers && actor != Actor::Performer) || (initiators && actor != Actor::Initiator) ||
        status == Removed)
        throw EOperationError::forbidden(QStringLiteral("That move belongs to the other side"));
}

} // namespace

namespace TaskMoves {

Outcome judge(const TaskParties& task, qint64 userId, int status)
{
    const bool finished = task.status >= Closed;
    if (status == Confirmed) {
        if (!finished)
            throw EOperationError::conflict(QStringLiteral("Only a closed task is confirmed"));
        return Outcome::Confirm;
    }
    const Actor actor = task.toOneself()           ? Actor::Oneself
                        : task.isInitiator(userId) ? Actor::Initiator
                                                   : Actor::Performer;
    // A kill from the wrong side is refused even when the task has finished meanwhile.
    if (status == Killed)
        checkSide(actor, status);
    if (finished)
        return Outcome::TooLate;
    checkSide(actor, status);
    if (status == task.status)
        return Outcome::Keep;
    const bool removal = status == Removed && actor == Actor::Oneself;
    if (status == Killed || removal || reachable(task.status, status, actor))
        return Outcome::Move;
    throw EOperationError::conflict(
        QStringLiteral("The task is at %1 here; %2 cannot follow").arg(task.status).arg(status));
}

} // namespace TaskMoves
