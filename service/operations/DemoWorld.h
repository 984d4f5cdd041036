#pragma once

#include "storage/Storage.h"

#include <QDateTime>
#include <QStringList>

// A small world to try the client against: three co-workers and tasks in several states.
namespace DemoWorld {

// Seeds an empty database (no users) in one transaction; returns one "e-mail password" line per
// demo user, or nothing when the database already had users.
QStringList seed(SqlConnection& db, const QDateTime& now);

// Adds count open tasks of the user in one transaction with one stamp, for load and crash tests:
// in turn to himself (30), to each active co-worker and from him (10), each with notesPerTask notes
// by its initiator. Returns the number of tasks added; EPlomoError when there is no such user.
int seedTasks(SqlConnection& db, const QString& email, int count, const QDateTime& now, int notesPerTask = 0);

} // namespace DemoWorld
