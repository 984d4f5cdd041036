#pragma once

#include "session/TUserContactItem.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

class TADOQueryPool;
struct Session;

// What a forwarded task gives a new composer.
struct ForwardContent
{
    bool found = false;
    QString title; // "FW: " and the task's title
    QString body;  // the body, the reference, the original title, and the notes when there are any
    double dueLocal = 0;
    int hours = 0;
    int minutes = 0;
    int resultControl = 0;
    QStringList files;   // the task's attachments that are on this computer, full paths
    QStringList missing; // the names of those that are not
};

namespace NewTaskRules {

// The co-workers a task can be sent to, in the session's list order: the session's list without
// those whose relation is blocked on either side (the service refuses a task to them).
QList<TUserContactItem> TaskRecipients(TADOQueryPool& queries, const Session& session);

// A character the notification address field accepts.
bool IsEmailCharacter(QChar c);

// The composer's content for forwarding the owner's task with that LOCALTASKID, in the active
// language (texts of the table "fTask").
ForwardContent ForwardContentOf(TADOQueryPool& queries, const Session& session, int localTaskId);

} // namespace NewTaskRules
