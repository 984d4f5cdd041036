/*
 * Defines the logging category plomo.lang, declared in lang/LangLog.h.
 */
#include "lang/LangLog.h"

Q_LOGGING_CATEGORY(lcLang, "plomo.lang")
