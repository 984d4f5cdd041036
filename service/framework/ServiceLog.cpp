/*
 * Defines the logging category that service code writes to.
 */
#include "framework/ServiceLog.h"

Q_LOGGING_CATEGORY(lcService, "plomo.service")
