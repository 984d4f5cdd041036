#include "util/SystemInstall.h"

#include <QFileInfo>
#include <unistd.h>

namespace SystemInstall {

bool isSystemInstall(const QString& programFolder)
{
    const QString canonical = QFileInfo(programFolder).canonicalFilePath();
    if (canonical.startsWith(QLatin1String("/usr/")))
        return true;
    const QFileInfo folder(canonical.isEmpty() ? programFolder : canonical);
    // Owned by someone else (root, for a package) even where this user could write to it.
    return folder.ownerId() != ::geteuid() || !folder.isWritable() || !QFileInfo(folder.path()).isWritable();
}

} // namespace SystemInstall
