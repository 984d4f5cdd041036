#pragma once

#include <QStringList>

// The tables of the local mirror. Every synchronised table has an auto-numbered local key that is
// never reused and a service id that stays 0 until the row has been sent.
namespace LocalSchema {

// Raised to the database's user_version once the schema is in place.
inline constexpr int Version = 1;

// CREATE TABLE and CREATE INDEX statements, in creation order.
QStringList statements();

} // namespace LocalSchema
