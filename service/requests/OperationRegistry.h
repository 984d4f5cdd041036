#pragma once

#include "requests/OperationRequest.h"
#include "storage/Storage.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <initializer_list>

// The table of service operations ("/operations/<name>.dbsp").
//
// How to add an operation group: create one file in service/operations/ (it is compiled into the
// program automatically), write one handler per operation and register them with a file-scope
// OperationGroup:
//
//     namespace {
//     QByteArray getThings(OperationContext& ctx)
//     {
//         auto rows = ctx.db.query("SELECT ... WHERE OWNERID = ?", {ctx.userId});
//         return PacketBuilder({{"THINGID", FieldType::Integer}}).addRows(*rows).write();
//     }
//     const OperationGroup things({
//         {"getthings", Access::Session, &getThings},
//     });
//     } // namespace
//
// Tables go in the same file with a SchemaPart (storage/Schema.h). A handler runs inside one
// transaction that commits when it returns and rolls back when it throws; it throws
// EOperationError for 400/401/403/409, returns the answer body (an empty body means "no rows").
// For Access::Session operations the caller's token is already checked, ctx.userId is the
// signed-in user, and a "userid"/"USERID" field naming anyone else has been refused with 403.
// An operation that creates rows is registered with Retry::AnswersFirst, so that a retry after a
// lost reply never makes a duplicate.

struct ServiceConfig
{
    QString dataFolder;
    // Outgoing mail (domain/Mailer.h): with no SMTP relay, mails are written as .eml files into
    // "outbox" under the data folder.
    QString smtpUrl; // smtp://host:port or smtps://host:port
    QString smtpUser;
    QString smtpPassword; // from the environment, never the command line
    bool smtpStartTls = false;
    QString mailSender = QStringLiteral("noreply@plomo.invalid");
    int invitationsPerDay = 20; // per inviting user, over the last 24 hours
    // Failed sign-ins one source address may make in a row before it is slowed down like an
    // account (room for an office behind one address).
    int signInFailuresPerSource = 20;
};

struct OperationContext
{
    SqlConnection& db;
    const OperationRequest& request;
    const ServiceConfig& config;
    QDateTime now;        // service time (UTC), fixed for the whole request
    qint64 userId = 0;    // 0 for Access::Open operations
    QString appCrc;       // build identifier the client sent at sign-in (empty for open operations)
    QString sessionToken; // the caller's bearer token (empty for open operations); never logged
    QString peerAddress;  // the connection's source address
};

enum class Access {
    Open,    // no session token needed
    Session, // "Authorization: Bearer <token>" of a live session
};

// What a request repeated with the same CLIENTREQUESTID does (domain/ClientRequests.h).
enum class Retry {
    Runs,         // runs again: reads, and changes that a repeat leaves as they are
    AnswersFirst, // a creating operation: answers the first answer again and writes nothing
};

using OperationHandler = QByteArray (*)(OperationContext&);

struct OperationSpec
{
    const char* name; // as in the path; looked up without regard to letter case
    Access access;
    OperationHandler handler;
    Retry retry = Retry::Runs;
};

class OperationGroup
{
public:
    OperationGroup(std::initializer_list<OperationSpec> operations);
};

namespace OperationRegistry {
// The operation of that name, or nullptr.
const OperationSpec* find(const QString& name);
} // namespace OperationRegistry
