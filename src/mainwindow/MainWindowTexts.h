#pragma once

#include <QString>
#include <QStringView>

// The main window's own language table ("fPlomoMainWindow"): its messages and control captions.
namespace MainWindowTexts {

inline constexpr QStringView Table = u"fPlomoMainWindow";

QString text(QStringView key);

} // namespace MainWindowTexts
