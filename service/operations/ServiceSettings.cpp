/*
 * Caches SERVICESETTINGS rows in a process-wide map guarded by one mutex, so value() queries the
 * table at most once per name every ten seconds. A missing row is cached too, as an empty
 * optional. set() checks the cache, then upserts or deletes the row and drops the entry, so the
 * next value() reads the table again.
 */
#include "operations/ServiceSettings.h"

#include <QHash>
#include <chrono>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto KeepFor = std::chrono::seconds(10);

struct Kept
{
    std::optional<QString> value;
    Clock::time_point read;
};

std::mutex keptMutex;
QHash<QString, Kept> kept;

std::optional<Kept> keptValue(const QString& name)
{
    std::lock_guard lock(keptMutex);
    const auto found = kept.constFind(name);
    // An entry exactly KeepFor old already counts as expired; a copy is returned so the caller
    // uses it after the lock is released.
    if (found == kept.constEnd() || Clock::now() - found->read >= KeepFor)
        return std::nullopt;
    return *found;
}

} // namespace

namespace ServiceSettings {

std::optional<QString> value(SqlConnection& db, const QString& name)
{
    if (const auto found = keptValue(name))
        return found->value;
    const QVariant stored =
        db.scalar(QStringLiteral("SELECT VALUE FROM SERVICESETTINGS WHERE NAME = ?"), {name});
    const std::optional<QString> value =
        stored.isNull() ? std::nullopt : std::optional<QString>(stored.toString());
    std::lock_guard lock(keptMutex);
    kept.insert(name, {value, Clock::now()});
    return value;
}

void set(SqlConnection& db, const QString& name, const std::optional<QString>& value)
{
    if (const auto found = keptValue(name); found && found->value == value)
        return;
    if (value) {
        db.execute(QStringLiteral("INSERT INTO SERVICESETTINGS (NAME, VALUE) VALUES (?, ?) "
                                  "ON CONFLICT (NAME) DO UPDATE SET VALUE = excluded.VALUE"),
                   {name, *value});
    } else {
        db.execute(QStringLiteral("DELETE FROM SERVICESETTINGS WHERE NAME = ?"), {name});
    }
    // Read again by the next request: this transaction may still roll back.
    std::lock_guard lock(keptMutex);
    kept.remove(name);
}

} // namespace ServiceSettings
