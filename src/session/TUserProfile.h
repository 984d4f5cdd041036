#pragma once

#include <QChar>
#include <QString>

class DataPacket;
class SqlStatement;

// The signed-in user's profile as the sign-in answer or the USERPROFILE row has it; user id 0
// means nobody is signed in. The password is the one typed at sign-in, held only in memory.
class TUserProfile
{
public:
    QString listMyProfile;
    QChar sex;
    int timeZoneId = 0;
    int userId = 0;
    int countryId = 0;
    QString password;
    QString cellPhone;
    QString firstName;
    QString initials;
    QString address;
    QString city;
    QString company;
    QString lastName;
    QString email;
    QString webPage;
    QString telephone;
    double birthDate = 0; // day count

    // Loads every field from the columns of the same name. A row outside the packet raises
    // EPlomoError with the stERROR_DATASETNOTOPEN text. SEX keeps the old value when empty.
    void loadFrom(const DataPacket& rows, int row = 0);
    // From the current row of a statement over USERPROFILE (or any result with those columns).
    void loadFrom(const SqlStatement& row);
    void clear();
    QString fullName() const { return firstName + QLatin1Char(' ') + lastName; }
};
