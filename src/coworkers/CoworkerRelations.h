#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DataPacket;
class ExchangeContext;
class RelationExchange;
class ServiceRequests;

// Relation statuses, as both sides and the service write them.
namespace RelationStatus {
enum : int { Active = 1, Blocked = 2, Deleted = 3, Banned = 4 };
// The language table that holds the relation texts.
inline constexpr char16_t Table[] = u"Coworkers";

// The key of the status text of a visible relation (own side, other side).
QString StatusKey(int own, int his);
// The key of what the other side did (his status and his previous one); empty when nothing.
QString ChangeKey(int his, int last);
// The texts of those keys in the active language.
QString StatusText(int own, int his);
QString ChangeText(int his, int last);
} // namespace RelationStatus

// One USERLIST row of the signed-in user.
struct RelationRow
{
    int userId = 0;
    QString email;
    QString firstName;
    QString lastName;
    QString initials;
    int ownStatus = 0;
    int hisStatus = 0;
    int lastStatus = 0;

    QString fullName() const { return firstName + QLatin1Char(' ') + lastName; }
};

// One user found in the directory.
struct DirectoryUser
{
    QString email;
    QString firstName;
    QString lastName;
    QString company;
    QString country;
};

// The directory search's criteria, as the user typed them; country empty for "ALL".
struct SearchCriteria
{
    QString firstName;
    QString lastName;
    QString company;
    QString city;
    QString country;
    QString webPage;

    bool isEmpty() const;
};

// The relation operations of the signed-in user against the service and his mirror.
class CoworkerRelations
{
public:
    CoworkerRelations(ExchangeContext& context, RelationExchange& exchange);

    // "searchuser": sets the user's own side of the relation with the address. The result is "Ok",
    // "IsCoworker", "NotExist", "Banned", or empty when the answer had no rows. With refresh, any
    // other result than the three refusals downloads the relation changes at once. Request errors
    // reach the caller with the mirror unchanged.
    QString ChangeRelation(const QString& email, int status, bool refresh, bool modify);
    void DownloadRelationChanges();

    // The rows of the change notice: the other sides' changes not yet shown, without the user's
    // own row.
    bool HasPendingRelationChanges();
    QList<RelationRow> PendingRelationChanges();
    // The user's notice was read: every SHOW flag of his rows is cleared.
    void ResetShownChanges();
    // Visible relations (both sides below deleted), the user's own row included.
    QList<RelationRow> VisibleRelations();

    // "getuserinfo": a co-worker's profile (one row; the password is never sent).
    DataPacket LoadProfile(const QString& email);

    // "getuseridlist": the accounts among the addresses.
    DataPacket AccountsOf(const QStringList& addresses);

    // "searchusercriteria": the listed users matching the criteria (at most one page of 50).
    QList<DirectoryUser> SearchUsers(const SearchCriteria& criteria);
    // The condition fragment the service reads, for the signed-in user.
    static QString CriteriaFragment(const SearchCriteria& criteria, int userId);
    // Rows the directory answers at most; as many means there may be more.
    static constexpr int SearchPageRows = 50;

    // The invitation of a person without an account: the new account's id, or 0 with the
    // service's error code in *errorCode.
    qint64 InviteUser(const QString& email, const QString& firstName, const QString& lastName,
                      const QString& initials, int languageId, int* errorCode);
    // "invitetodownload": lets the user's one mail to a person without an account through, without
    // making an account or a co-worker of him. The service's code: 0 invited, 1 the address has an
    // account, 2 too many invitations today; -1 when the answer had no row.
    int InviteToDownload(const QString& email, int languageId);
    // The HTML body of an invitation mail, from the service's invitation page.
    QString InvitationBody(ServiceRequests& requests, const QString& email, const QString& introduction);
    // "communicateuser": the service relays the mail from its own sender, with the user as Reply-To.
    void SendRelayMail(const QString& fromAddress, const QString& fromName, const QString& toAddress,
                       const QString& body, const QString& subject);

private:
    QList<RelationRow> rowsOf(const QString& sql);

public:
    ExchangeContext& context() { return m_ctx; }

private:
    ExchangeContext& m_ctx;
    RelationExchange& m_exchange;
};
