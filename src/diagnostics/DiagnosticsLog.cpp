/*
 * Defines the "plomo.diagnostics" logging category that the diagnostics code logs its warnings
 * under.
 */
#include "diagnostics/DiagnosticsLog.h"

Q_LOGGING_CATEGORY(lcDiagnostics, "plomo.diagnostics")
