#pragma once

#include <QString>

class ExchangeContext;
class TADOQueryPool;

// Error reports kept in APPEXCEPTIONS until a synchronisation of their owner sends them.
namespace StoredErrors {

// "ComputerName=...", "CurrentOS=...", the processor and drive variables, then the total and free
// physical memory, one per line.
QString MachineDescription();

// Stores one report for the owner (0 when nobody is signed in: such rows are never sent).
void RecordError(TADOQueryPool& queries, int ownerId, const QString& className, const QString& message);
// The same row with a machine text of the caller's (a crash report's, for instance).
void RecordReport(TADOQueryPool& queries, int ownerId, const QString& className, const QString& message,
                  const QString& machineInfo);

// Sends the owner's waiting reports one by one; each accepted one is marked SENT = 1. A request
// error ends the step with the rest still waiting.
void SendStoredErrors(ExchangeContext& context);

} // namespace StoredErrors
