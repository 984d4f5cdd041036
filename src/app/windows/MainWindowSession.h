#pragma once

#include "app/SessionWindow.h"
#include "app/StartOptions.h"

#include <QObject>
#include <functional>
#include <memory>

class AlertController;
class AttachmentProgressBox;
class SingleInstance;
class CoworkerActions;
class TExceptionManager;
class QuickTaskPanel;
class RefusedRowsNotice;
class SessionController;
class SyncController;
class SyncCycle;
class TdtmAppData;
class TfrmPlomoMainWindow;
class UpdateCheck;
class WebPageActions;
class UserQuestions;

// The main window's session: builds the synchronisation (cycle, timer, alerts, quick task panel,
// the progress box of attachment uploads) around TfrmPlomoMainWindow, gives the SessionController its
// windows, and connects actExit, actLogOut, the window's activation and the end of the desktop session to it.
class MainWindowSession : public QObject, public SessionWindow
{
    Q_OBJECT

public:
    using Dialog = std::function<bool()>;
    using Action = std::function<void()>;
    using FileAction = std::function<void(const QString&)>;

    MainWindowSession(TdtmAppData& data, TfrmPlomoMainWindow& window, UserQuestions& questions,
                      StartOptions options, QObject* parent = nullptr);
    ~MainWindowSession() override;

    SessionController& controller() { return *m_controller; }
    SyncCycle& cycle() { return *m_cycle; }
    SyncController& sync() { return *m_sync; }

    // Windows of other parts, when the build has them: the options dialog's connection page,
    // the introduction wizard, the new-task composer with an attachment, the what's-new offer
    // and the survey. Without them the dialogs count as cancelled and the others do nothing.
    void setConnectionOptions(Dialog dialog) { m_connectionOptions = std::move(dialog); }
    void setIntroductionWizard(Dialog wizard) { m_introductionWizard = std::move(wizard); }
    void setNewTaskOpener(FileAction opener) { m_newTaskOpener = std::move(opener); }
    void setWhatsNew(Action offer) { m_whatsNew = std::move(offer); }
    void setSurvey(Action survey) { m_survey = std::move(survey); }
    // The start-up update check with its windows, and the cycle's hand-over to the mandatory
    // update; check must outlive this object.
    void installUpdateCheck(UpdateCheck& check);
    // The what's-new offer and the survey after the first synchronisation, from the main window's
    // web page actions.
    void installStartOffers();
    WebPageActions* webPages() const { return m_webPages; }
    // A second start's requests over the single-instance channel: a file for a new task, the
    // window to the front, a composer ("--new-task"), and the updater's "close".
    void listenTo(SingleInstance& instance);
    // The program's exception manager: errors of the add-co-worker wizard's run (from the main
    // window and the invitation box) are recorded with it. manager must outlive this object.
    void installExceptionManager(TExceptionManager& manager);

    bool IsMinimised() const override;
    void ShowWaitPopup(const QString& title, const QString& subtitle, const QString& text) override;
    void CloseWaitPopup() override;
    bool RunSignInDialog(QString& email, QString& password) override;
    bool RunConnectionOptions() override;
    bool RunIntroductionWizard() override;
    void ResetTaskListSorts() override;
    void RefreshTaskLists() override;
    void RestorePanels() override;
    void ApplySessionView(int syncIntervalMs, int filterIndex, int languageId, bool showHints) override;
    void ClearSessionView() override;
    void CloseTaskWindows() override;
    void Synchronize() override;
    void RunSyncCycle() override;
    void OpenNewTaskWithAttachment(const QString& path) override;
    void OpenNewTask() override;
    void OfferWhatsNew() override;
    void RunSurvey() override;
    void RestorePlacement() override;
    void SavePlacement() override;
    void CloseHelpWindows() override;
    void HideTrayIcon() override;
    void BringToFront() override;
    void ProcessEvents() override;
    void Terminate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TdtmAppData& m_data;
    TfrmPlomoMainWindow& m_window;
    std::unique_ptr<AttachmentProgressBox> m_transferBox; // follows the cycle's uploads
    std::unique_ptr<SyncCycle> m_cycle;
    AlertController* m_alerts = nullptr;
    SyncController* m_sync = nullptr;
    QuickTaskPanel* m_quickTask = nullptr;
    RefusedRowsNotice* m_refused = nullptr;
    SessionController* m_controller = nullptr;
    Dialog m_connectionOptions;
    Dialog m_introductionWizard;
    FileAction m_newTaskOpener;
    Action m_emptyNewTaskOpener;
    Action m_whatsNew;
    Action m_survey;
    WebPageActions* m_webPages = nullptr;
    CoworkerActions* m_coworkers = nullptr;
    bool m_showHints = true;
};
