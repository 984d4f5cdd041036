#include "domain/TaskMoves.h"

#include "requests/OperationError.h"
#include "taskflow/TaskFlow.h"

namespace {

using namespace Tasks;
using TaskFlow::Side;

// Whose status each one is: the performer asks for time and completes, the initiator rejects,
// closes and kills; 81 only on a task to oneself, where the one user is both sides.
void checkSide(Side side, int status)
{
    if (side == Side::Oneself)
        return;
    const bool performers = status == NeedMoreTime || status == Complete;
    const bool initiators = status == Rejected || status == Closed || status == Killed;
    if ((performers && side != Side::Performer) || (initiators && side != Side::Initiator) ||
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
    // requireParty has made sure the sender is a party of the task.
    const Side side = task.toOneself()           ? Side::Oneself
                      : task.isInitiator(userId) ? Side::Initiator
                                                 : Side::Performer;
    // A kill from the wrong side is refused even when the task has finished meanwhile.
    if (status == Killed)
        checkSide(side, status);
    if (finished)
        return Outcome::TooLate;
    checkSide(side, status);
    if (status == task.status)
        return Outcome::Keep;
    // A kill (killtask) asks whether the side may kill at all; a task to oneself becomes 81 by it.
    if (status == Killed ? TaskFlow::Allows(task.status, side, TaskFlow::Action::Kill)
                         : TaskFlow::Reaches(task.status, status, side))
        return Outcome::Move;
    throw EOperationError::conflict(
        QStringLiteral("The task is at %1 here; %2 cannot follow").arg(task.status).arg(status));
}

} // namespace TaskMoves
