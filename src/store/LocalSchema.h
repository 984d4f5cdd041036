#pragma once

#include <QStringList>

// The tables of the local mirror. Every synchronised table has an auto-numbered local key that is
// never reused and a service id that stays 0 until the row has been sent.
namespace LocalSchema {

// Raised to the database's user_version once the schema is in place.
// Version 2 added TASKATTACHMENTS.SHA256 (lower-case hex of the file's SHA-256, empty when unknown).
inline constexpr int Version = 2;

// CREATE TABLE and CREATE INDEX statements, in creation order.
QStringList statements();
// The statements that bring a file of an older version (at least 1) up to Version.
QStringList upgrade(int fromVersion);

} // namespace LocalSchema
