/*
 * Builds the product title and version strings; the caption appends the version's first three
 * characters.
 */
#include "session/AppInfo.h"

#include "BuildConfig.h"

namespace AppInfo {

QString productTitle()
{
    return QStringLiteral("Tarvix\u2122 ");
}

QString appVersion()
{
    return QString::fromLatin1(BuildConfig::ProductVersion);
}

QString appCaption()
{
    return productTitle() + appVersion().left(3);
}

} // namespace AppInfo
