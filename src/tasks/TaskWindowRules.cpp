/*
 * Decides what the task window offers for a loaded task: the move and caption of its two action
 * buttons, its heading, the name of the result kind, and whether a typed result can be taken.
 * Buttons picks the pair of moves for each status. actionOf translates a button's move into an
 * action of TaskFlow's table, and offered enables the button only when TaskFlow::Allows that
 * action for the user's side. The result helpers check a value and shape what is stored in
 * RESULTVALUE before completing.
 */
#include "tasks/TaskWindowRules.h"

#include "taskflow/TaskFlow.h"
#include "tasks/TaskStatus.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

using namespace TaskStatus;

namespace TaskWindowRules {

namespace {

// The move of the table that a button makes; None and SaveAndClose write no status.
std::optional<TaskFlow::Action> actionOf(TaskMove move)
{
    // Every TaskMove is listed; a move without a table action falls through to nullopt.
    switch (move) {
    case TaskMove::Complete:
        return TaskFlow::Action::Complete;
    case TaskMove::RequestMoreTime:
        return TaskFlow::Action::RequestMoreTime;
    case TaskMove::GrantTime:
        return TaskFlow::Action::GrantTime;
    case TaskMove::AcceptProposal:
        return TaskFlow::Action::AcceptProposal;
    case TaskMove::Redefine:
        return TaskFlow::Action::Redefine;
    case TaskMove::CloseTask:
        return TaskFlow::Action::Close;
    case TaskMove::RejectCompletion:
        return TaskFlow::Action::RejectCompletion;
    case TaskMove::None:
    case TaskMove::SaveAndClose:
        break;
    }
    return std::nullopt;
}

// A button enabled when the table of moves offers its move to the user's side in the loaded status.
TaskButton offered(TaskMove move, const char* key, const TaskFacts& task, std::optional<TaskFlow::Side> side)
{
    const std::optional<TaskFlow::Action> action = actionOf(move);
    // A button is disabled when the user is neither party (no side), when its move has no table
    // action, or when the table refuses the action at the loaded status.
    return {move, QLatin1String(key), side && action && TaskFlow::Allows(task.status, *side, *action)};
}

// The caller alone decides whether it is enabled; the table is not consulted.
TaskButton fixed(TaskMove move, const char* key, bool enabled)
{
    return {move, QLatin1String(key), enabled};
}

} // namespace

// Which move each button carries (and its caption) follows the status; whether it is enabled
// follows the table of moves, except for the buttons that only save the note.
TaskButtons Buttons(const TaskFacts& task, int me)
{
    // With no side (the user is neither party), every button built through offered is disabled.
    const std::optional<TaskFlow::Side> side = TaskFlow::SideOf(me, task.initiatorId, task.performerId);
    // On a task to oneself initiatorId equals performerId, so initiator is true; at 30 such a task
    // gets Grant Time rather than More Time.
    const bool initiator = me == task.initiatorId;
    switch (task.status) {
    case NotRead:
        // "Acknowledge" stands for the opening the performer has just made.
        return {fixed(TaskMove::SaveAndClose, "stACKNOWLEDGE",
                      side && TaskFlow::Allows(task.status, *side, TaskFlow::Action::Open)),
                offered(TaskMove::RequestMoreTime, "stMORETIMEINFO", task, side)};
    case WorkingOnIt: {
        // The initiator who has not seen the latest state acknowledges it first.
        const TaskButton positive = initiator && !task.read
                                        ? fixed(TaskMove::SaveAndClose, "stACKNOWLEDGE", true)
                                        : offered(TaskMove::Complete, "stCOMPLETE", task, side);
        // The initiator's negative button grants time; the performer's asks for more.
        const TaskButton negative = initiator
                                        ? offered(TaskMove::GrantTime, "stGRANT", task, side)
                                        : offered(TaskMove::RequestMoreTime, "stMORETIMEINFO", task, side);
        return {positive, negative};
    }
    case NeedMoreTime:
        // At 40 the Reject caption carries the Redefine move, with the due date and estimate the
        // initiator chooses.
        return {offered(TaskMove::AcceptProposal, "stACCEPT", task, side),
                offered(TaskMove::Redefine, "stREJECT", task, side)};
    case TaskStatus::Complete:
        return {offered(TaskMove::CloseTask, "stCLOSE", task, side),
                offered(TaskMove::RejectCompletion, "stREJECT", task, side)};
    case Rejected:
        return {offered(TaskMove::Complete, "stCOMPLETE", task, side),
                offered(TaskMove::RequestMoreTime, "stMORETIMEINFO", task, side)};
    case Killed:
        // A killed task can only be closed, which saves the note; the second button shows Reject
        // but is always disabled.
        return {fixed(TaskMove::SaveAndClose, "stCLOSE", true), fixed(TaskMove::None, "stREJECT", false)};
    default:
        // Statuses not listed above, such as 80, 81 or 90, get two disabled buttons that carry no
        // move.
        return {fixed(TaskMove::None, "stCLOSE", false), fixed(TaskMove::None, "stREJECT", false)};
    }
}

// A status without its own heading returns an empty key, and the window then keeps its design
// heading.
QString HeadingKey(int status)
{
    switch (status) {
    case NotRead:
        return QStringLiteral("stNEWTSKRCVD");
    case WorkingOnIt:
        return QStringLiteral("stOPENTSK");
    case NeedMoreTime:
        return QStringLiteral("stMORETIMEINFORQ");
    case TaskStatus::Complete:
        return QStringLiteral("stTSKCMPLTD");
    case Rejected:
        return QStringLiteral("stTSKRJCTD");
    case Killed:
        return QStringLiteral("stTSKKILLD");
    default:
        return {};
    }
}

QString ResultKindKey(int resultControl)
{
    // Any code outside 1 to 4, 0 included, gets the no-result name.
    switch (resultControl) {
    case IntegerResult:
        return QStringLiteral("stEXRES_INTEGER");
    case DecimalResult:
        return QStringLiteral("stEXRES_DECIMAL");
    case TextResult:
        return QStringLiteral("stEXRES_TEXT");
    case FileResult:
        return QStringLiteral("stEXRES_FILE");
    default:
        return QStringLiteral("stEXRES_NORESULT");
    }
}

QString ResultError(int resultControl, const QString& value, const QLocale& locale)
{
    // The empty check comes before the kind, so an empty value is refused for every kind, NoResult
    // included.
    if (value.isEmpty())
        return QStringLiteral("stEMPTYRESULT");
    switch (resultControl) {
    case IntegerResult: {
        // The pattern allows at most 10 digits, while the size check also counts the minus sign:
        // "1234567890" passes, but "-1234567890" has 11 characters and is refused.
        static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,10}$"));
        if (value.size() > 10 || !whole.match(value).hasMatch())
            return QStringLiteral("stEXMSGINVALIDINTEGER");
        return {};
    }
    case DecimalResult: {
        bool ok = false;
        // The value is parsed with the given locale's decimal separator; a text that is not a
        // number there leaves ok false.
        locale.toDouble(value, &ok);
        // The group separator is no part of a typed result ("1,5" must not pass as 15).
        if (!ok || value.size() > 15 || value.contains(locale.groupSeparator()))
            return QStringLiteral("stEXMSGINVALIDDECIMAL");
        return {};
    }
    case TextResult:
        // The 255-character limit is counted in QString characters.
        return value.size() > 255 ? QStringLiteral("stEXMSGTEXTTOOLONG") : QString();
    case FileResult: {
        const QFileInfo file(value);
        // A directory, or a path that does not exist, is refused.
        return file.exists() && file.isFile() ? QString() : QStringLiteral("stEXMSGNOVALIDFILE");
    }
    default:
        // For NoResult and unknown kinds, any non-empty value is taken.
        return {};
    }
}

QString StoredResult(int resultControl, const QString& value)
{
    // A file result keeps only the file's name: "C:/Docs/report.pdf" is stored as "report.pdf".
    return resultControl == FileResult ? QFileInfo(value).fileName() : value;
}

} // namespace TaskWindowRules
