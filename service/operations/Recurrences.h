#pragma once

#include "storage/Storage.h"

#include <QDate>
#include <QDateTime>

// The recurrence generator: creates the tasks of stored recurrences (TASKRECURRENCES) when their
// deposit day comes, and keeps each recurrence's NEXTTASKDATE. Runs are idempotent; a run that
// finds nothing due changes nothing.
namespace Recurrences {

// The service's today: the date of `now`, or the day PLOMO_SERVICE_TODAY (yyyy-MM-dd) names.
QDate today(const QDateTime& now);

// Runs the generator for one recurrence, for every recurrence the user initiates or performs,
// or for all of them.
void generateOne(SqlConnection& db, qint64 recId, const QDateTime& now);
void generateForUser(SqlConnection& db, qint64 userId, const QDateTime& now);
void generateAll(SqlConnection& db, const QDateTime& now);

// A weekly demo recurrence (Mondays and Thursdays at 10:00, created two days ahead) from the
// initiator to the performer, run once so that its first tasks exist.
void addDemoRecurrence(SqlConnection& db, qint64 initiatorId, qint64 performerId, const QDateTime& now);

} // namespace Recurrences
