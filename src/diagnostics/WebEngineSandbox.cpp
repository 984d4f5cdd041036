/*
 * Turns the web engine's sandbox off through its environment variable, only for an effective user
 * id of 0 and only when the environment has not already chosen.
 */
#include "diagnostics/WebEngineSandbox.h"

#include "diagnostics/DiagnosticsLog.h"

#include <QByteArray>
#include <QtGlobal>

bool DisableWebEngineSandboxForRoot(unsigned effectiveUserId)
{
    if (effectiveUserId != 0)
        return false;
    // Either setting already present counts as a choice, so the function returns false and changes
    // nothing.
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
        qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        return false;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qCWarning(lcDiagnostics) << "running as root: web pages are shown without the web engine's sandbox";
    return true;
}
