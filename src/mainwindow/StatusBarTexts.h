#pragma once

#include <QString>

// The texts of the main window's status panes and the timer's period rule.
namespace StatusBarTexts {

// "Time Zone:" + " GMT + " (delta above 0) or " GMT - " + the absolute delta, general format with
// at most 8 significant digits.
QString TimeZoneText(const QString& label, double gmtDelta);
// The pane text with "%s" replaced by the space text.
QString AttachmentSpacePaneText(const QString& format, const QString& spaceText);
// CHECKPERIOD minutes in milliseconds, never below one minute.
int SyncIntervalMs(int checkPeriodMinutes);

} // namespace StatusBarTexts
