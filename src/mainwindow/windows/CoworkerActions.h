#pragma once

#include "coworkers/CoworkerRelations.h"

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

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

    // Errors of the add wizard's run opened from the main window or the invitation box go to the
    // exception manager through this (the program's own, given by its entry).
    void setErrorRecorder(std::function<void(const std::exception&)> recorder)
    {
        m_recordError = std::move(recorder);
    }
    // After the user's own profile was saved: the main window shows what follows from it.
    void setOwnProfileChanged(std::function<void()> changed) { m_ownProfileChanged = std::move(changed); }

    // The add wizard; address filled in and the confirmation page forced for the invitation box.
    // Only the main window's and the invitation box's wizard hand errors to the exception manager.
    bool AddCoworker(QWidget* owner, const QString& address = {}, bool forceConfirmation = false,
                     bool withExceptionManager = false);
    void ManageCoworkers();
    void ShowCoworkerChanges();
    // The profile window for the address; true when it closed with OK. After OK on the user's own
    // profile the relation changes are downloaded and the main window refreshed.
    bool ViewProfile(QWidget* owner, const QString& email);
    QString DirectorySearch(QWidget* owner);

private:
    TdtmAppData& m_data;
    TfrmPlomoMainWindow& m_window;
    CoworkerRelations m_relations;
    QPointer<TfrmCoworkerListChanges> m_notice;
    std::function<void(const std::exception&)> m_recordError;
    std::function<void()> m_ownProfileChanged;
};
