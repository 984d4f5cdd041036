/*
 * Fills the signed-in user's profile from one row of either a received data packet or a local SQL
 * statement, mapping the same upper-case column names onto the same fields, and empties it again
 * with clear. The two loaders differ only in the row check and in how the birth date arrives.
 */
#include "session/TUserProfile.h"

#include "lang/LanguageTable.h"
#include "protocol/DataPacket.h"
#include "store/SqlStatement.h"
#include "util/DayCount.h"

void TUserProfile::loadFrom(const DataPacket& rows, int row)
{
    // A negative or past-the-end row index throws before any field changes, so a failed load
    // leaves the previous profile whole.
    if (row < 0 || row >= rows.rowCount())
        throw EPlomoError(LanguageTable::text(u"dtmAppData", u"stERROR_DATASETNOTOPEN"));
    listMyProfile = rows.text(row, u"LISTMYPROFILE");
    const QString sexText = rows.text(row, u"SEX");
    // Only the first character of SEX is kept, so a text "MX" stores 'M'.
    if (!sexText.isEmpty())
        sex = sexText.at(0);
    timeZoneId = static_cast<int>(rows.integer(row, u"TIMEZONEID"));
    userId = static_cast<int>(rows.integer(row, u"USERID"));
    countryId = static_cast<int>(rows.integer(row, u"COUNTRYID"));
    password = rows.text(row, u"USERPASSWORD");
    cellPhone = rows.text(row, u"CELLPHONE");
    firstName = rows.text(row, u"FIRSTNAME");
    initials = rows.text(row, u"INITIALS");
    address = rows.text(row, u"ADDRESS");
    city = rows.text(row, u"CITY");
    company = rows.text(row, u"COMPANY");
    lastName = rows.text(row, u"LASTNAME");
    email = rows.text(row, u"EMAIL");
    webPage = rows.text(row, u"WEBPAGE");
    telephone = rows.text(row, u"TELEPHONE");
    // A null or unparsable BIRTHDATE gives an invalid date-time, stored as day count 0, the same
    // value clear sets.
    const QDateTime birth = rows.dateTime(row, u"BIRTHDATE");
    birthDate = birth.isValid() ? DayCount::fromDateTime(birth) : 0;
}

void TUserProfile::loadFrom(const SqlStatement& row)
{
    listMyProfile = row.text(u"LISTMYPROFILE");
    const QString sexText = row.text(u"SEX");
    if (!sexText.isEmpty())
        sex = sexText.at(0);
    timeZoneId = static_cast<int>(row.integer(u"TIMEZONEID"));
    userId = static_cast<int>(row.integer(u"USERID"));
    countryId = static_cast<int>(row.integer(u"COUNTRYID"));
    password = row.text(u"USERPASSWORD");
    cellPhone = row.text(u"CELLPHONE");
    firstName = row.text(u"FIRSTNAME");
    initials = row.text(u"INITIALS");
    address = row.text(u"ADDRESS");
    city = row.text(u"CITY");
    company = row.text(u"COMPANY");
    lastName = row.text(u"LASTNAME");
    email = row.text(u"EMAIL");
    webPage = row.text(u"WEBPAGE");
    telephone = row.text(u"TELEPHONE");
    // The local row already holds BIRTHDATE as a day count, so the number is taken without
    // conversion.
    birthDate = row.number(u"BIRTHDATE");
}

void TUserProfile::clear()
{
    userId = 0;
    // A null QChar stands for no sex given.
    sex = QChar();
    timeZoneId = 0;
    countryId = 0;
    password.clear();
    cellPhone.clear();
    firstName.clear();
    initials.clear();
    address.clear();
    city.clear();
    company.clear();
    lastName.clear();
    email.clear();
    webPage.clear();
    telephone.clear();
    birthDate = 0;
}
