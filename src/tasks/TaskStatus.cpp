/*
 * Maps each task status code to its language table key, and through that key to the text shown in
 * the active language.
 */
#include "tasks/TaskStatus.h"

#include "lang/LanguageTable.h"

namespace TaskStatus {

QString StatusKey(int status)
{
    switch (status) {
    case NonDeposited:
        return QStringLiteral("sTN_NON_DEPOSITED");
    case NotRead:
        return QStringLiteral("sTN_NOTREADED");
    case WorkingOnIt:
        return QStringLiteral("sTN_WORKINGONIT");
    case NeedMoreTime:
        return QStringLiteral("sTN_NEEDMORETIMEINFO");
    case Complete:
        return QStringLiteral("sTN_COMPLETE");
    case Rejected:
        return QStringLiteral("sTN_REJECTED");
    case Killed:
        return QStringLiteral("sTN_KILLED");
    case Closed:
        return QStringLiteral("sTN_CLOSED");
    default:
        return QString();
    }
}

QString StatusText(int status)
{
    const QString key = StatusKey(status);
    // A code without a key skips the lookup entirely, so such a status always shows an empty text.
    return key.isEmpty() ? QString() : LanguageTable::text(u"dtmAppData", key);
}

} // namespace TaskStatus
