#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class Clock;
class TADOQueryPool;
struct Session;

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

// The due date of the options' default-date rule (0 same day ... 6 Monday of next week).
QDate DueDateFromRule(int ruleIndex, QDate today);

// Removes every "Content-Type: multipart/alternative;" left in a pasted mail text.
QString RemoveMailHeaders(QString text);
