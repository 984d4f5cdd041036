/*
 * Defines the lcTasks logging category used by the task code.
 */
#include "tasks/TasksLog.h"

Q_LOGGING_CATEGORY(lcTasks, "plomo.tasks")
