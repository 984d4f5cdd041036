#pragma once

#include <QString>

// One visible co-worker of the signed-in user, as the session's list holds it.
struct TUserContactItem
{
    int timeZoneId = 0;
    int gmt = 0; // whole hours
    QString firstName;
    QString timeZone;
    QString email;
    QString lastName;
    QString initials;
    int userId = 0;
};
