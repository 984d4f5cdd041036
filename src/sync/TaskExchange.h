#pragma once

#include <QString>

class AttachmentExchange;
class ExchangeContext;

// The exchange of tasks, notes and time proposals between the local tables and the service: three
// downloads (each written in one transaction) and five uploads (each row written back as soon as
// the service has accepted it, so an error in the middle keeps what was already sent).
class TaskExchange
{
public:
    struct Deposit
    {
        int taskId = 0; // 0 when the service answered without a row
        QString stamp;
    };

    TaskExchange(ExchangeContext& context, AttachmentExchange& attachments);

    void DownloadTasks();
    void DownloadNotes();
    void DownloadProposals();

    void SendKills();
    void SendNotes();
    void SendTaskChanges();
    // Every never-deposited live task, each followed by its attachments.
    void SendNewTasks();
    // Deposits one task (a row of TASKS read by LOCALTASKID); the caller sends its attachments.
    Deposit SendNewTask(int localTaskId);
    void SendProposals();

private:
    // After a deposit: merges a copy of the same task that a download brought while the deposit's
    // answer was lost.
    void TakeOverDownloadedCopy(int localTaskId, int taskId);

    ExchangeContext& m_ctx;
    AttachmentExchange& m_attachments;
};
