#pragma once

#include <QStringList>

// The tables of the local mirror. Every synchronised table has an auto-numbered local key that is
// never reused and a service id that stays 0 until the row has been sent.
namespace LocalSchema {

// Raised to the database's user_version once the schema is in place. Files outlive the program
// that made them: a file of an earlier version is brought up step by step with upgrade().
inline constexpr int Version = 4;

// The statements that create the current schema in an empty file, in creation order.
QStringList statements();
// The statements that bring a file of version `from` to version `from + 1`.
QStringList upgrade(int from);

} // namespace LocalSchema
