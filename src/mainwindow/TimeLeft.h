#pragma once

#include <QString>

// The time-left text of a due date, shared by the task lists, the search and the report: the
// distance between due and now in minutes, hours, days or months (30-day), followed by the
// active language's "late" word when the due moment is not in the future. Both arguments are day
// counts in the same time (the user's local time).
QString TimeLeftText(double dueLocal, double nowLocal);

// The active language's "late" word of TimeLeftText.
QString LateWord();
// True when a TimeLeftText result says the task is late.
bool IsLateText(const QString& timeLeft);
