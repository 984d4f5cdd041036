#pragma once

#include "protocol/DataPacket.h"

#include <QList>
#include <array>

// The columns of the answers that bring rows down to the client's mirror, in the order the service
// writes them. The service builds these answers from the lists below and the client reads them by
// the positions of the same lists, so a column added, renamed or retyped changes both at once.
namespace AnswerColumns {

struct Column
{
    const char* name;
    FieldType type;
};

template <size_t N> using Columns = std::array<Column, N>;

// The fields of a packet with these columns.
template <size_t N> QList<DataField> fields(const Columns<N>& columns)
{
    QList<DataField> result;
    result.reserve(qsizetype(N));
    for (const Column& column : columns)
        result.append(DataField(QString::fromLatin1(column.name), column.type));
    return result;
}

// "getnewtasks": the user's tasks changed since the stamp (or all live ones).
namespace NewTasks {
enum : size_t {
    TaskId,
    Stamp,
    Initiator,
    Performer,
    Turn,
    Status,
    Title,
    Due,
    Hours,
    Minutes,
    Body,
    ResultControl,
    ResultAction,
    ResultNotify,
    ResultValue,
    Created,
    ModifiedBy,
    PerformerRead,
    InitiatorRead,
    Count
};
inline constexpr Columns<Count> columns{{
    {"TASKID", FieldType::Integer},
    {"DTSTAMP", FieldType::Text},
    {"INITIATORID", FieldType::Integer},
    {"PERFORMERID", FieldType::Integer},
    {"ACTIONBELONGSTO", FieldType::Integer},
    {"TASKSTATUS", FieldType::Integer},
    {"TITLE", FieldType::Text},
    {"DUEDATE", FieldType::DateTime},
    {"HOURSTOSPEND", FieldType::Integer},
    {"MINUTESTOSPEND", FieldType::Integer},
    {"BODY", FieldType::Memo},
    {"RESULTCONTROL", FieldType::Integer},
    {"RESULTACTION", FieldType::Integer},
    {"RESULTNOTIFY", FieldType::Integer},
    {"RESULTVALUE", FieldType::Memo},
    {"CREATIONDT", FieldType::DateTime},
    {"MODIFIEDBY", FieldType::Integer},
    {"PERFORMERREAD", FieldType::Integer},
    {"INITIATORREAD", FieldType::Integer},
}};
} // namespace NewTasks

// "getnewtaskcomments": notes on the user's tasks.
namespace NewNotes {
enum : size_t { NoteId, TaskId, UserId, Stamp, NoteDate, Note, Count };
inline constexpr Columns<Count> columns{{
    {"NOTEID", FieldType::Integer},
    {"TASKID", FieldType::Integer},
    {"USERID", FieldType::Integer},
    {"DTSTAMP", FieldType::Text},
    {"NOTEDATE", FieldType::DateTime},
    {"TASKNOTE", FieldType::Memo},
}};
} // namespace NewNotes

// "getnewtaskproposals": requests for more time on the user's tasks.
namespace NewProposals {
enum : size_t { ProposalId, TaskId, UserId, Stamp, Due, Hours, Minutes, Count };
inline constexpr Columns<Count> columns{{
    {"PROPOSALID", FieldType::Integer},
    {"TASKID", FieldType::Integer},
    {"USERID", FieldType::Integer},
    {"DTSTAMP", FieldType::Text},
    {"DUEDATE", FieldType::DateTime},
    {"HOURSTOSPEND", FieldType::Integer},
    {"MINUTESTOSPEND", FieldType::Integer},
}};
} // namespace NewProposals

// "getnewtaskattachments": the files attached to the user's tasks (SHA256 empty when unknown).
namespace NewAttachments {
enum : size_t { TaskId, AttachmentId, Stamp, UserId, Name, Size, Modified, Available, Sha256, Count };
inline constexpr Columns<Count> columns{{
    {"TASKID", FieldType::Integer},
    {"ATTACHMENTID", FieldType::Integer},
    {"DTSTAMP", FieldType::Text},
    {"USERID", FieldType::Integer},
    {"ORIGINALFILENAME", FieldType::Text},
    {"FILESIZE", FieldType::Integer},
    {"LASTMODIFIED", FieldType::DateTime},
    {"AVAILABLE", FieldType::Integer},
    {"SHA256", FieldType::Text},
}};
} // namespace NewAttachments

// "getnewtaskrecurrences": the user's recurrence definitions. DEPOSITDAYSBEFORE is missing from
// the answers of older services and then reads as null.
namespace NewRecurrences {
enum : size_t { RecId, Stamp, Count = 26 };
inline constexpr Columns<Count> columns{{
    {"RECID", FieldType::Integer},          {"DTSTAMP", FieldType::Text},
    {"INITIATORID", FieldType::Integer},    {"PERFORMERID", FieldType::Integer},
    {"TASKSTATUS", FieldType::Integer},     {"TITLE", FieldType::Text},
    {"DUETIME", FieldType::DateTime},       {"HOURSTOSPEND", FieldType::Integer},
    {"MINUTESTOSPEND", FieldType::Integer}, {"BODY", FieldType::Memo},
    {"RESULTCONTROL", FieldType::Integer},  {"RESULTACTION", FieldType::Integer},
    {"RESULTNOTIFY", FieldType::Integer},   {"NOTIFYEMAIL", FieldType::Text},
    {"RECURRENCYSTRING", FieldType::Text},  {"FRECUENCY", FieldType::Integer},
    {"CRITERIA1", FieldType::Integer},      {"CRITERIA2", FieldType::Integer},
    {"CRITERIA3", FieldType::Integer},      {"CRITERIA4", FieldType::Integer},
    {"DATESTART", FieldType::DateTime},     {"ENDTYPE", FieldType::Integer},
    {"REPETITIONS", FieldType::Integer},    {"ENDDATE", FieldType::DateTime},
    {"NEXTTASKDATE", FieldType::DateTime},  {"DEPOSITDAYSBEFORE", FieldType::Integer},
}};
} // namespace NewRecurrences

// "getcoworkerlistchanges": the user's relations changed since the stamp, with the co-workers'
// names and both sides' statuses.
namespace CoworkerChanges {
enum : size_t {
    UserId,
    CoworkerId,
    FirstName,
    LastName,
    Initials,
    Email,
    OwnStatus,
    HisStatus,
    TimeZoneId,
    Stamp,
    LastStatusId,
    Show,
    Count
};
inline constexpr Columns<Count> columns{{
    {"USERID", FieldType::Integer},
    {"COWORKERID", FieldType::Integer},
    {"FIRSTNAME", FieldType::Text},
    {"LASTNAME", FieldType::Text},
    {"INITIALS", FieldType::Text},
    {"EMAIL", FieldType::Text},
    {"OWNSTATUS", FieldType::Integer},
    {"HISSTATUS", FieldType::Integer},
    {"TIMEZONEID", FieldType::Integer},
    {"COWORKERTS", FieldType::Text},
    {"LASTSTATUSID", FieldType::Integer},
    {"SHOW", FieldType::Boolean},
}};
} // namespace CoworkerChanges

} // namespace AnswerColumns
