// Error reports that clients send from their exception manager; stored for the operators.
#include "requests/OperationError.h"
#include "requests/OperationRegistry.h"
#include "requests/PacketBuilder.h"
#include "storage/Schema.h"

namespace {

const SchemaPart exceptionSchema(70, "exceptions", R"(
CREATE TABLE IF NOT EXISTS APPEXCEPTIONS (
    EXCEPTIONID INTEGER PRIMARY KEY AUTOINCREMENT,
    USERID INTEGER NOT NULL REFERENCES USERS (USERID),
    RECEIVED TEXT NOT NULL,
    CLASSNAME TEXT NOT NULL,
    EXCEPTIONTEXT TEXT NOT NULL,
    MACHINEINFO TEXT NOT NULL
);
)");

// The client marks a report sent only when the answer has a row, so one row always comes back.
QByteArray saveException(OperationContext& ctx)
{
    const OperationRequest& r = ctx.request;
    if (r.requireInt(QStringLiteral("USERID"), 0, INT64_MAX) != ctx.userId)
        throw EOperationError::forbidden(QStringLiteral("USERID names another user"));
    ctx.db.execute(
        QStringLiteral("INSERT INTO APPEXCEPTIONS (USERID, RECEIVED, CLASSNAME, EXCEPTIONTEXT, MACHINEINFO) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {ctx.userId, storedDateText(ctx.now), r.requireText(QStringLiteral("CLASSNAME")),
         r.text(QStringLiteral("EXCEPTIONTEXT")), r.text(QStringLiteral("MACHINEINFO"))});
    return PacketBuilder({{QStringLiteral("EXCEPTIONID"), FieldType::Integer}})
        .addRow({ctx.db.lastInsertId()})
        .write();
}

const OperationGroup exceptionOperations({
    {"saveexception", Access::Session, &saveException},
});

} // namespace
