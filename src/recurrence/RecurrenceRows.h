#pragma once

#include "recurrence/RecurrenceCodes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class TADOQueryPool;
struct RecurrenceRule;
struct Session;

// One TASKRECURRENCES row as the editor and the manager use it. The date-times are in service
// time, as stored.
struct RecurrenceRecord
{
    qint64 localId = 0; // LOCALRECID; 0 for a row not written yet
    qint64 recId = 0;   // 0 until the service has it
    int performerId = 0;
    QString performerName; // first and last name, when read with the co-worker
    int taskStatus = 0;
    QString title;
    QString body;
    QDateTime dueTime;
    int hours = 0;
    int minutes = 0;
    int resultControl = 0;
    int resultAction = 0;
    int resultNotify = 0;
    QString notifyEmail;
    RecurrenceCodes codes;
    QDateTime dateStart;
    int endType = static_cast<int>(RecurrenceEnd::Never);
    int repetitions = 1;
    QDateTime endDate;
    int depositDaysBefore = 0;
    QString description; // RECURRENCYSTRING
    std::optional<QDateTime> nextTaskDate;
};

// The rule of a record, as the calculator reads it (dates and due time in service time).
RecurrenceRule RuleOf(const RecurrenceRecord& record);

// The due dates the service will give the rule from `today` on (service time), at most `limit`:
// the later of its start and today is where an edited rule starts again.
QList<QDate> UpcomingDueDates(const RecurrenceRecord& record, QDate today, int limit);

// The signed-in user's recurrence rows. Every change marks the session as having something to send.
class RecurrenceRows
{
public:
    RecurrenceRows(TADOQueryPool& queries, Session& session);

    // Inserts a new row (RECID 0, status 0, MODIFIED 0, no next date); returns its LOCALRECID.
    qint64 insert(const RecurrenceRecord& record);
    // Writes every column of the editor, MODIFIED 1, and keeps the record's next date (null when
    // it has none).
    void update(const RecurrenceRecord& record);
    // Status 75 (deleted) and MODIFIED 1; the row stays until the service has learned of it.
    void markDeleted(qint64 localId);
    // The row with its performer's name; none when it is not the user's or its performer is not a
    // co-worker.
    std::optional<RecurrenceRecord> read(qint64 localId);
    // The active rows (status 0) whose performer is in the co-worker table, in LOCALRECID order.
    QList<RecurrenceRecord> listActive();

private:
    TADOQueryPool& m_queries;
    Session& m_session;
};
