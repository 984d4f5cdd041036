#pragma once

#include "session/TUserProfile.h"

#include <QList>
#include <QString>
#include <QStringList>

class DataPacket;
class TdtmAppData;

// The account address check of the profile window and the introduction wizard: not empty, one
// "@" neither first nor last, no blank, a "." that neither starts the text nor touches the "@",
// and a last "." after the "@" that does not end the text.
bool IsValidAccountEmail(const QString& text);

// One entry of the country or time-zone list.
struct CatalogEntry
{
    int id = 0;
    QString name;
    int gmt = 0; // time zones only
};

// The profile operations against the service: reading a profile, whether an address is free,
// saving a new account or the user's own profile, and the "how did you hear about us" answers.
class ProfileExchange
{
public:
    enum Availability { Free = 0, Invited = 1, Taken = 2, Unreachable = 4 };

    explicit ProfileExchange(TdtmAppData& data);

    // "getuserinfo": true when the service answered a row; the profile then takes its columns.
    bool LoadUserInfo(TUserProfile& profile, const QString& email);
    // "verifynewemail": the account status of the address; Unreachable when the request failed.
    int CheckEmailAvailability(const QString& email);
    // "updateuserInfo" for a profile with a user id (its local row written first), otherwise
    // "savenewuser". A changed password of the signed-in user goes with the current one; an
    // invited account goes with the code of its invitation. Request errors reach the caller.
    void SaveUserInfo(const TUserProfile& profile, const QString& knowUs, const QString& invitationCode = {});
    // "getknowusmethod": the answers in order; empty when there were none.
    QStringList KnowUsMethods();

    // The local catalogues, in table order.
    QList<CatalogEntry> Countries();
    QList<CatalogEntry> TimeZones();

private:
    TdtmAppData& m_data;
};
