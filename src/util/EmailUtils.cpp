/*
 * Checks and normalises e-mail addresses that a user types. IsValidEmail tests only the shape of
 * an address: a non-empty part before the first '@', a domain longer than three characters that
 * has a dot with at least two characters after it, and only ASCII letters, digits, '-', '.' and
 * '_' on both sides. ParseEmailList lower-cases and splits a typed list, keeps the first copy of
 * each address, and then reports the first address that fails IsValidEmail.
 */
#include "util/EmailUtils.h"

#include "util/Errors.h"

#include <QSet>

namespace {

bool isAddressCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' ||
           u == u'.' || u == u'_';
}

bool onlyAddressCharacters(QStringView part)
{
    for (const QChar c : part) {
        if (!isAddressCharacter(c))
            return false;
    }
    return true;
}

} // namespace

bool IsValidEmail(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at <= 0)
        return false;
    const QStringView local = QStringView(text).left(at);
    const QStringView domain = QStringView(text).mid(at + 1);
    if (domain.size() <= 3)
        return false;
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    // This is measured after the first dot, not the last: "ab.cd" gives 5 - 2 - 1 = 2 and passes,
    // and "ab.c.d" gives 6 - 2 - 1 = 3 and also passes.
    if (dot < 0 || domain.size() - dot - 1 < 2)
        return false;
    return onlyAddressCharacters(local) && onlyAddressCharacters(domain);
}

int ParseEmailList(const QString& text, QStringList* out)
{
    if (!out)
        throw EPlomoError(QStringLiteral("The list is nil"));
    out->clear();

    // Any whitespace separates addresses, including the line breaks of a multi-line edit.
    QString normalised;
    normalised.reserve(text.size());
    for (const QChar c : text.trimmed().toLower())
        normalised.append(c.isSpace() || c == QLatin1Char(';') ? QLatin1Char(',') : c);

    QSet<QString> seen;
    for (const QString& address : normalised.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!seen.contains(address)) {
            seen.insert(address);
            out->append(address);
        }
    }
    for (qsizetype i = 0; i < out->size(); ++i) {
        // The index counts positions in *out after repeats are removed, not positions in the typed
        // text.
        if (!IsValidEmail(out->at(i)))
            return static_cast<int>(i);
    }
    return -1;
}
