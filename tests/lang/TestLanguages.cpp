/*
 * Points tests at the Qt resource folder that holds their own language tables.
 */
#include "TestLanguages.h"

QString testLanguageDirectory()
{
    return QStringLiteral(":/test_lang");
}
