#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

class Clock;
class TADOQueryPool;
class TaskSending;
class TRegistryInfo;
struct Session;

// What stops a new task before anything is stored.
enum class NewTaskProblem { None, PastDueMoment, InvalidEmail };

// What the new-task composer and the quick task panel hand over for one new task.
struct NewTaskValues
{
    int performerId = 0;
    QString title;
    QString body;
    double dueLocal = 0; // day count in the user's own time
    int hours = 0;
    int minutes = 0;
    int resultControl = 0;
    int resultAction = 0;
    int resultNotify = 0;
    QString notifyEmail;
    bool sendCopyByMail = false;
    QStringList attachments; // full paths, in list order
};

// The one insert of a new task: status 0 (30 to oneself), TASKID 0, READED 1, CHANGED 0, the
// performer's turn, dates in service time; then one TASKATTACHMENTS row (ATTACHMENTID 0) per file.
// Returns the new LOCALTASKID. Runs as one transaction.
int CreateLocalTask(TADOQueryPool& queries, const Session& session, const Clock& clock, int languageId,
                    const NewTaskValues& values);

// The due moment (whole day plus time of day, to the minute) must lie after now, the user's
// wall-clock time; the same minute is refused.
bool IsDueMomentValid(QDate dueDate, QTime dueTime, const QDateTime& now);

// The one road of a new task, taken by the composer and the quick task: the values are checked,
// the task is stored, deposited at once or left pending for the next cycle, and its performer, due
// moment and estimate are remembered as the last task's (in memory; saved with the settings).
class NewTaskCreation
{
public:
    NewTaskCreation(TADOQueryPool& queries, Session& session, const Clock& clock, TRegistryInfo& settings,
                    TaskSending& sending);

    // The due moment must lie ahead; a notification address list, when typed, must hold valid
    // addresses only.
    NewTaskProblem Check(QDate dueDate, QTime dueTime, const QString& email) const;

    // Stores the task due at dueDate and dueTime (the user's own time; seconds are dropped) in the
    // active language; deposits it when depositNow (the cycle leaves it pending when it cannot),
    // else leaves it pending; remembers the last task's values. stored(localTaskId) runs once the
    // task is stored, before an error of the deposit is thrown: the task is kept either way, and a
    // window left open with its values would store it twice. Returns the new LOCALTASKID.
    int Create(NewTaskValues values, QDate dueDate, QTime dueTime, bool depositNow,
               const std::function<void(int)>& stored);

private:
    TADOQueryPool& m_queries;
    Session& m_session;
    const Clock& m_clock;
    TRegistryInfo& m_settings;
    TaskSending& m_sending;
};

// The due date of the options' default-date rule (0 same day ... 6 Monday of next week).
QDate DueDateFromRule(int ruleIndex, QDate today);

// Removes every "Content-Type: multipart/alternative;" left in a pasted mail text.
QString RemoveMailHeaders(QString text);
