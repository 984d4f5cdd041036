/*
 * Keeps the client's preferences in a SettingsStore of keys with named values in a user scope and
 * a machine scope: values shared by the computer account under one user-scope key, each signed-in
 * user's preferences under a per-user sub key, and install data in the machine scope. Typed helper
 * reads turn every missing or unreadable value into a default, so such a value never stops a load.
 * Secrets pass through ReadSecret and WriteSecret, which prefer the SecretStore keyring and fall
 * back to hex cipher text in the shared key, moving values into the keyring once it answers.
 * SetUserId must come before the per-user loads, saves and stamp calls, which otherwise throw or
 * do nothing.
 */
#include "settings/uRegistryInfo.h"

#include "BuildConfig.h"
#include "util/Errors.h"
#include "util/LibStringUtils.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>

namespace {

// kSharedKey is opened only in the user scope; kResetKey and kCheckSumKey are opened only in the
// machine scope.
const QString kSharedKey = QStringLiteral("Software\\Quennel\\Plomo");
const QString kResetKey = QStringLiteral("Software\\Quennel\\Plomo");
const QString kCheckSumKey = QStringLiteral("SOFTWARE\\Quennel\\Plomo");
const QString kOutlookKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE");
// Fourteen zeros in the format of the service's 14-digit change stamp; ResetSyncStamps writes it
// as each user's LASTSYNCHRO.
const QString kNeverSynchronised = QStringLiteral("00000000000000");
// Names of the secrets, the same in the keyring and (as the fallback) in the shared key.
const QString kLoginSecret = QStringLiteral("DEFAULTINFO");
const QString kProxySecret = QStringLiteral("PROXYPASSWORD");

// The secret holding a user's device token: named after the e-mail address without giving it away.
QString deviceTokenSecret(const QString& email)
{
    // Trimming and lower-casing first mean that letter case and surrounding spaces in the address
    // do not change the name; only the first 16 hex characters of the SHA-256 digest are kept.
    const QByteArray folded = email.trimmed().toLower().toUtf8();
    return QStringLiteral("DEVICETOKEN") +
           QString::fromLatin1(QCryptographicHash::hash(folded, QCryptographicHash::Sha256).toHex().left(16));
}

double nowAsDayCount()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Whole days since 30 December 1899 plus the local time of day as a fraction: 31 December 1899
    // at 12:00 gives 1 + 43200000 / 86400000 = 1.5.
    return double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

// Typed reads that fall back to the default when the key is missing, or the value is missing,
// of another type or unreadable. An empty string also gives the default.
qint32 intOr(const std::optional<SettingsKey>& key, const QString& name, qint32 fallback)
{
    return key ? key->readInteger(name).value_or(fallback) : fallback;
}

bool boolOr(const std::optional<SettingsKey>& key, const QString& name, bool fallback)
{
    return key ? key->readBool(name).value_or(fallback) : fallback;
}

double dateTimeOr(const std::optional<SettingsKey>& key, const QString& name, double fallback)
{
    return key ? key->readDateTime(name).value_or(fallback) : fallback;
}

QString stringOr(const std::optional<SettingsKey>& key, const QString& name, const QString& fallback)
{
    const QString text = key ? key->readString(name).value_or(QString()) : QString();
    return text.isEmpty() ? fallback : text;
}

// What Encipher produces; anything else in PROXYPASSWORD was stored in clear text.
bool isCipherText(const QString& text)
{
    // Matches only an even number of upper-case hexadecimal digits: "0A1B" counts as cipher text,
    // while "0a1b" or "ABC" does not and is taken as clear text.
    static const QRegularExpression hex(QStringLiteral("^(?:[0-9A-F]{2})*$"));
    return hex.match(text).hasMatch();
}

} // namespace

TRegistryInfo::TRegistryInfo() : TRegistryInfo(SettingsStore::fromEnvironment()) {}

TRegistryInfo::TRegistryInfo(SettingsStore store)
    : m_store(std::move(store)), m_cipherKey(BuildConfig::settingsCipherKey())
{
    m_user.serverHost = QString::fromUtf8(BuildConfig::DefaultBaseUrl);
    // Until LoadUserSettings runs, the date is now rather than the struct's zero day, the same
    // fallback LoadUserSettings uses.
    m_user.lastTaskDate = nowAsDayCount();
    m_store.restrictUserFile();
    // Runs at every construction, before any user is loaded, so a reset requested by setup takes
    // effect at the next start.
    ResetSyncStamps();
}

QString TRegistryInfo::UserKeyPath(int userId)
{
    // User id 42, for example, gives the shared key path followed by "\User42", which
    // ResetSyncStamps recognises by its "USER" prefix.
    return kSharedKey + QStringLiteral("\\User") + QString::number(userId);
}

void TRegistryInfo::SetUserId(int userId)
{
    m_userId = userId;
    // Every per-user read and write below goes through this cached path, so SetUserId is the only
    // way to switch users.
    m_userKeyPath = UserKeyPath(userId);
}

// Setup asks for a full synchronisation of every user of this account by setting RESETTS; the
// reset runs only where RESETTS can be cleared, or it would repeat at every start.
void TRegistryInfo::ResetSyncStamps()
{
    // A missing key or value reads as 0, which means no reset was requested.
    if (intOr(m_store.openKey(SettingsScope::Machine, kResetKey, KeyAccess::Read), QStringLiteral("RESETTS"),
              0) <= 0)
        return;
    auto machine = m_store.openKey(SettingsScope::Machine, kResetKey, KeyAccess::Write);
    if (!machine)
        return;
    if (const auto shared = m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Read)) {
        const QStringList subKeys = shared->subKeyNames();
        for (const QString& name : subKeys) {
            // Case-insensitive prefix test: "User42" and "user7" qualify, and so does any other
            // sub key whose name starts with those four letters.
            if (name.left(4).toUpper() != QLatin1String("USER"))
                continue;
            if (auto userKey =
                    m_store.openKey(SettingsScope::User, kSharedKey + u'\\' + name, KeyAccess::Write))
                userKey->writeString(QStringLiteral("LASTSYNCHRO"), kNeverSynchronised);
        }
    }
    // Cleared only after all stamps are written, so a run that is cut short repeats the whole
    // reset at the next start.
    machine->writeInteger(QStringLiteral("RESETTS"), 0);
}

void TRegistryInfo::LoadUserSettings()
{
    // Loading needs SetUserId first; throwing here keeps it from reading a key path that was never
    // set.
    if (m_userId == 0)
        throw EPlomoError(QStringLiteral("The user id has not been passed to the class"));
    // The proxy is loaded even when the user key cannot be opened below.
    LoadProxySettings();
    // Create makes an empty key at a first sign-in; where creation is refused, a read-only open
    // still gives the stored values, and if both fail every field below takes its default.
    auto key = m_store.openKey(SettingsScope::User, m_userKeyPath, KeyAccess::Create);
    if (!key)
        key = m_store.openKey(SettingsScope::User, m_userKeyPath, KeyAccess::Read);

    // d supplies the struct's defaults field by field, except SERVERHOST, which falls back to the
    // build's base URL, and LastTaskDate, which falls back to the current day count.
    const UserPreferences d;
    UserPreferences& u = m_user;
    u.serverHost =
        stringOr(key, QStringLiteral("SERVERHOST"), QString::fromUtf8(BuildConfig::DefaultBaseUrl));
    u.checkPeriod = intOr(key, QStringLiteral("CHECKPERIOD"), d.checkPeriod);
    u.sendTaskImmediately = boolOr(key, QStringLiteral("SENDTASKIMMEDIATELY"), d.sendTaskImmediately);
    u.showHints = boolOr(key, QStringLiteral("SHOWHINTS"), d.showHints);
    u.showHintsOnTray = boolOr(key, QStringLiteral("SHOWHINTSONTRAY"), d.showHintsOnTray);
    u.useLastTaskSet = boolOr(key, QStringLiteral("USELASTTASKSET"), d.useLastTaskSet);
    u.useCustomTaskSet = boolOr(key, QStringLiteral("USECUSTOMTASKSET"), d.useCustomTaskSet);
    u.defaultPerformer = intOr(key, QStringLiteral("DEFAULTPERFOMER"), d.defaultPerformer);
    u.defaultDate = intOr(key, QStringLiteral("DEFAULTDATE"), d.defaultDate);
    u.defaultTime = dateTimeOr(key, QStringLiteral("DEFAULTTIME"), d.defaultTime);
    u.defaultHours = intOr(key, QStringLiteral("DEFAULTHOURS"), d.defaultHours);
    u.defaultMinutes = intOr(key, QStringLiteral("DEFAULTMINUTES"), d.defaultMinutes);
    u.lastTaskPerformer = intOr(key, QStringLiteral("LastTaskPerformer"), d.lastTaskPerformer);
    u.lastTaskDate = dateTimeOr(key, QStringLiteral("LastTaskDate"), nowAsDayCount());
    u.lastTaskTime = dateTimeOr(key, QStringLiteral("LastTaskTime"), d.lastTaskTime);
    u.lastTaskHours = intOr(key, QStringLiteral("LastTaskHours"), d.lastTaskHours);
    u.lastTaskMinutes = intOr(key, QStringLiteral("LastTaskMinutes"), d.lastTaskMinutes);
    u.confirmKillTask = boolOr(key, QStringLiteral("CONFIRMKILLTASK"), d.confirmKillTask);
    u.confirmReject = boolOr(key, QStringLiteral("CONFIRMREJECT"), d.confirmReject);
    u.confirmPrint = boolOr(key, QStringLiteral("CONFIRMPRINT"), d.confirmPrint);
    u.confirmWhatsNew = boolOr(key, QStringLiteral("CONFIRMWHATSNEW"), d.confirmWhatsNew);
    u.filterIndex = intOr(key, QStringLiteral("FILTERINDEX"), d.filterIndex);
    u.viewQuickTask = boolOr(key, QStringLiteral("ViewQuickTask"), d.viewQuickTask);
    u.viewInviteCoworker = boolOr(key, QStringLiteral("ViewInviteCoworker"), d.viewInviteCoworker);
    u.myTasksColumns = stringOr(key, QStringLiteral("MyTasksColumns"), d.myTasksColumns);
    u.othersTasksColumns = stringOr(key, QStringLiteral("OthersTasksColumns"), d.othersTasksColumns);
    u.runAppAtStart = boolOr(key, QStringLiteral("RUNAPPATSTART"), d.runAppAtStart);
    bool ok = false;
    // AttAvSpace is kept as text: "1048576" gives 1048576.0, while "12.5" or any non-number fails
    // toLongLong and gives 0.
    const qint64 space = stringOr(key, QStringLiteral("AttAvSpace"), QStringLiteral("0")).toLongLong(&ok);
    u.attachmentSpace = ok ? double(space) : 0.0;
}

void TRegistryInfo::SaveUserSettings()
{
    // Before sign-in there is no per-user key to write.
    if (m_userId != 0) {
        // Every name and type here matches what LoadUserSettings reads, so a save followed by a
        // load gives the same values back.
        if (auto key = m_store.openKey(SettingsScope::User, m_userKeyPath, KeyAccess::Create)) {
            const UserPreferences& u = m_user;
            key->writeString(QStringLiteral("SERVERHOST"), u.serverHost);
            key->writeInteger(QStringLiteral("CHECKPERIOD"), u.checkPeriod);
            key->writeBool(QStringLiteral("SENDTASKIMMEDIATELY"), u.sendTaskImmediately);
            key->writeBool(QStringLiteral("SHOWHINTS"), u.showHints);
            key->writeBool(QStringLiteral("SHOWHINTSONTRAY"), u.showHintsOnTray);
            key->writeBool(QStringLiteral("USELASTTASKSET"), u.useLastTaskSet);
            key->writeBool(QStringLiteral("USECUSTOMTASKSET"), u.useCustomTaskSet);
            key->writeInteger(QStringLiteral("DEFAULTPERFOMER"), u.defaultPerformer);
            key->writeInteger(QStringLiteral("DEFAULTDATE"), u.defaultDate);
            key->writeDateTime(QStringLiteral("DEFAULTTIME"), u.defaultTime);
            key->writeInteger(QStringLiteral("DEFAULTHOURS"), u.defaultHours);
            key->writeInteger(QStringLiteral("DEFAULTMINUTES"), u.defaultMinutes);
            key->writeInteger(QStringLiteral("LastTaskPerformer"), u.lastTaskPerformer);
            key->writeDateTime(QStringLiteral("LastTaskDate"), u.lastTaskDate);
            key->writeDateTime(QStringLiteral("LastTaskTime"), u.lastTaskTime);
            key->writeInteger(QStringLiteral("LastTaskHours"), u.lastTaskHours);
            key->writeInteger(QStringLiteral("LastTaskMinutes"), u.lastTaskMinutes);
            key->writeBool(QStringLiteral("CONFIRMKILLTASK"), u.confirmKillTask);
            key->writeBool(QStringLiteral("CONFIRMREJECT"), u.confirmReject);
            key->writeBool(QStringLiteral("CONFIRMPRINT"), u.confirmPrint);
            key->writeBool(QStringLiteral("CONFIRMWHATSNEW"), u.confirmWhatsNew);
            key->writeInteger(QStringLiteral("FILTERINDEX"), u.filterIndex);
            key->writeBool(QStringLiteral("ViewQuickTask"), u.viewQuickTask);
            key->writeBool(QStringLiteral("ViewInviteCoworker"), u.viewInviteCoworker);
            key->writeString(QStringLiteral("MyTasksColumns"), u.myTasksColumns);
            key->writeString(QStringLiteral("OthersTasksColumns"), u.othersTasksColumns);
            key->writeBool(QStringLiteral("RUNAPPATSTART"), u.runAppAtStart);
            // Written without decimals so that toLongLong in LoadUserSettings can parse it back:
            // 1536.7 is stored as "1537".
            key->writeString(QStringLiteral("AttAvSpace"), QString::number(u.attachmentSpace, 'f', 0));
        }
    }
    // The proxy belongs to the shared key, so it is saved even before sign-in.
    SaveProxySettings();
}

void TRegistryInfo::LoadProxySettings()
{
    auto key = m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Read);
    // When the shared key cannot be opened, the proxy settings in memory stay as they were.
    if (!key)
        return;
    m_proxy.userName = key->readString(QStringLiteral("PROXYUSERNAME")).value_or(QString());
    m_proxy.server = key->readString(QStringLiteral("PROXYSERVER")).value_or(QString());
    m_proxy.port = key->readString(QStringLiteral("PROXYPORT")).value_or(QString());
    m_proxy.configured = key->readBool(QStringLiteral("PROXYCONFIGURED")).value_or(false);
    const ProxySettings defaults;
    // A zero or negative time-out would make every request fail at once.
    const auto seconds = [&](const char* name, int fallback) {
        // For example, a CONNECTTIMEOUT of 0 or -5 gives 15 and 30 gives 30; a missing value gives
        // the struct default directly.
        const int value = static_cast<int>(key->readInteger(QLatin1String(name)).value_or(fallback));
        return value > 0 ? value : fallback;
    };
    m_proxy.connectTimeoutSeconds = seconds("CONNECTTIMEOUT", defaults.connectTimeoutSeconds);
    m_proxy.transferTimeoutSeconds = seconds("TRANSFERTIMEOUT", defaults.transferTimeoutSeconds);
    // Without a proxy account there is no password to look for, and the keyring is not asked.
    if (m_proxy.configured || !m_proxy.userName.isEmpty() || key->hasValue(kProxySecret))
        m_proxy.password = ReadSecret(kProxySecret, true);
    else
        m_proxy.password.clear();
}

void TRegistryInfo::SaveProxySettings()
{
    auto key = m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Write);
    if (!key)
        return;
    // Without a proxy account, now or before this save, the keyring is not asked (it may want to be
    // unlocked first); an account that is removed takes its password out of the keyring.
    const bool hadAccount = key->readBool(QStringLiteral("PROXYCONFIGURED")).value_or(false) ||
                            !key->readString(QStringLiteral("PROXYUSERNAME")).value_or(QString()).isEmpty();
    // The old account state was read above, before these writes replace it; if it were read
    // afterwards, a removed account would look as if there had never been one, and its password
    // would stay in the keyring.
    key->writeString(QStringLiteral("PROXYUSERNAME"), m_proxy.userName);
    key->writeString(QStringLiteral("PROXYSERVER"), m_proxy.server);
    key->writeString(QStringLiteral("PROXYPORT"), m_proxy.port);
    if (hadAccount || m_proxy.configured || !m_proxy.userName.isEmpty() || !m_proxy.password.isEmpty())
        WriteSecret(*key, kProxySecret, m_proxy.password);
    else
        key->writeString(kProxySecret, QString());
    key->writeBool(QStringLiteral("PROXYCONFIGURED"), m_proxy.configured);
    // The time-outs are written as they are held; LoadProxySettings replaces a zero or negative
    // one with its default.
    key->writeInteger(QStringLiteral("CONNECTTIMEOUT"), m_proxy.connectTimeoutSeconds);
    key->writeInteger(QStringLiteral("TRANSFERTIMEOUT"), m_proxy.transferTimeoutSeconds);
}

void TRegistryInfo::RestoreUserDefaults()
{
    // Only a successful delete goes on: with the key gone, LoadUserSettings creates an empty one
    // so every field takes its default, and SaveUserSettings writes those defaults back.
    // LASTSYNCHRO is not rewritten, so GetLastSynchro then gives an empty stamp.
    if (m_userId == 0 || !m_store.deleteKey(SettingsScope::User, m_userKeyPath))
        return;
    LoadUserSettings();
    SaveUserSettings();
}

QString TRegistryInfo::GetLastSynchro() const
{
    if (m_userId == 0)
        return QString();
    const auto key = m_store.openKey(SettingsScope::User, m_userKeyPath, KeyAccess::Read);
    // Empty when no user is set, when the key is missing or when no stamp was stored yet; after a
    // setup reset it is the fourteen zeros.
    return key ? key->readString(QStringLiteral("LASTSYNCHRO")).value_or(QString()) : QString();
}

void TRegistryInfo::SetLastSynchro(const QString& stamp)
{
    if (m_userId == 0)
        return;
    if (auto key = m_store.openKey(SettingsScope::User, m_userKeyPath, KeyAccess::Create)) {
        key->writeString(QStringLiteral("LASTSYNCHRO"), stamp);
        // The in-memory SENDTASKIMMEDIATELY is stored along with the stamp, so it reaches the key
        // even if SaveUserSettings is never called.
        key->writeBool(QStringLiteral("SENDTASKIMMEDIATELY"), m_user.sendTaskImmediately);
    }
}

int TRegistryInfo::GetLanguageId() const
{
    // The locale default is computed on each call but used only when LANGUAGEID is missing or
    // unreadable.
    return intOr(m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Read),
                 QStringLiteral("LANGUAGEID"), DefaultLanguageId(QLocale()));
}

int TRegistryInfo::DefaultLanguageId(const QLocale& locale)
{
    // Only the language counts, not the country: German as spoken in Austria gives 3, and any
    // language without a case here gives 1.
    switch (locale.language()) {
    case QLocale::Spanish:
        return 2;
    case QLocale::German:
        return 3;
    default:
        return 1;
    }
}

void TRegistryInfo::SetLanguageId(int languageId)
{
    // Create makes the shared key on first use; when even that fails, the choice is not stored,
    // and the same holds for the setters below.
    if (auto key = m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Create))
        key->writeInteger(QStringLiteral("LANGUAGEID"), languageId);
}

int TRegistryInfo::GetLastUserId() const
{
    return intOr(m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Read),
                 QStringLiteral("LASTUSERID"), 0);
}

void TRegistryInfo::SetLastUserId(int userId)
{
    if (auto key = m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Create))
        key->writeInteger(QStringLiteral("LASTUSERID"), userId);
}

QString TRegistryInfo::GetUpdaterStatus() const
{
    // An empty SHOWATSTART also reads as "0".
    return stringOr(m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Read),
                    QStringLiteral("SHOWATSTART"), QStringLiteral("0"));
}

void TRegistryInfo::SaveUpdaterStatus(const QString& mode)
{
    if (auto key = m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Create))
        key->writeString(QStringLiteral("SHOWATSTART"), mode);
}

// DEFAULTINFO holds "e-mail|password" enciphered; the split is at the first "|", so a password
// may contain "|" and an e-mail may not.
void TRegistryInfo::GetDefaultLoginInfo(QString& email, QString& password) const
{
    email.clear();
    password.clear();
    // No clear text is accepted here, so a stored login is always deciphered; both outputs were
    // cleared first, so a missing entry gives two empty strings.
    const QString joined = ReadSecret(kLoginSecret, false);
    if (!joined.isEmpty())
        ScanPattern(joined, QStringLiteral("*|*"), {&email, &password});
}

void TRegistryInfo::SetDefaultLoginInfo(const QString& email, const QString& password)
{
    // Only two empty inputs give a joined text shorter than 2 ("|", size 1), and that case forgets
    // the stored login; ("a", "") is kept as "a|".
    const QString joined = email + u'|' + password;
    if (auto key = m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Create))
        WriteSecret(*key, kLoginSecret, joined.size() < 2 ? QString() : joined);
}

QString TRegistryInfo::GetDeviceToken(const QString& email) const
{
    const QString name = deviceTokenSecret(email);
    // Without a value in the shared key and without a keyring there is nothing to look for.
    const auto key = m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Read);
    if ((!key || !key->hasValue(name)) && !SecretStore::mayAsk())
        return QString();
    return ReadSecret(name, false);
}

void TRegistryInfo::SetDeviceToken(const QString& email, const QString& token)
{
    // An unchanged token is not written again, which spares a keyring write; an empty token that
    // replaces an existing one goes through WriteSecret and is forgotten in both places.
    if (GetDeviceToken(email) == token)
        return;
    if (auto key = m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Create))
        WriteSecret(*key, deviceTokenSecret(email), token);
}

// A value found in the shared key is the newer one (written where no keyring answered, or by an
// older version): it is moved into the keyring when the keyring takes it, and used either way.
// Otherwise the keyring's entry is the value. With clearTextAllowed, a stored value that is not
// cipher text was typed in clear and is enciphered in place when the keyring cannot take it.
QString TRegistryInfo::ReadSecret(const QString& name, bool clearTextAllowed) const
{
    const auto key = m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Read);
    const QString stored = key ? key->readString(name).value_or(QString()) : QString();
    // With nothing in the shared key, the keyring's answer is used as it stands, and any status
    // other than Found gives an empty string.
    if (stored.isEmpty()) {
        const SecretStore::ReadResult kept = m_secrets.read(name);
        return kept.status == SecretStore::Status::Found ? kept.value : QString();
    }
    const bool inClear = clearTextAllowed && !isCipherText(stored);
    const QString value = inClear ? stored : Decipher(stored);
    // A clear-text value is always rewritten, so WriteSecret either moves it to the keyring or
    // enciphers it in place; cipher text is rewritten only when the keyring may be asked. If the
    // shared key cannot be opened for writing, storage stays as it was and the value is still
    // returned.
    if (inClear || SecretStore::mayAsk()) {
        if (auto writable = m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Write))
            WriteSecret(*writable, name, value);
    }
    return value;
}

// An empty value forgets the secret in both places.
void TRegistryInfo::WriteSecret(SettingsKey& sharedKey, const QString& name, const QString& value) const
{
    if (value.isEmpty()) {
        m_secrets.remove(name);
        // Written as an empty string rather than removed: ReadSecret treats an empty stored value
        // as absent.
        sharedKey.writeString(name, QString());
        return;
    }
    // Once the keyring holds the value, the shared-key copy is removed, because ReadSecret reads
    // any shared-key value before the keyring and would otherwise return that copy.
    if (m_secrets.write(name, value) == SecretStore::Status::Found)
        sharedKey.removeValue(name);
    else
        sharedKey.writeString(name, Encipher(value));
}

QString TRegistryInfo::GetServerHostOfUser(int userId) const
{
    const auto key = m_store.openKey(SettingsScope::User, UserKeyPath(userId), KeyAccess::Read);
    // Unlike LoadUserSettings, there is no fallback to the build's base URL here: a user without a
    // stored host gives an empty string.
    return key ? key->readString(QStringLiteral("SERVERHOST")).value_or(QString()) : QString();
}

bool TRegistryInfo::HasUserKeys() const
{
    const auto key = m_store.openKey(SettingsScope::User, kSharedKey, KeyAccess::Read);
    // Any sub key counts, whatever its name, unlike the "USER" prefix test in ResetSyncStamps.
    return key && !key->subKeyNames().isEmpty();
}

QString TRegistryInfo::GetCheckSum() const
{
    return stringOr(m_store.openKey(SettingsScope::Machine, kCheckSumKey, KeyAccess::Read),
                    QStringLiteral("CheckSum"), QStringLiteral("EmptyKey"));
}

QString TRegistryInfo::Encipher(const QString& text) const
{
    // The UTF-8 bytes are enciphered in place with the build's key and then hex-encoded; Decipher
    // undoes the same three steps in reverse order, so both need the same m_cipherKey.
    QByteArray bytes = text.toUtf8();
    BlowfishEncryptText(m_cipherKey, bytes);
    return HexEncode(bytes);
}

QString TRegistryInfo::Decipher(const QString& hex) const
{
    QByteArray bytes = HexDecode(hex);
    BlowfishDecryptText(m_cipherKey, bytes);
    return QString::fromUtf8(bytes);
}

bool IsOutlookInstalled(const SettingsStore& store)
{
    const auto key = store.openKey(SettingsScope::Machine, kOutlookKey, KeyAccess::Read);
    // Only a non-empty PATH value of that machine-scope entry counts; a missing key or value gives
    // false.
    return key && !key->readString(QStringLiteral("PATH")).value_or(QString()).isEmpty();
}
