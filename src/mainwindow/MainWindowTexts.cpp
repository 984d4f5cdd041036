/*
 * Looks up main window texts by key in the window's language table.
 */
#include "mainwindow/MainWindowTexts.h"

#include "lang/LanguageTable.h"

namespace MainWindowTexts {

QString text(QStringView key)
{
    return LanguageTable::text(Table, key);
}

} // namespace MainWindowTexts
