/*
 * Reads and writes the fixed "yyyy-MM-dd HH:mm:ss" form digit by digit and builds Qt::UTC values
 * directly from the fields.
 */
#include "protocol/UtcDates.h"

namespace {

// Writes exactly width zero-padded digits, dropping any higher digits. The buffer holds four, so
// width must not exceed 4, and value is expected to be non-negative.
void appendDigits(QString& out, int value, int width)
{
    char16_t buffer[4];
    for (int i = width - 1; i >= 0; --i) {
        buffer[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    out.append(QStringView(buffer, width));
}

} // namespace

namespace UtcDates {

int readDigits(QStringView s, qsizetype pos, int count)
{
    // The -1 returned for a bad position or a non-digit makes the QDate or QTime built from it
    // invalid.
    if (pos < 0 || pos + count > s.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = s[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

QDateTime parseStored(QStringView text)
{
    if (text.size() != 10 && text.size() != 19)
        return {};
    if (text[4] != u'-' || text[7] != u'-')
        return {};
    const QDate date(readDigits(text, 0, 4), readDigits(text, 5, 2), readDigits(text, 8, 2));
    // Years below 1 are refused, so year 0000 never parses.
    if (!date.isValid() || readDigits(text, 0, 4) < 1)
        return {};
    QTime time(0, 0);
    if (text.size() == 19) {
        if (text[10] != u' ' || text[13] != u':' || text[16] != u':')
            return {};
        // Each time part is checked for digits and range through QTime's own validity.
        time = QTime(readDigits(text, 11, 2), readDigits(text, 14, 2), readDigits(text, 17, 2));
        if (!time.isValid())
            return {};
    }
    return QDateTime(date, time, Qt::UTC);
}

QString formatStored(const QDateTime& t)
{
    if (!t.isValid())
        return {};
    const QDate d = t.date();
    const QTime tm = t.time();
    // Years outside 1 to 9999 do not fit four digits, so the result is empty.
    if (d.year() < 1 || d.year() > 9999)
        return {};
    QString out;
    out.reserve(19);
    appendDigits(out, d.year(), 4);
    out.append(u'-');
    appendDigits(out, d.month(), 2);
    out.append(u'-');
    appendDigits(out, d.day(), 2);
    out.append(u' ');
    appendDigits(out, tm.hour(), 2);
    out.append(u':');
    appendDigits(out, tm.minute(), 2);
    out.append(u':');
    appendDigits(out, tm.second(), 2);
    return out;
}

} // namespace UtcDates
