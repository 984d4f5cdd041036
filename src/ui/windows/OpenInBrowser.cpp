#include "ui/windows/OpenInBrowser.h"

#include "lang/LanguageTable.h"
#include "session/AppInfo.h"
#include "ui/windows/MessageDlg.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcBrowser, "plomo.ui.browser")

bool OpenInBrowser(const QUrl& page)
{
    if (QDesktopServices::openUrl(page))
        return true;
    // The query may carry a page ticket: it stays out of the log.
    qCWarning(lcBrowser) << "no web browser took" << page.toString(QUrl::RemoveQuery);
    ShowMessageDlg(MessageKind::Error, AppInfo::productTitle().trimmed(), QString(),
                   LanguageTable::text(u"fHelp", u"stNOBROWSER"));
    return false;
}
