#include "mainwindow/StatusBarTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace StatusBarTexts {

QString TimeZoneText(const QString& label, double gmtDelta)
{
    const QString sign = gmtDelta > 0 ? QStringLiteral(" GMT + ") : QStringLiteral(" GMT - ");
    return label + sign + QString::number(std::abs(gmtDelta), 'g', 8);
}

QString AttachmentSpacePaneText(const QString& format, const QString& spaceText)
{
    return QString(format).replace(QLatin1String("%s"), spaceText);
}

int SyncIntervalMs(int checkPeriodMinutes)
{
    // Clamped before multiplying, so a corrupt setting cannot overflow into a negative interval.
    const int minutes = std::clamp(checkPeriodMinutes, 1, std::numeric_limits<int>::max() / 60000);
    return minutes * 60000;
}

} // namespace StatusBarTexts
