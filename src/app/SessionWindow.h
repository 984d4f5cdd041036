#pragma once

#include <QString>

// The main window as the session sees it: the windows, popups and list operations that the
// start-up sequence, sign-in, log-out and exit drive. The program's implementation is
// MainWindowSession.
class SessionWindow
{
public:
    virtual ~SessionWindow() = default;

    virtual bool IsMinimised() const = 0;
    virtual void ShowWaitPopup(const QString& title, const QString& subtitle, const QString& text) = 0;
    virtual void CloseWaitPopup() = 0;

    // The sign-in dialog TfrmPassword; true when closed with OK, with the typed login.
    virtual bool RunSignInDialog(QString& email, QString& password) = 0;
    // The options dialog on its connection page; true when the user accepted it.
    virtual bool RunConnectionOptions() = 0;
    // The introduction wizard for an account on which nobody has signed in; true when it ended
    // with OK (it signs in through SessionController::SignIn).
    virtual bool RunIntroductionWizard() = 0;

    virtual void ResetTaskListSorts() = 0;
    virtual void RefreshTaskLists() = 0;
    // The quick task and invitation panels as the signed-in user left them.
    virtual void RestorePanels() = 0;
    // After a sign-in: the timer's interval in milliseconds (and start it), the status bar, the
    // view of FILTERINDEX, the language's check mark and the hint display.
    virtual void ApplySessionView(int syncIntervalMs, int filterIndex, int languageId, bool showHints) = 0;
    // After a sign-out: empty lists, caption back to the product title, time-zone, attachment
    // space and status panes cleared, alerts reset, timer stopped.
    virtual void ClearSessionView() = 0;
    // Closes every open new-task and task window without saving.
    virtual void CloseTaskWindows() = 0;

    // Executes actSynchronize.
    virtual void Synchronize() = 0;
    // One synchronisation cycle without the action's popup and alerts (ResumeOnline runs inside
    // the action's own synchronisation).
    virtual void RunSyncCycle() = 0;
    virtual void OpenNewTaskWithAttachment(const QString& path) = 0;
    // An empty new-task composer, brought to the front.
    virtual void OpenNewTask() = 0;
    virtual void OfferWhatsNew() = 0;
    virtual void RunSurvey() = 0;

    virtual void RestorePlacement() = 0;
    virtual void SavePlacement() = 0;
    virtual void CloseHelpWindows() = 0;
    virtual void HideTrayIcon() = 0;
    virtual void BringToFront() = 0;
    // Lets pending window events run.
    virtual void ProcessEvents() = 0;
    // Ends the application's event loop (also when it has not started yet).
    virtual void Terminate() = 0;
};
