#pragma once

#include <QString>
#include <chrono>

// The desktop's keyring (the Secret Service through QtKeychain), where the remembered login, the
// proxy password and the local database key are kept. Each call waits in a local event loop for at
// most the time-out and then reports the keyring as unavailable, so a keyring that hangs or asks a
// question nobody answers never blocks the window thread for long; the callers then keep the value
// in their fallback place. Once a call has timed out, the keyring is not asked again in this run.
//
// No keyring is asked when no D-Bus session is reachable (a headless machine) or when the
// environment variable PLOMO_KEYRING is "off" (tests, which must not touch a real keyring).
class SecretStore
{
public:
    enum class Status {
        Found,       // read: the entry exists; write, remove: done
        NotFound,    // read, remove: the keyring answered that there is no such entry
        Unavailable, // no keyring answered in time, or it refused
    };

    struct ReadResult
    {
        Status status = Status::Unavailable;
        QString value;
    };

    explicit SecretStore(std::chrono::milliseconds timeout = std::chrono::seconds(4));

    // Entry names live under the service name "Plomo" of the keyring.
    ReadResult read(const QString& name) const;
    Status write(const QString& name, const QString& value) const;
    Status remove(const QString& name) const;

    // Whether a keyring may be asked at all (see above); false after a time-out in this run.
    static bool mayAsk();

private:
    std::chrono::milliseconds m_timeout;
};
