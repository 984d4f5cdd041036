#pragma once

#include "tasks/TaskRules.h"

#include <QList>
#include <QString>

class Clock;
class TADOQueryPool;
class Session;

// One task as the task window shows it, read from the owner's row with the parties' names.
// Dates are day counts in service time.
struct TaskWindowRecord
{
    int localTaskId = 0;
    TaskFacts facts;
    QString title;
    QString body;
    QString initiatorName;
    QString performerName;
    QString initiatorInitials;
    double dueDate = 0;
    double creationDate = 0;
    int hours = 0;
    int minutes = 0;
    int resultControl = 0;
    int resultAction = 0;
    int resultNotify = 0;
    QString resultValue;
    QString stamp; // DTSTAMP, to tell whether a synchronisation changed the row

    // The latest time proposal, read for status 40 only.
    bool hasProposal = false;
    double proposalDue = 0;
    int proposalHours = 0;
    int proposalMinutes = 0;
};

// One note of the history, oldest first as read.
struct TaskNoteLine
{
    QString initials;
    double noteDate = 0;
    QString text;
};

namespace TaskWindowData {

// The owner's task; EBusinessRuleException when the row does not exist.
TaskWindowRecord Load(TADOQueryPool& queries, int me, int localTaskId);
// The notes of a deposited task, by date then note id.
QList<TaskNoteLine> Notes(TADOQueryPool& queries, int me, int taskId);
// Stores a note of the signed-in user (NOTEID 0, dated now in service time) and raises PendingSend.
// Nothing is stored for an empty text or a task not deposited yet; false then.
bool SaveNote(TADOQueryPool& queries, Session& session, const Clock& clock, int taskId, const QString& text);

} // namespace TaskWindowData

namespace TaskWindowData {

// Stores a file of the signed-in user for a task (ATTACHMENTID 0, sent with the task) and raises
// PendingSend; its LOCALATTACHMENTID.
int StoreAttachment(TADOQueryPool& queries, Session& session, int localTaskId, const QString& path);

} // namespace TaskWindowData
