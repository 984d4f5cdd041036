/*
 * Defines the plomo.net logging category used for the request code's warnings and notes.
 */
#include "net/NetLog.h"

Q_LOGGING_CATEGORY(lcNet, "plomo.net")
