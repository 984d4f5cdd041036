#pragma once

#include "net/RequestSession.h"
#include "session/TUserContactItem.h"
#include "session/TUserProfile.h"

#include <QList>
#include <QObject>
#include <QString>

// The session that every window reads from the data module, and the one owner of its state:
// on line or off line, signed in or out, a change waiting to be sent, a cycle under way. Each
// change of state is announced once, so windows follow it instead of polling. Date-times stored
// locally or exchanged with the service are service time; GmtDelta hours turn them into the
// user's time.
class Session : public QObject, public RequestSession
{
    Q_OBJECT

public:
    using QObject::QObject;

    TUserProfile Profile;
    double GmtDelta = 0; // hours, may be fractional

    bool UpdateDeclined = false;   // the user refused the update in this run
    bool LoggedOutThisRun = false; // no automatic sign-in for the rest of the run

    QString AppCrc;
    QString AppVersion;
    QString ProductTitle;
    QString AppCaption;
    QString ProgramFolder;          // ends with "/"
    QString BaseUrl;                // without a trailing "/"
    double AttachmentFreeSpace = 0; // bytes
    QList<TUserContactItem> Coworkers;

    bool IsSignedIn() const { return Profile.userId != 0; }
    int UserId() const { return Profile.userId; }

    // The last request reached the service.
    bool isOnline() const { return m_online; }
    // Signed in against the local profile.
    bool isOpenedOffline() const { return m_openedOffline; }
    // A synchronisation cycle is under way.
    bool isSyncRunning() const { return m_syncRunning; }
    // A local change waits for the next cycle.
    bool isPendingSend() const { return m_pendingSend; }

    void setOnline(bool online);
    void setOpenedOffline(bool openedOffline);
    void setSyncRunning(bool running);
    void setPendingSend(bool pending);
    // Signs the profile's user in (or, with an empty profile, out) and announces it.
    void setProfile(const TUserProfile& profile);
    void clearProfile();

    // Marks a cycle (or a deposit) as running for its lifetime, however it ends: the one guard
    // against re-entry while a request waits in its event loop.
    class RunningCycle
    {
    public:
        explicit RunningCycle(Session& session) : m_session(session) { m_session.setSyncRunning(true); }
        ~RunningCycle() { m_session.setSyncRunning(false); }
        RunningCycle(const RunningCycle&) = delete;
        RunningCycle& operator=(const RunningCycle&) = delete;

    private:
        Session& m_session;
    };

    // RequestSession
    QString serviceBaseUrl() const override { return BaseUrl; }
    int signedInUserId() const override { return UserId(); }
    void serviceAnswered() override { setOnline(true); }
    void serviceLost(bool clearsOpenedOffline) override;

signals:
    void onlineChanged(bool online);
    void openedOfflineChanged(bool openedOffline);
    void syncRunningChanged(bool running);
    void pendingSendChanged(bool pending);
    // The signed-in user changed (signed in, out, or another user).
    void signedInChanged();
    // Any of the above; for windows that recompute everything they show from the state.
    void stateChanged();

private:
    bool m_online = false;
    bool m_openedOffline = false;
    bool m_syncRunning = false;
    bool m_pendingSend = false;
};
