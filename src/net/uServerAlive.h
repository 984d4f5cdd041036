#pragma once

#include <QThread>
#include <QUrl>

// The liveness probe: on its own thread, with its own network manager and no proxy, one GET of the
// service's built-in default address. Any HTTP answer counts as reachable (the bare address may
// answer 404); success is reported only by serviceReachable(), queued to receivers on other
// threads, and failure is silent. The object deletes itself once the thread has finished.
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
