#pragma once

#include "session/dmData.h"
#include "sync/SyncCycle.h"
#include "update/MandatoryUpdate.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// One client's core for tests: its own temporary data folder and data module (optionally on a
// fixed clock), its synchronisation cycle wired as the program wires it (attachments travel on
// real transfer threads, waited for without a window), and a record of what the cycle did: the
// operations it posted and the mandatory updates it handed over.
class ClientCore : public MandatoryUpdateHandler
{
public:
    explicit ClientCore(std::shared_ptr<const Clock> clock = {});
    // Signs in at once; a failed sign-in ends the test program.
    ClientCore(const QString& baseUrl, const QString& email, const QString& password);

    // Signs in to the service at baseUrl; with refreshCatalogs the catalogues are loaded too, so
    // co-workers are listed with their time zones.
    bool signIn(const QString& baseUrl, const QString& email, const QString& password,
                bool refreshCatalogs = true);

    TdtmAppData& data() { return *m_data; }
    SyncCycle& cycle() { return *m_cycle; }
    int me() const { return m_data->session().UserId(); }

    // Operation names ("getnewtasks") posted by the cycle since the last clear.
    QStringList operations;
    int mandatoryUpdates = 0;

    void MandatoryUpdate() override { ++mandatoryUpdates; }

    // A value of the local mirror; "%ME" in the statement stands for the signed-in user's id.
    QVariant value(const QString& sql);
    int count(const QString& sql);
    // Runs a statement on the local mirror, with "%ME" as in value().
    void exec(const QString& sql);
    // Rows of the owner that the service has not accepted yet: changed or never deposited live tasks,
    // notes, proposals and attachments.
    int unsentRows();
    // Adds a note of the signed-in user to a service task, as the task window does; its local id.
    int addNote(int taskId, const QString& text);
    // The owner's local row id of a service task; 0 when absent.
    int localTaskId(int taskId);
    QString lastSynchro();
    // The user id of the co-worker with that first name; 0 when none.
    int coworkerId(const QString& firstName) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TdtmAppData> m_data;
    std::unique_ptr<SyncCycle> m_cycle;
};
