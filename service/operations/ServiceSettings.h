#pragma once

#include "storage/Storage.h"

#include <QString>
#include <optional>

// The service's settings (SERVICESETTINGS), kept in memory rather than read per request: read
// again after this process changed one, and at most every 10 seconds for the changes of other
// processes on the same database.
namespace ServiceSettings {

std::optional<QString> value(SqlConnection& db, const QString& name);
// Stores the value (none removes the setting); writes nothing when the kept value is the same.
void set(SqlConnection& db, const QString& name, const std::optional<QString>& value);

} // namespace ServiceSettings
