/*
 * Finds a help page under the program folder and opens the first copy that exists with the
 * desktop's default handler, trying the active language's folder before the English one.
 */
#include "tasks/HelpPage.h"

#include "lang/LanguageTable.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

void OpenHelpPage(const QString& page)
{
    static const char* const folders[] = {"en", "en", "es", "de"};
    const LanguageTable* table = LanguageTable::current();
    const int language = table ? table->languageId() : 1;
    const QDir base(QCoreApplication::applicationDirPath());
    // Language ids 1 to 3 pick a folder from the table, and any other id, or no active table,
    // falls back to entry 1; English is always tried second, so an English user checks that folder
    // twice.
    for (const char* folder : {folders[language >= 1 && language <= 3 ? language : 1], "en"}) {
        for (const QString& root : {QStringLiteral("help"), QStringLiteral("../share/plomo/help")}) {
            const QString path =
                base.filePath(root + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/') + page);
            if (QFileInfo::exists(path)) {
                QDesktopServices::openUrl(QUrl::fromLocalFile(path));
                return;
            }
        }
    }
}
