/*
 * Connects the main window's Add Co-Worker, My Profile and Manage Co-Workers actions to modal
 * dialogs that share one CoworkerRelations built from the sync cycle's context and relations. Each
 * dialog is a stack object run with exec(), so each method returns only after its dialog closes.
 * The manage window, the add wizard and the change notice get callbacks into AddCoworker,
 * ViewProfile and DirectorySearch, so dialogs open one another through this object. Saving the
 * user's own profile downloads relation changes, reloads co-workers and calls the optional
 * own-profile callback.
 */
#include "mainwindow/windows/CoworkerActions.h"

#include "coworkers/windows/fAddCoworker.h"
#include "coworkers/windows/fAdvSearch.h"
#include "coworkers/windows/fContactPicker.h"
#include "coworkers/windows/fManageCoworkers.h"
#include "coworkers/windows/fProfile.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "net/ServiceRequests.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"
#include "sync/CatalogRefresh.h"
#include "sync/SyncCycle.h"
#include "ui/windows/WindowPlacementKeeper.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPointer>

CoworkerActions::CoworkerActions(TdtmAppData& data, TfrmPlomoMainWindow& window, SyncCycle& cycle,
                                 QObject* owner)
    : QObject(owner), m_data(data), m_window(window), m_relations(cycle.context(), cycle.relations())
{
    // Each connection is made only if the window has an action by that name; a missing action is
    // skipped without notice.
    if (QAction* add = window.action(QLatin1String(ActionNames::actAddCoworker)))
        connect(add, &QAction::triggered, this, [this] { AddCoworker(&m_window, {}, false, true); });
    // The user's own profile, in the same window as another user's.
    if (QAction* mine = window.action(QLatin1String(ActionNames::actMyProfile)))
        connect(mine, &QAction::triggered, this,
                [this] { ViewProfile(&m_window, m_data.session().Profile.email); });
    if (QAction* manage = window.action(QLatin1String(ActionNames::actManageCoworkers)))
        connect(manage, &QAction::triggered, this, [this] { ManageCoworkers(); });
}

bool CoworkerActions::AddCoworker(QWidget* owner, const QString& address, bool forceConfirmation,
                                  bool withExceptionManager)
{
    TfrmAddCoworker::Openers openers;
    // Only callers that ask for it route the wizard's errors to the recorder; otherwise
    // openers.recordError stays empty.
    if (withExceptionManager)
        openers.recordError = m_recordError;
    openers.directorySearch = [this](QWidget* parent) { return DirectorySearch(parent); };
    // The contact picker gets the home folder; a cancelled picker yields an empty list.
    openers.pickContacts = [](QWidget* parent, const QString&) {
        TfrmOutlookContacts picker(QDir::homePath(), parent);
        return picker.exec() == QDialog::Accepted ? picker.Picked() : QList<TAddCoworkerItem>();
    };
    TfrmAddCoworker wizard(m_relations, m_data.requests(), openers, owner);
    wizard.setForceConfirmation(forceConfirmation);
    if (!address.isEmpty())
        wizard.setAddresses(address);
    return wizard.exec() == QDialog::Accepted;
}

void CoworkerActions::ManageCoworkers()
{
    TfrmManageCoworkers manage(
        m_relations, m_data.session(), [this](QWidget* owner) { return AddCoworker(owner); },
        [this](QWidget* owner, const QString& email) { return ViewProfile(owner, email); }, &m_window);
    WindowPlacementKeeper::Keep(&manage, m_data.settings().store(), QStringLiteral("CoWorkers"));
    manage.exec();
}

void CoworkerActions::ShowCoworkerChanges()
{
    if (!m_relations.HasPendingRelationChanges())
        return;
    // One notice at a time: a notice still open from an earlier cycle goes first.
    if (m_notice)
        m_notice->close();
    TfrmCoworkerListChanges notice(
        m_relations, [this](QWidget* owner, const QString& email) { ViewProfile(owner, email); }, &m_window);
    // m_notice is a QPointer, so it turns null when this stack dialog is destroyed after exec()
    // returns; it is still set at the next call only if that call comes while this notice's exec()
    // is running.
    m_notice = &notice;
    notice.exec();
}

bool CoworkerActions::ViewProfile(QWidget* owner, const QString& email)
{
    TfrmProfile profile(
        m_data, false, email,
        [this] { CatalogRefresh(m_data.requests(), m_data.queries(), m_data.database()).RefreshCatalogs(); },
        owner);
    if (profile.exec() != QDialog::Accepted)
        return false;
    if (profile.mode() == TfrmProfile::Mode::Own) {
        // Co-workers see the new names and time zone; the session already follows the profile.
        m_relations.DownloadRelationChanges();
        m_data.signIn().LoadCoworkers();
        if (m_ownProfileChanged)
            m_ownProfileChanged();
    }
    return true;
}

QString CoworkerActions::DirectorySearch(QWidget* owner)
{
    QStringList countries;
    {
        // The block ends the PooledQuery's lifetime before the modal search dialog runs.
        PooledQuery rows =
            m_data.queries().AcquireQuery(QStringLiteral("SELECT COUNTRY FROM COUNTRIES ORDER BY ROWID"));
        while (rows->next())
            countries.append(rows->text(u"COUNTRY"));
    }
    TfrmAdvSearch search(m_relations, countries, owner);
    // An empty string means the search was cancelled.
    return search.exec() == QDialog::Accepted ? search.selectedEmail() : QString();
}
