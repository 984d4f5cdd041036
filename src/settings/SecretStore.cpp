/*
 * Wraps QtKeychain's read, write and delete jobs so each runs synchronously in a local event loop
 * bounded by the store's time-out. Every call first checks mayAsk, which a single time-out
 * switches off for the rest of the process through a shared atomic flag. Keyring errors other than
 * a missing entry all become Unavailable.
 */
#include "settings/SecretStore.h"

#include "settings/SettingsLog.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <atomic>
#include <qt6keychain/keychain.h>

namespace {

const QString kServiceName = QStringLiteral("Plomo");

// Set once a keyring call ran into the time-out: every later call would wait as long again.
std::atomic<bool> g_keyringHung{false};

bool sessionBusReachable()
{
    // A set bus address is accepted as is; otherwise the bus socket in the runtime folder counts
    // as a reachable session bus.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// Runs the job in a local event loop; false when it did not finish within the time-out. A job that
// timed out is left to finish (and delete itself) on its own.
bool runJob(QKeychain::Job* job, std::chrono::milliseconds timeout)
{
    // Auto-delete is off so the job outlives its finished signal and the caller can read its
    // result before deleting it.
    job->setAutoDelete(false);
    // Without the insecure fallback QtKeychain does not write the secret to a plain file when no
    // keyring exists.
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    // The connection and the timer use the loop as context, so after a time-out a late finished
    // signal no longer reaches these destroyed locals.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    job->start();
    // A job that finished during start() skips the loop.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        qCWarning(lcSettings) << "The keyring did not answer within" << timeout.count()
                              << "ms; secrets stay in the settings folder for this run.";
        g_keyringHung = true;
        // Back on auto-delete, the timed-out job frees itself when it finally finishes.
        job->setAutoDelete(true);
        return false;
    }
    return true;
}

SecretStore::Status statusOf(const QKeychain::Job& job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return SecretStore::Status::Found;
    case QKeychain::EntryNotFound:
        return SecretStore::Status::NotFound;
    default:
        qCInfo(lcSettings) << "The keyring refused:" << job.errorString();
        return SecretStore::Status::Unavailable;
    }
}

} // namespace

SecretStore::SecretStore(std::chrono::milliseconds timeout) : m_timeout(timeout) {}

bool SecretStore::mayAsk()
{
    // Any letter case of "off" disables the keyring.
    if (qEnvironmentVariable("PLOMO_KEYRING").compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        return false;
    return !g_keyringHung && sessionBusReachable();
}

SecretStore::ReadResult SecretStore::read(const QString& name) const
{
    if (!mayAsk())
        return {};
    auto* job = new QKeychain::ReadPasswordJob(kServiceName);
    job->setKey(name);
    if (!runJob(job, m_timeout))
        return {};
    // The value stays empty unless the entry was found.
    ReadResult result{statusOf(*job), QString()};
    if (result.status == Status::Found)
        result.value = job->textData();
    delete job;
    return result;
}

SecretStore::Status SecretStore::write(const QString& name, const QString& value) const
{
    if (!mayAsk())
        return Status::Unavailable;
    auto* job = new QKeychain::WritePasswordJob(kServiceName);
    job->setKey(name);
    job->setTextData(value);
    if (!runJob(job, m_timeout))
        return Status::Unavailable;
    const Status status = statusOf(*job);
    delete job;
    return status;
}

SecretStore::Status SecretStore::remove(const QString& name) const
{
    if (!mayAsk())
        return Status::Unavailable;
    auto* job = new QKeychain::DeletePasswordJob(kServiceName);
    job->setKey(name);
    if (!runJob(job, m_timeout))
        return Status::Unavailable;
    const Status status = statusOf(*job);
    delete job;
    return status;
}
