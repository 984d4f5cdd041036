#pragma once

#include <QString>

// Identity of the running build: the values the session shows in captions and sends at sign-in.
namespace AppInfo {

// "Tarvix™ ": product name, trademark sign and one trailing blank.
QString productTitle();
// Four dot-separated numbers, for example "1.0.3.72".
QString appVersion();
// The product title followed by the first three characters of the version ("Tarvix™ 1.0").
QString appCaption();

} // namespace AppInfo
