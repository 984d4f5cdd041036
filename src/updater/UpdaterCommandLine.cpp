/*
 * Removes the named options from the argument list and reads what remains from the end. The mode
 * is second to last, and everything before the mode and the trailing "0" is the title.
 */
#include "updater/UpdaterCommandLine.h"

#include "util/UpdatePackage.h"

UpdaterCommandLine UpdaterCommandLine::parse(QStringList arguments)
{
    UpdaterCommandLine line;
    // Only the first occurrence is taken. An option at the very end records an error and removes
    // just its name. A later error overwrites an earlier one.
    const auto take = [&arguments, &line](const QString& name) {
        const qsizetype i = arguments.indexOf(name);
        if (i < 0)
            return QString();
        if (i + 1 >= arguments.size()) {
            line.error = QStringLiteral("%1 needs a value").arg(name);
            arguments.remove(i);
            return QString();
        }
        const QString value = arguments.at(i + 1);
        arguments.remove(i, 2);
        return value;
    };
    line.programFolder = take(QStringLiteral("--program-folder"));
    line.serviceUrl = take(QStringLiteral("--service"));
    const QString key = take(QStringLiteral("--release-key"));
    if (!key.isEmpty()) {
        const auto bytes = UpdatePackage::keyFromHex(key, UpdatePackage::PublicKeyBytes);
        if (bytes)
            line.releaseKey = *bytes;
        else
            line.error =
                QStringLiteral("--release-key needs %1 hex digits").arg(UpdatePackage::PublicKeyBytes * 2);
    }
    line.startedByClient = arguments.size() >= 3;
    // For example, "--service", addr, "My", "App", "1", "0" leaves "My", "App", "1", "0": mode 1,
    // title "My App", startedByClient true. Exactly two leftover words set only the mode, and a
    // mode that is not a number gives 0.
    if (arguments.size() >= 2)
        line.mode = arguments.at(arguments.size() - 2).toInt();
    // The product title may come in several words ("Tarvix™ 1.0" split at its blanks).
    if (arguments.size() >= 3) {
        const QString title = arguments.mid(0, arguments.size() - 2).join(QLatin1Char(' ')).trimmed();
        if (!title.isEmpty())
            line.displayTitle = title;
    }
    return line;
}
