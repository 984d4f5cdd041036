#pragma once

#include "framework/Storage.h"

#include <QDateTime>
#include <QStringList>

// A small world to try the client against: three co-workers and tasks in several states.
namespace DemoWorld {

// Seeds an empty database (no users) in one transaction; returns one "e-mail password" line per
// demo user, or nothing when the database already had users.
QStringList seed(SqlConnection& db, const QDateTime& now);

} // namespace DemoWorld
