#pragma once

#include "domain/Tasks.h"

// Whether a status that one side of a task sends may follow the status stored here, by the moves
// of the task state machine (taskflow/TaskFlow.h). The service never stores 75: a kill is 80 at
// once (81 on a task to oneself).
namespace TaskMoves {

enum class Outcome {
    Keep,    // the same status: a change of other columns, a re-send or a read marking
    Move,    // a move the state machine allows from the stored status
    Confirm, // 90: the sender's side takes note of a finished task
    TooLate, // the task finished before this change arrived, and stays finished
};

// The outcome of the sender setting `status` (one of 10, 30, 40, 50, 60, 75 for a kill, 80, 81,
// 90) on the task. Throws EOperationError 403 when that status is the other side's to set, and
// 409 Conflict when the state machine does not reach it from the stored status.
Outcome judge(const Tasks::TaskParties& task, qint64 userId, int status);

} // namespace TaskMoves
