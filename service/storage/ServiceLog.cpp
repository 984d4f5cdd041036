/*
 * Defines lcService, the logging category for the storage code's messages.
 */
#include "storage/ServiceLog.h"

Q_LOGGING_CATEGORY(lcService, "plomo.service")
