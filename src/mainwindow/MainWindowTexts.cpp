#include "mainwindow/MainWindowTexts.h"

#include "ui/LanguageTable.h"

namespace MainWindowTexts {

QString text(QStringView key)
{
    return LanguageTable::text(Table, key);
}

} // namespace MainWindowTexts
