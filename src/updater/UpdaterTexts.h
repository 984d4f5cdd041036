#pragma once

#include <QString>

class QTranslator;

// The updater's language table: the ids "fupdater.<key>" of the project's language files, with
// English under the active language so an empty text falls back to it.
namespace UpdaterTexts {

// Installs the tables of language 1 English, 2 Spanish or 3 German (embedded under :/i18n).
void activate(int languageId);
QString text(const char* key);

} // namespace UpdaterTexts
