#pragma once

#include "app/StartOptions.h"

#include <QObject>
#include <QString>
#include <functional>

class SessionWindow;
class TdtmAppData;
class UserQuestions;

// The run of the client from the first window to the end: the start-up sequence StartSession
// (update check, then the introduction wizard or the sign-in dialog), sign-in on line and off
// line, the first activation's synchronisation, log-out back to StartSession, exit with the
// pending change sent, and the end of the desktop session. It holds the logic; the windows are
// reached through SessionWindow and the messages through UserQuestions.
class SessionController : public QObject
{
    Q_OBJECT

public:
    // The start-up update check: returns normally when the start may go on (no update, or the
    // updater was started, see setUpdaterStarted); throws when the check could not run.
    using UpdateCheck = std::function<void()>;
    using Flag = std::function<bool()>;

    // Texts come from this table of the language table.
    static constexpr const char* Table = "SessionController";

    SessionController(TdtmAppData& data, SessionWindow& window, UserQuestions& questions,
                      StartOptions options, QObject* parent = nullptr);

    void setStartupUpdateCheck(UpdateCheck check) { m_updateCheck = std::move(check); }
    // True once the update check has started the updater: the sign-in loop stops.
    void setUpdaterStarted(Flag started) { m_updaterStarted = std::move(started); }

    const StartOptions& options() const { return m_options; }

    // The program block after the main window exists: with "/AL" sign in at once and synchronise,
    // or end the program when nobody could be signed in. Without it the first activation starts.
    void Start();
    // The start-up sequence; returns at once when it is already running or the program ends.
    void StartSession();
    // The main window's activation: the first one after a sign-out runs StartSession, then the
    // first synchronisation, the what's-new offer, the survey and the "/sendto:" file.
    void Activated();

    // The sign-in dialog until a sign-in succeeds or the user cancels ("/AL": one pass). True
    // when the dialog was last closed with OK.
    bool ShowSignInDialog();
    bool SignIn(const QString& email, const QString& password, bool automatic);
    // The off-line session goes on line with its own login, then runs one cycle. A wrong login
    // ends the session; an unreachable service leaves it as it is.
    void ResumeOnline();
    // Clears the session and the window without asking.
    void EndSession();
    void ApplySessionSettings();

    // actLogOut: asks, signs out and returns to StartSession.
    void LogOut();
    // actExit: sends a waiting change first when the service is reachable, then ends.
    void Exit();
    // The desktop session ends: no synchronisation, no question.
    void DesktopSessionEnding();
    // A file forwarded by a second start: a new task with it when somebody is signed in.
    void FileForwarded(const QString& path);
    // "--new-task" of this start or of a second one: the composer now when somebody is signed in,
    // otherwise once a sign-in succeeds.
    void NewTaskRequested();

    bool isTerminating() const { return m_terminating; }
    bool startedOffline() const { return m_startOffline; }
    bool firstCycleRan() const { return m_firstCycleRan; }

private:
    QString text(const char* key) const;
    QString sharedText(const char* key) const;
    void showInvalidLogin(bool offline);
    // "Too many sign-in attempts; try again in N seconds".
    void showSignInsSlowedDown(int seconds);
    bool updaterStarted() const { return m_updaterStarted && m_updaterStarted(); }
    void terminate();
    void clearSession();
    void openWaitingNewTask();
    // The first cycle after signing in; the start's timing marks (StartTiming.h) around it.
    void firstSynchronize();

    TdtmAppData& m_data;
    SessionWindow& m_window;
    UserQuestions& m_questions;
    StartOptions m_options;
    UpdateCheck m_updateCheck;
    Flag m_updaterStarted;

    bool m_startSessionRunning = false;
    bool m_startOffline = false;    // the update check at start failed
    bool m_firstSignIn = true;      // no on-line sign-in has succeeded in this run
    bool m_autoAcceptTried = false; // the remembered login of "/AL" was used once
    bool m_firstCycleRan = false;
    bool m_sendToDone = false;
    bool m_newTaskWaiting = false; // a composer was asked for before anybody signed in
    bool m_placementRestored = false;
    bool m_exiting = false; // Exit runs: its synchronisation may wait for the service
    bool m_terminating = false;
};
