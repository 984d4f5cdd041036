#include "mainwindow/TimeLeft.h"

#include "lang/LanguageTable.h"

#include <cmath>

namespace {

QString word(const char* key)
{
    return LanguageTable::text(u"dtmAppData", QString::fromLatin1(key));
}

QString count(qint64 n, const char* one, const char* many)
{
    if (n == 1 && one)
        return QStringLiteral("1 ") + word(one);
    return QString::number(n) + QLatin1Char(' ') + word(many);
}

} // namespace

QString TimeLeftText(double dueLocal, double nowLocal)
{
    const double days = dueLocal - nowLocal;
    // Day counts carry binary noise far below a microminute; snapping to it first keeps an exact
    // half minute a half, which nearbyint then rounds to even (the default rounding mode).
    const double exactMinutes = std::round(std::fabs(days) * 24.0 * 60.0 * 1e6) / 1e6;
    const qint64 minutes = qint64(std::nearbyint(exactMinutes));
    QString text;
    if (minutes < 60) {
        text = count(minutes, "stMinute", "stMinutes");
    } else {
        const qint64 hours = minutes / 60;
        if (hours < 48) {
            text = count(hours, "stHour", "stHours");
        } else {
            const qint64 wholeDays = hours / 24;
            if (wholeDays < 30)
                text = count(wholeDays, nullptr, "stDays");
            else
                text = count(wholeDays / 30, "stMonth", "stMonths");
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
