/*
 * Cleans a file name one code point at a time. Converting to UCS-4 lets characters beyond U+FFFF
 * be tested and copied whole. Trimming comes after dropping, so spaces that surrounded a dropped
 * control character are trimmed as well.
 */
#include "util/SafeFileName.h"

#include <QList>
#include <algorithm>

namespace {

bool isDropped(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString SafeFileName(const QString& name, const QString& fallback)
{
    QString cleaned;
    cleaned.reserve(name.size());
    for (const char32_t c : name.toUcs4()) {
        if (isDropped(c))
            continue;
        if (c == U'/' || c == U'\\')
            cleaned.append(u'_');
        else
            cleaned.append(QString::fromUcs4(&c, 1));
    }
    cleaned = cleaned.trimmed();
    // all_of is true for an empty range, so both "" and "..." give fallback, while "a." is kept.
    const bool dotsOnly = std::all_of(cleaned.cbegin(), cleaned.cend(), [](QChar c) { return c == u'.'; });
    return dotsOnly ? fallback : cleaned;
}
