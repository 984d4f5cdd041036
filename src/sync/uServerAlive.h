#pragma once

#include <QThread>
#include <QUrl>

// The liveness probe: on its own thread, with its own network manager and no proxy, one GET of the
// service's built-in default address. Success is reported only by serviceReachable(), which
// reaches receivers on other threads queued; failure is silent. The object deletes itself once the
// thread has finished.
class TIsAliveThread : public QThread
{
    Q_OBJECT

public:
    // The default base URL of the build unless a URL is given.
    explicit TIsAliveThread(QUrl url = {}, QObject* parent = nullptr);

    const QUrl& url() const { return m_url; }

signals:
    void serviceReachable();

protected:
    void run() override;

private:
    QUrl m_url;
};
