/*
 * Defines the logging category under which main window messages are logged.
 */
#include "mainwindow/MainWindowLog.h"

Q_LOGGING_CATEGORY(lcMainWindow, "plomo.mainwindow")
