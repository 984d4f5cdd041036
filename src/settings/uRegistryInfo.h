#pragma once

#include "settings/SecretStore.h"
#include "settings/SettingsStore.h"
#include "util/LibEncryption.h"

#include <QLocale>
#include <QString>

// The manual proxy of the request layer, kept in the shared user key.
struct ProxySettings
{
    bool configured = false;
    QString server;
    QString port; // a number as text; the request layer converts it
    QString userName;
    QString password; // in clear text here; kept in the keyring, or enciphered in the settings
    // How long a request may wait to connect, and then between two pieces of its answer, before
    // it counts as a lost connection (CONNECTTIMEOUT, TRANSFERTIMEOUT).
    int connectTimeoutSeconds = 15;
    int transferTimeoutSeconds = 60;
};

// The signed-in user's preferences as held in memory; the defaults are those of an empty key.
// Date-times are day counts (whole days since 30 December 1899, time of day as fraction).
struct UserPreferences
{
    QString serverHost;
    int checkPeriod = 10; // minutes between automatic synchronisations
    bool sendTaskImmediately = true;
    bool showHints = true;
    bool showHintsOnTray = true;
    bool useLastTaskSet = true;
    bool useCustomTaskSet = false;
    int defaultPerformer = -1; // user id; -1 = none
    int defaultDate = -1;      // due date rule index; -1 = today
    double defaultTime = 0.75; // time part only (18:00)
    int defaultHours = 0;
    int defaultMinutes = 0;
    int lastTaskPerformer = -1;
    double lastTaskDate = 0;
    double lastTaskTime = 0.75;
    int lastTaskHours = 0;
    int lastTaskMinutes = 0;
    bool confirmKillTask = true;
    bool confirmReject = true;
    bool confirmPrint = true;
    bool confirmWhatsNew = false;
    int filterIndex = 0; // 0 all, 1 past due, 2 today and past due, 3 future
    bool viewQuickTask = true;
    bool viewInviteCoworker = true;
    // Each task list's columns as the user left them (order and widths); empty = fitted to the texts.
    QString myTasksColumns;
    QString othersTasksColumns;
    bool runAppAtStart = true;
    double attachmentSpace = 0; // bytes, a whole number
};

// All persistent preferences of the client: the shared values of this account (language, update
// mode, remembered login, proxy), the signed-in user's preferences and the synchronisation stamp.
// The remembered login and the proxy password live in the desktop's keyring; only where no keyring
// answers are they kept enciphered in the settings (and moved to the keyring once it answers).
// No read fails (each gives its default); writes into a key that cannot be opened are skipped.
class TRegistryInfo
{
public:
    // The store named by the environment (see SettingsStore::fromEnvironment).
    TRegistryInfo();
    explicit TRegistryInfo(SettingsStore store);

    const SettingsStore& store() const { return m_store; }

    int userId() const { return m_userId; }
    void SetUserId(int userId);
    // Throws EPlomoError when no user id was set.
    void LoadUserSettings();
    void SaveUserSettings();
    void LoadProxySettings();
    void SaveProxySettings();
    void RestoreUserDefaults();

    UserPreferences& user() { return m_user; }
    const UserPreferences& user() const { return m_user; }
    ProxySettings& proxy() { return m_proxy; }
    const ProxySettings& proxy() const { return m_proxy; }
    void SetAttachmentSpace(double value) { m_user.attachmentSpace = value; }

    // The service's 14-digit change stamp of the last complete synchronisation of this user.
    QString GetLastSynchro() const;
    void SetLastSynchro(const QString& stamp);

    // Until a language is chosen, the one of the desktop's locale when the program speaks it.
    int GetLanguageId() const;
    static int DefaultLanguageId(const QLocale& locale);
    void SetLanguageId(int languageId);
    // LASTUSERID of the shared key: the user who signed in last on this computer account (0 when
    // nobody has), whose tasks the command-line exports write.
    int GetLastUserId() const;
    void SetLastUserId(int userId);
    // "0" not answered yet, "1" download without asking, "2" ask before downloading.
    QString GetUpdaterStatus() const;
    void SaveUpdaterStatus(const QString& mode);
    void GetDefaultLoginInfo(QString& email, QString& password) const;
    void SetDefaultLoginInfo(const QString& email, const QString& password);
    // The token by which the service knows this computer for the user of that e-mail address (letter
    // case ignored), kept where the remembered login is kept; empty when there is none.
    QString GetDeviceToken(const QString& email) const;
    void SetDeviceToken(const QString& email, const QString& token);

    QString GetServerHostOfUser(int userId) const;
    // True once somebody has signed in on this account.
    bool HasUserKeys() const;
    // The installed build's identifier from the machine scope; "EmptyKey" when there is none.
    QString GetCheckSum() const;

    static QString UserKeyPath(int userId);

private:
    void ResetSyncStamps();
    QString Encipher(const QString& text) const;
    QString Decipher(const QString& hex) const;
    QString ReadSecret(const QString& name, bool clearTextAllowed) const;
    void WriteSecret(SettingsKey& sharedKey, const QString& name, const QString& value) const;

    SettingsStore m_store;
    SecretStore m_secrets;
    UserPreferences m_user;
    ProxySettings m_proxy;
    int m_userId = 0;
    QString m_userKeyPath;
    BlowfishKey m_cipherKey{};
};

// True when the machine scope names an Outlook program path (contact import is offered only then).
bool IsOutlookInstalled(const SettingsStore& store);
