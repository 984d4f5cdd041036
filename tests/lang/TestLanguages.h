#pragma once

#include <QString>

// Folder of the tests' own language tables (plomo_en/es/de.qm built from tests/data/lang).
QString testLanguageDirectory();
