#pragma once

#include "taskflow/TaskFlow.h"

#include <QString>
#include <optional>

class TADOQueryPool;
struct Session;

// What the rules look at in a task: its status, parties and the owner's read flag.
struct TaskFacts
{
    int taskId = 0; // service id; 0 while not deposited
    int status = 0;
    int initiatorId = 0;
    int performerId = 0;
    int actionBelongsTo = 0;
    bool read = true;

    bool toOneself() const { return initiatorId == performerId; }
};

// The client's side of the task state machine (taskflow/TaskFlow.h). The Can* rules tell the task windows
// which moves to offer for a task as it was loaded; each move re-reads the row, refuses a move the rules do
// not allow with EBusinessRuleException, and writes one UPDATE of the row by LOCALTASKID with CHANGED 1 and
// MODIFIEDBY me. Every move but the read marking raises the session's PendingSend.
// Dates are day counts in service time; estimates are whole hours and minutes.
class TaskRules
{
public:
    TaskRules(TADOQueryPool& queries, Session& session);

    static bool CanRequestMoreTime(const TaskFacts& task, int me);
    static bool CanComplete(const TaskFacts& task, int me);
    static bool CanAcceptProposal(const TaskFacts& task, int me);
    static bool CanRedefine(const TaskFacts& task, int me);
    static bool CanGrantTime(const TaskFacts& task, int me);
    static bool CanClose(const TaskFacts& task, int me);
    static bool CanRejectCompletion(const TaskFacts& task, int me);
    static bool CanKill(const TaskFacts& task, int me);

    // The signed-in owner's row; EBusinessRuleException when there is none.
    TaskFacts Load(int localTaskId);

    // The read marking of an opened task; false when the row was already read (nothing written).
    bool MarkRead(int localTaskId);
    // "More Time!": 40 with the initiator's turn, plus the proposal row (PROPOSALID 0).
    void RequestMoreTime(int localTaskId, double dueDate, int hours, int minutes);
    // "Complete!": 50 with the initiator's turn, or 80 at once on a task to oneself. Without a
    // result (no result asked, or files attached as the result) RESULTVALUE keeps what it holds.
    void Complete(int localTaskId, const std::optional<QString>& resultValue);
    // "Ok" on a time request: 30, the performer's turn, due date and estimate of the latest proposal.
    void AcceptProposal(int localTaskId);
    // "Reject" on a time request: 60 with the due date and estimate the initiator chose.
    void Redefine(int localTaskId, double dueDate, int hours, int minutes);
    // "Grant Time" on a task to oneself at 30.
    void GrantTime(int localTaskId, double dueDate, int hours, int minutes);
    void Close(int localTaskId);
    void RejectCompletion(int localTaskId);
    // 75 (81 on a task to oneself). A task never deposited has nothing to tell the service: it
    // becomes 81 without a change flag, so the purge removes it and no deposit sends it.
    void Kill(int localTaskId);

    // At session end: the owner's rows above 80 whose change the service has, and their notes.
    void Purge();

private:
    int me() const;
    // The status the action leads to from the task's, by the table of moves.
    int target(const TaskFacts& task, TaskFlow::Action action) const;
    void move(int localTaskId, int status, int turn, const QString& extraSet = {}, double dueDate = 0,
              int hours = 0, int minutes = 0, const QString& resultValue = {});
    [[noreturn]] static void refuse(const TaskFacts& task, const char* move);

    TADOQueryPool& m_queries;
    Session& m_session;
};
