/*
 * Finds installed help pages and shows them. HelpPageFile builds candidate paths from the
 * program's folder, a language folder and the page name. OpenHelpPage tries the active language
 * and then English, and hands the found file to the help window or to the desktop's browser.
 * HelpPages lists the pages and maps window object names to them. Nothing is cached: each call
 * checks the disk again.
 */
#include "tasks/windows/HelpPage.h"

#include "lang/LanguageTable.h"
#include "session/AppInfo.h"
#include "tasks/TasksLog.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/OpenInBrowser.h"
#include "ui/windows/fHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace {

// Index 0 is never picked. Ids 1 to 3 select their own entry, and any other id falls back to 1: id
// 3 gives "de", while id 0 or 7 gives "en".
const char* folderOf(int languageId)
{
    static const char* const folders[] = {"en", "en", "es", "de"};
    return folders[languageId >= 1 && languageId <= 3 ? languageId : 1];
}

} // namespace

QString HelpPageFile(const QString& page, int languageId)
{
    const QDir base(QCoreApplication::applicationDirPath());
    // The folder next to the program is tried before the shared-data location one level up. The
    // first file that exists wins and is returned as an absolute path.
    for (const QString& root : {QStringLiteral("help"), QStringLiteral("../share/plomo/help")}) {
        const QString path = base.filePath(root + QLatin1Char('/') + QLatin1String(folderOf(languageId)) +
                                           QLatin1Char('/') + page);
        if (QFileInfo::exists(path))
            return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

bool OpenHelpPage(const QString& page)
{
    const LanguageTable* table = LanguageTable::current();
    const int language = table ? table->languageId() : 1;
    QString path;
    // The active language is tried first, then English (id 1). Without a language table, the
    // active language is English as well.
    for (int id : {language, 1}) {
        path = HelpPageFile(page, id);
        if (!path.isEmpty())
            break;
    }
    const QString product = AppInfo::productTitle().trimmed();
    if (path.isEmpty()) {
        qCWarning(lcTasks) << "help page" << page << "is not installed";
        ShowMessageDlg(MessageKind::Error, product, QString(),
                       LanguageTable::text(u"fHelp", u"stNOHELPPAGE").arg(page));
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    // When the help window is available, the page opens there and counts as shown. Otherwise the
    // result is whatever OpenInBrowser reports.
    if (TfrmHelp::HasBrowser()) {
        TfrmHelp::instance()->showPage(url);
        return true;
    }
    return OpenInBrowser(url);
}

namespace HelpPages {

QStringList all()
{
    return {Index, Welcome,       TaskMonitor,    Configuration,   CreateNewTask,
            Reply, RecurrentTask, InvitingAdding, ManageCoworkers, WhatsNew};
}

QString forWindow(const QString& windowName)
{
    // Some windows appear both with and without the "T" prefix, and both forms map to the same
    // page.
    static const QHash<QString, QString> pages = {
        {QStringLiteral("fOptions"), Configuration},
        {QStringLiteral("frmNewTask"), CreateNewTask},
        {QStringLiteral("frmEditTask"), Reply},
        {QStringLiteral("frmProposal"), Reply},
        {QStringLiteral("frmTaskResult"), Reply},
        {QStringLiteral("fRecurrentTask"), RecurrentTask},
        {QStringLiteral("fRecurrencesManager"), Welcome},
        {QStringLiteral("TfrmAddCoworker"), InvitingAdding},
        {QStringLiteral("TfrmManageCoworkers"), ManageCoworkers},
        {QStringLiteral("fAddCoworker"), InvitingAdding},
        {QStringLiteral("fManageCoworkers"), ManageCoworkers},
        {QStringLiteral("fProfile"), Welcome},
        {QStringLiteral("TfrmProfile"), Welcome},
    };
    return pages.value(windowName, TaskMonitor);
}

} // namespace HelpPages
