#pragma once

#include "storage/Storage.h"

#include <QString>

// Failed sign-ins in a row, counted in the database so that every service process on it sees the
// same counts: per account (the folded e-mail address, whether an account has it or not), per
// source address and per device (a device token's hash). One rule for all three: after `free`
// failures in a row the thing counted refuses sign-ins for 1 s, and after each further failure
// for twice as long, up to 15 minutes. A success deletes the count. Counts left alone for a day
// are forgotten by a periodic job.
namespace SignInThrottle {

enum class Kind { Account, Source, Device };

constexpr int FreeFailures = 5;
constexpr qint64 LongestPauseSeconds = 15 * 60;
constexpr qint64 ForgetAfterSeconds = 24 * 60 * 60;

// Seconds of the pause after `failures` failures in a row, of which `free` cost nothing.
qint64 pauseSeconds(qint64 failures, qint64 free);

// Milliseconds left of the pause of that name at nowMs; 0 when it may sign in. Only reads.
qint64 pauseLeftMs(SqlConnection& db, Kind kind, const QString& name, qint64 nowMs);

// Counts one more failure (taking the write lock). An empty name is not counted.
void failed(SqlConnection& db, Kind kind, const QString& name, int free, qint64 nowMs);

// Forgets the count of that name (taking the write lock only when there is one).
void succeeded(SqlConnection& db, Kind kind, const QString& name);

// Deletes the counts whose pause is over and whose last failure is older than ForgetAfterSeconds.
void forgetOld(SqlConnection& db, qint64 nowMs);

} // namespace SignInThrottle
