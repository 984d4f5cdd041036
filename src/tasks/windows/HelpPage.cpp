#include "tasks/windows/HelpPage.h"

#include "lang/LanguageTable.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace {

const char* folderOf(int languageId)
{
    static const char* const folders[] = {"en", "en", "es", "de"};
    return folders[languageId >= 1 && languageId <= 3 ? languageId : 1];
}

} // namespace

QString HelpPageFile(const QString& page, int languageId)
{
    const QDir base(QCoreApplication::applicationDirPath());
    for (const QString& root : {QStringLiteral("help"), QStringLiteral("../share/plomo/help")}) {
        const QString path = base.filePath(root + QLatin1Char('/') + QLatin1String(folderOf(languageId)) +
                                           QLatin1Char('/') + page);
        if (QFileInfo::exists(path))
            return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

void OpenHelpPage(const QString& page)
{
    const LanguageTable* table = LanguageTable::current();
    const int language = table ? table->languageId() : 1;
    for (int id : {language, 1}) {
        const QString path = HelpPageFile(page, id);
        if (!path.isEmpty()) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
            return;
        }
    }
}

namespace HelpPages {

QStringList all()
{
    return {Index, Welcome,       TaskMonitor,    Configuration,   CreateNewTask,
            Reply, RecurrentTask, InvitingAdding, ManageCoworkers, WhatsNew};
}

QString forWindow(const QString& windowName)
{
    static const QHash<QString, QString> pages = {
        {QStringLiteral("fOptions"), Configuration},
        {QStringLiteral("frmNewTask"), CreateNewTask},
        {QStringLiteral("frmEditTask"), Reply},
        {QStringLiteral("frmProposal"), Reply},
        {QStringLiteral("frmTaskResult"), Reply},
        {QStringLiteral("fRecurrentTask"), RecurrentTask},
        {QStringLiteral("fRecurrencesManager"), RecurrentTask},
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
