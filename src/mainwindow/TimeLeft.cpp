/*
 * Formats the distance between a due moment and now as a count of minutes, hours, days or 30-day
 * months, adding the language's late word when the due moment is not after now. TimeLeftText looks
 * up only the words it needs on each call. TimeLeftWords looks them all up once and caches each
 * finished text by count, unit and lateness. IsLateText and isLate detect a late text by searching
 * it for the late word, ignoring case.
 */
#include "mainwindow/TimeLeft.h"

#include "lang/LanguageTable.h"

#include <cmath>

namespace {

QString word(const char* key)
{
    return LanguageTable::text(u"dtmAppData", QString::fromLatin1(key));
}

QString count(qint64 n, const QString* one, const QString& many)
{
    // A null singular forces the plural, which days always take; the Days unit only starts at 2
    // anyway.
    if (n == 1 && one)
        return QStringLiteral("1 ") + *one;
    return QString::number(n) + QLatin1Char(' ') + many;
}

} // namespace

TimeLeftWords::TimeLeftWords()
    : m_minute(word("stMinute")), m_minutes(word("stMinutes")), m_hour(word("stHour")),
      m_hours(word("stHours")), m_days(word("stDays")), m_month(word("stMonth")), m_months(word("stMonths")),
      m_late(word("stLate"))
{
}

QString TimeLeftWords::text(double dueLocal, double nowLocal)
{
    const double days = dueLocal - nowLocal;
    // Day counts carry binary noise far below a microminute; snapping to it first keeps an exact
    // half minute a half, which nearbyint then rounds to even (the default rounding mode).
    const double exactMinutes = std::round(std::fabs(days) * 24.0 * 60.0 * 1e6) / 1e6;
    const qint64 minutes = qint64(std::nearbyint(exactMinutes));
    enum Unit { Minutes, Hours, Days, Months };
    Unit unit = Minutes;
    qint64 n = minutes;
    // 90 minutes gives 1 hour, 47 h 59 min gives 47 hours, 48 h gives 2 days, and 59 days gives 1
    // month.
    if (minutes >= 60) {
        const qint64 hours = minutes / 60;
        if (hours < 48) {
            unit = Hours;
            n = hours;
        } else if (hours / 24 < 30) {
            unit = Days;
            n = hours / 24;
        } else {
            unit = Months;
            n = hours / 24 / 30;
        }
    }
    // Due equal to now counts as late, while 30 seconds before due rounds to even, giving 0
    // minutes and not late.
    const bool late = days <= 0;
    // Bit 0 holds lateness, bits 1–2 the unit (four values) and the count sits above, so every
    // distinct text has its own key.
    const qint64 key = (n << 3) | (qint64(unit) << 1) | (late ? 1 : 0);
    const auto kept = m_texts.constFind(key);
    if (kept != m_texts.constEnd())
        return *kept;
    QString text;
    switch (unit) {
    case Minutes:
        text = count(n, &m_minute, m_minutes);
        break;
    case Hours:
        text = count(n, &m_hour, m_hours);
        break;
    case Days:
        text = count(n, nullptr, m_days);
        break;
    case Months:
        text = count(n, &m_month, m_months);
        break;
    }
    if (late)
        text += QLatin1Char(' ') + m_late;
    m_texts.insert(key, text);
    return text;
}

bool TimeLeftWords::isLate(const QString& timeLeft) const
{
    // An empty late word would be contained in every text, so in that case nothing counts as late.
    return !m_late.isEmpty() && timeLeft.contains(m_late, Qt::CaseInsensitive);
}

QString TimeLeftText(double dueLocal, double nowLocal)
{
    // One text: only the words it needs are looked up.
    const double days = dueLocal - nowLocal;
    const double exactMinutes = std::round(std::fabs(days) * 24.0 * 60.0 * 1e6) / 1e6;
    const qint64 minutes = qint64(std::nearbyint(exactMinutes));
    const auto counted = [](qint64 n, const char* one, const char* many) {
        const QString single = one ? word(one) : QString();
        return count(n, one ? &single : nullptr, word(many));
    };
    QString text;
    if (minutes < 60) {
        text = counted(minutes, "stMinute", "stMinutes");
    } else {
        const qint64 hours = minutes / 60;
        if (hours < 48) {
            text = counted(hours, "stHour", "stHours");
        } else {
            const qint64 wholeDays = hours / 24;
            text = wholeDays < 30 ? counted(wholeDays, nullptr, "stDays")
                                  : counted(wholeDays / 30, "stMonth", "stMonths");
        }
    }
    if (days <= 0)
        text += QLatin1Char(' ') + LateWord();
    return text;
}

QString LateWord()
{
    return word("stLate");
}

bool IsLateText(const QString& timeLeft)
{
    const QString late = LateWord();
    return !late.isEmpty() && timeLeft.contains(late, Qt::CaseInsensitive);
}
