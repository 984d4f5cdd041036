#pragma once

#include "coworkers/CoworkerRelations.h"

#include <QObject>
#include <QPointer>

class SyncCycle;
class TfrmCoworkerListChanges;
class TdtmAppData;
class TfrmPlomoMainWindow;

// The main window's co-worker actions: add a co-worker (the wizard), manage co-workers, invite the
// address of the invitation box, and the notice of what co-workers changed, shown after each
// synchronisation when there is something to show.
class CoworkerActions : public QObject
{
    Q_OBJECT

public:
    CoworkerActions(TdtmAppData& data, TfrmPlomoMainWindow& window, SyncCycle& cycle, QObject* owner);

    CoworkerRelations& relations() { return m_relations; }

    // The add wizard; address filled in and the confirmation page forced for the invitation box.
    bool AddCoworker(QWidget* owner, const QString& address = {}, bool forceConfirmation = false);
    void ManageCoworkers();
    void ShowCoworkerChanges();
    void ViewProfile(QWidget* owner, const QString& email);
    QString DirectorySearch(QWidget* owner);

private:
    TdtmAppData& m_data;
    TfrmPlomoMainWindow& m_window;
    CoworkerRelations m_relations;
    QPointer<TfrmCoworkerListChanges> m_notice;
};
