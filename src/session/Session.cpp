#include "session/Session.h"

namespace {

// Stores the value; true when it changed.
bool assign(bool& field, bool value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void Session::setOnline(bool online)
{
    if (assign(m_online, online)) {
        emit onlineChanged(online);
        emit stateChanged();
    }
}

void Session::setOpenedOffline(bool openedOffline)
{
    if (assign(m_openedOffline, openedOffline)) {
        emit openedOfflineChanged(openedOffline);
        emit stateChanged();
    }
}

void Session::setSyncRunning(bool running)
{
    if (assign(m_syncRunning, running)) {
        emit syncRunningChanged(running);
        emit stateChanged();
    }
}

void Session::setPendingSend(bool pending)
{
    if (assign(m_pendingSend, pending)) {
        emit pendingSendChanged(pending);
        emit stateChanged();
    }
}

void Session::setProfile(const TUserProfile& profile)
{
    Profile = profile;
    emit signedInChanged();
    emit stateChanged();
}

void Session::clearProfile()
{
    TUserProfile empty;
    empty.clear();
    setProfile(empty);
}

void Session::serviceLost(bool clearsOpenedOffline)
{
    setOnline(false);
    if (clearsOpenedOffline)
        setOpenedOffline(false);
}
