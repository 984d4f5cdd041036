#pragma once

#include <QHash>
#include <QString>

// The time-left text of a due date, shared by the task lists, the search and the report: the
// distance between due and now in minutes, hours, days or months (30-day), followed by the
// active language's "late" word when the due moment is not in the future. Both arguments are day
// counts in the same time (the user's local time).
QString TimeLeftText(double dueLocal, double nowLocal);

// TimeLeftText with the active language's words looked up once, for lists that write many rows;
// each distinct text is built once and shared.
class TimeLeftWords
{
public:
    TimeLeftWords();
    QString text(double dueLocal, double nowLocal);
    bool isLate(const QString& timeLeft) const;

private:
    QString m_minute, m_minutes, m_hour, m_hours, m_days, m_month, m_months, m_late;
    QHash<qint64, QString> m_texts; // by count, unit and lateness
};

// The active language's "late" word of TimeLeftText.
QString LateWord();
// True when a TimeLeftText result says the task is late.
bool IsLateText(const QString& timeLeft);
