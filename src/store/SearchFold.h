#pragma once

#include <QString>

struct sqlite3;

// The form in which task texts are searched: letter case and accents do not count (Größe, GROSSE
// and grosse are one word; canción and cancion too). The mirror keeps the folded copies of titles,
// bodies and notes in its search tables, filled by triggers through the SQL function SEARCHFOLD.
QString FoldForSearch(const QString& text);

// Makes SEARCHFOLD(text) known to a connection; every connection that writes tasks or notes
// needs it, since the triggers call it.
int RegisterSearchFold(sqlite3* db);
