#pragma once

#include "app/dmData.h"
#include "mainwindow/AlertController.h"
#include "mainwindow/QuickTaskPanel.h"
#include "mainwindow/SyncController.h"
#include "mainwindow/fPlomoMainWindow.h"
#include "sync/SyncCycle.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// One client's data module on its own folder, optionally signed in, with its cycle and a record of
// the operations the cycle posted.
class AlertClient
{
public:
    explicit AlertClient(std::shared_ptr<const Clock> clock = {});
    bool signIn(const QString& baseUrl, const QString& email, const QString& password);

    TdtmAppData& data() { return *m_data; }
    SyncCycle& cycle() { return *m_cycle; }
    int me() const { return m_data->session().UserId(); }
    QVariant value(const QString& sql); // "%ME" stands for the user id
    int coworkerId(const QString& firstName) const;

    QStringList operations;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TdtmAppData> m_data;
    std::unique_ptr<SyncCycle> m_cycle;
};

// The real main window with this folder's controllers plugged in as the program wires them; the
// sound is recorded instead of played.
class AlertRig
{
public:
    explicit AlertRig(AlertClient& client);
    // Hidden while still whole: an active window's destruction reports a focus change to
    // connections that would otherwise run on a half-destroyed window.
    ~AlertRig() { window.hide(); }

    TfrmPlomoMainWindow window;
    AlertController alerts;
    SyncController sync;
    QuickTaskPanel* panel;
    QList<QUrl> sounds;
};
