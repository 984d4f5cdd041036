#pragma once

#include "update/MandatoryUpdate.h"

#include <QString>
#include <QStringList>
#include <functional>

class TdtmAppData;
class UserQuestions;

// When the installed build must or may be replaced, and the hand-over to the updater: the check
// at start-up, the check's question, the mandatory update of the synchronisation, and starting
// the copy ActualUpdater of the program folder at the service the client uses. Starting the
// updater ends the client; at most one is started in a run. A system install (the package
// manager's) is never touched: the user is told that the package manager updates it. The client
// never runs anything else: what the updater downloads is its own (signed) business.
class UpdateCheck : public MandatoryUpdateHandler
{
public:
    // Starts a program detached from the client; false when it could not be started.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
    using Action = std::function<void()>;

    // Mode digits of the updater's command line.
    static constexpr const char* ModeManual = "0";
    static constexpr const char* ModeDownload = "1";
    static constexpr const char* ModeNotify = "2";

    UpdateCheck(TdtmAppData& data, UserQuestions& questions);

    // The service the client uses: the session's, or before the sign-in the one the remembered
    // user signs in to (this run's --service, else the user's stored SERVERHOST).
    QString serviceAddress() const;
    // The update server's check page under serviceAddress(), used while UpdateURL is not set.
    QString defaultUpdateUrl() const;

    // Asks the update server. No update (or a failed check): false. An optional update (answer
    // starting with "0"): the user is asked; yes clears UpdateDeclined and gives true, anything else
    // sets it. Any other answer: true without a question.
    bool CheckForUpdate();
    // Starts ActualUpdater with the service address, the product title, the mode digit and "0",
    // marks the updater as started and ends the application. A system install, or an updater that
    // cannot be started, is told to the user and the client goes on (false).
    bool StartUpdater(const QString& mode);
    // The start-up check: moves a new Updater into place, then acts on the update mode
    // (SHOWATSTART). Errors of the file moves and a mode that is not a number reach the caller.
    void StartupUpdateCheck();
    // The build is no longer current: tell the user, start the updater in download mode, end.
    void MandatoryUpdate() override;

    bool updaterStarted() const { return m_updaterStarted; }
    // The Updater started this run: the start-up check only moves a new Updater into place.
    void setStartedByUpdater(bool started) { m_startedByUpdater = started; }

    // Windows: the wait popup's close and the modal update mode dialog (which saves SHOWATSTART).
    void setWaitPopupCloser(Action closeWaitPopup) { m_closeWaitPopup = std::move(closeWaitPopup); }
    void setUpdateModeDialog(Action askUpdateMode) { m_askUpdateMode = std::move(askUpdateMode); }
    // Seams: how the updater is started and how the application is ended (default: a queued quit,
    // which also ends an event loop that has not started yet).
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    void setQuit(Action quit) { m_quit = std::move(quit); }

private:
    bool launchUpdater(const QString& mode);
    bool isSystemInstall() const;
    void tellSystemInstall();

    TdtmAppData& m_data;
    UserQuestions& m_questions;
    Action m_closeWaitPopup;
    Action m_askUpdateMode;
    Launcher m_launcher;
    Action m_quit;
    bool m_updaterStarted = false;
    bool m_startedByUpdater = false;
};
