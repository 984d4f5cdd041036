#pragma once

class ExchangeContext;

// The recurrent-task definitions between TASKRECURRENCES and the service. New ones are sent
// before changed ones, so a definition created and edited off line is first created, then updated.
// A request that answers no row leaves its row as it was (RECID 0 or MODIFIED 1) for the next cycle.
class RecurrenceExchange
{
public:
    explicit RecurrenceExchange(ExchangeContext& context);

    void SendNewRecurrences();
    void SendChangedRecurrences();
    // Replaces each received definition's local row (same RECID) in place, keeping its LOCALRECID,
    // in one transaction; a row with a local change not sent yet keeps that change until it is sent.
    void ReceiveRecurrences();

private:
    ExchangeContext& m_ctx;
};
