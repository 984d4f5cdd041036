#include "tasks/TaskWindowRules.h"

#include "tasks/TaskStatus.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace TaskStatus;

namespace TaskWindowRules {

namespace {

TaskButton button(TaskMove move, const char* key, bool enabled)
{
    return {move, QLatin1String(key), enabled};
}

} // namespace

TaskButtons Buttons(const TaskFacts& task, int me)
{
    const bool performer = me == task.performerId;
    const bool initiator = me == task.initiatorId;
    switch (task.status) {
    case NotRead:
        return {button(TaskMove::SaveAndClose, "stACKNOWLEDGE", performer),
                button(TaskMove::RequestMoreTime, "stMORETIMEINFO", performer && !task.toOneself())};
    case WorkingOnIt: {
        // The initiator who has not seen the latest state acknowledges it first.
        const TaskButton positive = initiator && !task.read
                                        ? button(TaskMove::SaveAndClose, "stACKNOWLEDGE", true)
                                        : button(TaskMove::Complete, "stCOMPLETE", performer);
        const TaskButton negative = initiator
                                        ? button(TaskMove::GrantTime, "stGRANT", performer)
                                        : button(TaskMove::RequestMoreTime, "stMORETIMEINFO", performer);
        return {positive, negative};
    }
    case NeedMoreTime:
        return {button(TaskMove::AcceptProposal, "stACCEPT", initiator),
                button(TaskMove::Redefine, "stREJECT", initiator)};
    case TaskStatus::Complete:
        return {button(TaskMove::CloseTask, "stCLOSE", initiator),
                button(TaskMove::RejectCompletion, "stREJECT", initiator && !task.toOneself())};
    case Rejected:
        return {button(TaskMove::Complete, "stCOMPLETE", performer),
                button(TaskMove::RequestMoreTime, "stMORETIMEINFO", performer && !task.toOneself())};
    case Killed:
        return {button(TaskMove::SaveAndClose, "stCLOSE", true), button(TaskMove::None, "stREJECT", false)};
    default:
        return {button(TaskMove::None, "stCLOSE", false), button(TaskMove::None, "stREJECT", false)};
    }
}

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
    if (value.isEmpty())
        return QStringLiteral("stEMPTYRESULT");
    switch (resultControl) {
    case IntegerResult: {
        static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,10}$"));
        if (value.size() > 10 || !whole.match(value).hasMatch())
            return QStringLiteral("stEXMSGINVALIDINTEGER");
        return {};
    }
    case DecimalResult: {
        bool ok = false;
        locale.toDouble(value, &ok);
        // The group separator is no part of a typed result ("1,5" must not pass as 15).
        if (!ok || value.size() > 15 || value.contains(locale.groupSeparator()))
            return QStringLiteral("stEXMSGINVALIDDECIMAL");
        return {};
    }
    case TextResult:
        return value.size() > 255 ? QStringLiteral("stEXMSGTEXTTOOLONG") : QString();
    case FileResult: {
        const QFileInfo file(value);
        return file.exists() && file.isFile() ? QString() : QStringLiteral("stEXMSGNOVALIDFILE");
    }
    default:
        return {};
    }
}

QString StoredResult(int resultControl, const QString& value)
{
    return resultControl == FileResult ? QFileInfo(value).fileName() : value;
}

} // namespace TaskWindowRules
