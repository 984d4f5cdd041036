#pragma once

#include "app/dmData.h"
#include "sync/AttachmentTransfer.h"
#include "sync/SyncCycle.h"
#include "update/MandatoryUpdate.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

// One client's core on its own data folder, signed in to the test service, with its cycle and a
// record of the operations the cycle posted.
class SyncClient : public MandatoryUpdateHandler, public AttachmentTransfer
{
public:
    SyncClient(const QString& baseUrl, const QString& email, const QString& password);

    TdtmAppData& data() { return *m_data; }
    SyncCycle& cycle() { return *m_cycle; }
    int me() const { return m_data->session().UserId(); }

    // Operation names ("getnewtasks") posted since the last clear.
    QStringList operations;
    int mandatoryUpdates = 0;
    QList<int> uploads; // attachment ids handed to the transfer

    void MandatoryUpdate() override { ++mandatoryUpdates; }
    void Upload(const QString&, const QString&, qint64, int attachmentId) override { uploads.append(attachmentId); }

    int count(const QString& sql);
    QVariant value(const QString& sql);
    // The owner's local row id of a service task; 0 when absent.
    int localTaskId(int taskId);
    QString lastSynchro();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TdtmAppData> m_data;
    std::unique_ptr<SyncCycle> m_cycle;
};
