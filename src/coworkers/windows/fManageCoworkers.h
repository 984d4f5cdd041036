#pragma once

#include "coworkers/CoworkerRelations.h"

#include <QDialog>
#include <functional>

class QAction;
class QToolButton;
class QTreeWidget;
class Session;
class WindowTranslator;

// The user's visible co-worker relations with their status, and what he can do to his side of
// them: add (through the add wizard), delete (optionally banning), block, unblock, view profile.
// Every change goes to the service and ends with the download of the relations, so the list shows
// what the service holds.
class TfrmManageCoworkers : public QDialog
{
    Q_OBJECT

public:
    // openAddWizard runs the add wizard owned by this window and tells whether it ended with OK;
    // openProfile shows the profile of a row's address and tells whether it closed with OK (the
    // user's own row may have been changed); the list is then filled again.
    TfrmManageCoworkers(CoworkerRelations& relations, Session& session,
                        std::function<bool(QWidget*)> openAddWizard,
                        std::function<bool(QWidget*, const QString&)> openProfile, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    QAction* action(const QString& name) const;
    QToolButton* btnBlock() const { return m_btnBlock; }

    void FillList();
    void UpdateActions();
    // Sets the status on the service for every selected row but the user's own, then downloads.
    void ApplyStatus(int status, bool skipBlockedByOther = false);
    void DeleteSelected();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void languageChanged();
    QList<RelationRow> selectedRows() const;
    bool isOwnRow(const RelationRow& row) const;
    bool usable() const;

    CoworkerRelations& m_relations;
    Session& m_session;
    std::function<bool(QWidget*)> m_openAddWizard;
    std::function<bool(QWidget*, const QString&)> m_openProfile;
    QList<RelationRow> m_rows;
    bool m_busy = false;
    bool m_shownOnce = false;
    WindowTranslator* m_translator = nullptr;
    QTreeWidget* m_list = nullptr;
    QToolButton* m_btnBlock = nullptr;
    QAction* m_actAdd = nullptr;
    QAction* m_actDelete = nullptr;
    QAction* m_actBlock = nullptr;
    QAction* m_actUnblock = nullptr;
    QAction* m_actViewProfile = nullptr;
    QAction* m_actClose = nullptr;
};

// The notice of what co-workers changed on their side, after a synchronisation. OK (or Esc)
// marks the changes as shown; the close box leaves them for the next time.
class TfrmCoworkerListChanges : public QDialog
{
    Q_OBJECT

public:
    TfrmCoworkerListChanges(CoworkerRelations& relations,
                            std::function<void(QWidget*, const QString&)> openProfile,
                            QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    QAction* action(const QString& name) const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void languageChanged();
    void resetAndClose();

    CoworkerRelations& m_relations;
    std::function<void(QWidget*, const QString&)> m_openProfile;
    QList<RelationRow> m_rows;
    bool m_closeBox = false;
    WindowTranslator* m_translator = nullptr;
    QTreeWidget* m_list = nullptr;
    QAction* m_actReset = nullptr;
    QAction* m_actShowProfile = nullptr;
};
