#pragma once

#include "app/TUserContactItem.h"
#include "app/TUserProfile.h"

#include <QList>
#include <QString>

// The session that every window reads from the data module. Date-times stored locally or
// exchanged with the service are service time; GmtDelta hours turn them into the user's time.
struct Session
{
    TUserProfile Profile;
    double GmtDelta = 0; // hours, may be fractional

    bool Online = false;           // the last request reached the service
    bool OpenedOffline = false;    // signed in against the local profile
    bool SyncRunning = false;      // a synchronisation cycle is under way
    bool PendingSend = false;      // a local change waits for the next cycle
    bool UpdateDeclined = false;   // the user refused the update in this run
    bool LoggedOutThisRun = false; // no automatic sign-in for the rest of the run

    QString AppCrc;
    QString AppVersion;
    QString ProductTitle;
    QString AppCaption;
    QString ProgramFolder; // ends with "/"
    QString BaseUrl;       // without a trailing "/"
    double AttachmentFreeSpace = 0; // bytes
    QList<TUserContactItem> Coworkers;

    bool IsSignedIn() const { return Profile.userId != 0; }
    int UserId() const { return Profile.userId; }
};
