#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class TADOQueryPool;
class TRegistryInfo;

// The kinds of local rows that a cycle sends, each named by its local id.
enum class RowKind { NewTask, TaskChange, Kill, Note, Proposal, Attachment, NewRecurrence, RecurrenceChange };

// Rows that the service refused (a blocked performer, an empty note, a move the task's state does not
// allow). A refused row keeps its text and is left out of every later cycle until its owner either
// discards the change or sends the row again, perhaps after editing its text.
class RefusedRows
{
public:
    struct Refusal
    {
        RowKind kind;
        qint64 localId = 0;
        int httpStatus = 0;
        QString reason;
        QDateTime refusedAt;
        QString taskTitle;                   // the task that the row belongs to, or the recurrence's title
        std::optional<QString> editableText; // the user's text, for the kinds that have one
    };

    RefusedRows(TADOQueryPool& queries, TRegistryInfo& settings, int ownerId);

    // Keeps (or replaces) the refusal of one row.
    void refuse(RowKind kind, qint64 localId, int httpStatus, const QString& reason);
    int count();
    // Oldest first.
    QList<Refusal> list();

    // Drops the local change: an unsent row is deleted, a changed one takes the service's version
    // again at the next download.
    void discard(RowKind kind, qint64 localId);
    // Lets the row go with the next cycle, with its text replaced first when one is given.
    void sendAgain(RowKind kind, qint64 localId, const std::optional<QString>& editedText = std::nullopt);

    // An SQL condition, for a statement that binds :OWNERID, that is true for rows of that kind which
    // are not refused; localIdColumn names the row's local id in the statement.
    static QString notRefused(RowKind kind, const QString& localIdColumn);
    static QString kindName(RowKind kind);
    // A 4xx answer other than 401 (sign in again), 408 and 429 (try later): the service will refuse
    // the same row again, whatever the moment.
    static bool isRefusal(int httpStatus)
    {
        return httpStatus >= 400 && httpStatus < 500 && httpStatus != 401 && httpStatus != 408 &&
               httpStatus != 429;
    }

private:
    void forget(RowKind kind, qint64 localId);

    TADOQueryPool& m_queries;
    TRegistryInfo& m_settings;
    int m_owner;
};
