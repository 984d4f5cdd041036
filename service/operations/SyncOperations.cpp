// The questions of every synchronisation cycle: the latest change stamp and the active task count.
#include "domain/Accounts.h"
#include "domain/PeriodicJobs.h"
#include "operations/ServiceSettings.h"
#include "operations/UpdateReleases.h"
#include "requests/OperationRegistry.h"
#include "requests/PacketBuilder.h"
#include "requests/Stamps.h"
#include "storage/Schema.h"

namespace {

const SchemaPart settingsSchema(5, "settings", R"(
CREATE TABLE IF NOT EXISTS SERVICESETTINGS (NAME TEXT PRIMARY KEY, VALUE TEXT NOT NULL);
)");

// The current build identifier comes from SERVICESETTINGS "CURRENTAPPCRC"; while none is set the
// service accepts whatever build signed in, so a client is never pushed to an update that does
// not exist.
QString currentAppCrc(OperationContext& ctx)
{
    // Published releases decide per client, so a mandatory release always wins over the setting.
    if (const auto required = UpdateReleases::requiredBuild(ctx.config.dataFolder, ctx.appCrc))
        return *required;
    return ServiceSettings::value(ctx.db, QStringLiteral("CURRENTAPPCRC")).value_or(ctx.appCrc);
}

QByteArray getLastChange(OperationContext& ctx)
{
    return PacketBuilder({{QStringLiteral("LASTCHANGETS"), FieldType::Text},
                          {QStringLiteral("CURRENTAPPCRC"), FieldType::Text},
                          {QStringLiteral("ATTFREESPACE"), FieldType::Float}})
        .addRow({Stamps::lastChange(ctx.db, ctx.userId), currentAppCrc(ctx),
                 Accounts::attachmentFreeSpace(ctx.db, ctx.userId)})
        .write();
}

QByteArray getActiveTasks(OperationContext& ctx)
{
    // The client counts its rows below 75 where it is initiator or performer; the service never
    // stores 75 (a kill is 80 at once), so the same rule counts the same tasks.
    const QVariant count = ctx.db.scalar(
        QStringLiteral(
            "SELECT COUNT(*) FROM TASKS WHERE (INITIATORID = ? OR PERFORMERID = ?) AND TASKSTATUS < 75"),
        {ctx.userId, ctx.userId});
    return PacketBuilder({{QStringLiteral("ACTIVETASKS"), FieldType::Integer}}).addRow({count}).write();
}

void forgetOldUserStamps(SqlConnection& db, const QDateTime&)
{
    Stamps::forgetOldUserStamps(db);
}

const PeriodicJob userStampSweep("user stamps", 600, &forgetOldUserStamps);

const OperationGroup syncOperations({
    {"getlastchange", Access::Session, &getLastChange},
    {"getactivetasks", Access::Session, &getActiveTasks},
});

} // namespace
