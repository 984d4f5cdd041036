// Turns task text into its search form and its word-index tokens, and makes both callable from
// SQL. FoldForSearch decomposes the text, drops combining marks, spells the sharp s as ss and
// case-folds. SearchTokens cuts a folded text into letter-and-digit runs and writes each suffix of
// each run, while SearchRuns gives the same runs without suffixes. The three SQL callbacks read
// their argument as UTF-8, run these functions on it and return NULL for a NULL argument or a
// wrong argument count.
#define SQLITE_HAS_CODEC 1

#include "store/SearchFold.h"

#include <sqlcipher/sqlite3.h>

namespace {

void searchFold(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    const QByteArray folded = FoldForSearch(QString::fromUtf8(bytes, size)).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since the QByteArray is freed when the
    // callback returns.
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

void searchTokens(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    const QByteArray tokens = SearchTokens(FoldForSearch(QString::fromUtf8(bytes, size))).toUtf8();
    sqlite3_result_text(context, tokens.constData(), int(tokens.size()), SQLITE_TRANSIENT);
}

// The tokens of a text folded already (the search tables' copies): folding again would only cost.
void foldedTokens(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    const QByteArray tokens = SearchTokens(QString::fromUtf8(bytes, size)).toUtf8();
    sqlite3_result_text(context, tokens.constData(), int(tokens.size()), SQLITE_TRANSIENT);
}

} // namespace

// Splits at each character that is not a letter or digit and drops empty runs, so "ab--c1 " gives
// ab and c1.
QStringList SearchRuns(const QString& folded)
{
    QStringList runs;
    QString run;
    for (const QChar c : folded) {
        if (c.isLetterOrNumber()) {
            run += c;
        } else if (!run.isEmpty()) {
            runs.append(run);
            run.clear();
        }
    }
    if (!run.isEmpty())
        runs.append(run);
    return runs;
}

QString SearchTokens(const QString& folded)
{
    QString tokens;
    // Only a capacity guess; the text grows past it when needed.
    tokens.reserve(folded.size() * 8);
    const qsizetype size = folded.size();
    qsizetype start = 0;
    while (start < size) {
        // One run of letters and digits: [start, end).
        while (start < size && !folded.at(start).isLetterOrNumber())
            ++start;
        qsizetype end = start;
        while (end < size && folded.at(end).isLetterOrNumber())
            ++end;
        // Each start position in the run gives one token of at most SuffixLength characters: "ab
        // c" gives "ab b c", and a 20-letter word gives five tokens of 16 characters, then tokens
        // of 15 down to 1.
        for (qsizetype from = start; from < end; ++from) {
            if (!tokens.isEmpty())
                tokens += QLatin1Char(' ');
            tokens += QStringView(folded).mid(from, std::min<qsizetype>(SuffixLength, end - from));
        }
        start = end;
    }
    return tokens;
}

QString FoldForSearch(const QString& text)
{
    // Decomposed, the accents are marks of their own, dropped here; case folding then joins the
    // letter cases, and the sharp s is spelt ss as in upper case.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    // NFKD also maps compatibility forms, such as ligatures and full-width letters, to plain
    // letters before the marks are dropped.
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        if (c == QChar(0x00DF) || c == QChar(0x1E9E)) {
            out += QLatin1String("ss");
            continue;
        }
        out += c;
    }
    // Traced: Größe decomposes to o plus a mark, loses the mark, gets ss and folds to grosse, the
    // same as GROSSE.
    return out.toCaseFolded();
}

int RegisterSearchFold(sqlite3* db)
{
    // Each function is marked deterministic, so SQLite may use it where an expression must give
    // the same result for the same input, such as in indexes.
    const int rc = sqlite3_create_function(db, "SEARCHFOLD", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                           &searchFold, nullptr, nullptr);
    // Stops at the first registration that fails and returns its code; the functions after it are
    // then unknown to the connection.
    if (rc != SQLITE_OK)
        return rc;
    const int tokens = sqlite3_create_function(db, "SEARCHTOKENS", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                               nullptr, &searchTokens, nullptr, nullptr);
    if (tokens != SQLITE_OK)
        return tokens;
    return sqlite3_create_function(db, "FOLDEDTOKENS", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   &foldedTokens, nullptr, nullptr);
}
