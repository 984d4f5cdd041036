#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// The form in which task texts are searched: letter case and accents do not count (Größe, GROSSE
// and grosse are one word; canción and cancion too). The mirror keeps the folded copies of titles,
// bodies and notes in its search tables, filled by triggers through the SQL function SEARCHFOLD.
QString FoldForSearch(const QString& text);

// The word index of a folded text: for every word (a run of letters and digits) each of its
// suffixes, cut to SuffixLength characters, separated by blanks. A part of a word is then the start
// of one of these tokens, so a prefix query on the index finds it ("kist*" finds Holzkisten).
inline constexpr int SuffixLength = 16;
QString SearchTokens(const QString& folded);
// The letters and digits of a folded word, as the runs that SearchTokens would index.
QStringList SearchRuns(const QString& folded);

// Makes SEARCHFOLD(text), SEARCHTOKENS(text) (the tokens of the folded text) and FOLDEDTOKENS(folded)
// (the tokens of a text folded already) known to a connection; every
// connection that writes tasks or notes needs it, since the triggers call it.
int RegisterSearchFold(sqlite3* db);
