#pragma once

#include <QFile>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QLabel;
class QNetworkReply;
class QProgressBar;

// The updater's transfer of a package: GET into a target file, keeping an earlier file of that
// name as "<target>.bkp" until the transfer has succeeded. Uses the system proxy only.
class TUpdater : public QObject
{
    Q_OBJECT

public:
    explicit TUpdater(QObject* parent = nullptr);

    void attach(QProgressBar* bar, QLabel* percent);
    void setCompletedWord(const QString& word) { m_completed = word; }
    bool cancelled() const { return m_cancelled; }
    void setCancelled() { m_cancelled = true; }

    // GET of the check address; the trimmed answer. Throws EPlomoError when the request fails.
    QString check(const QUrl& url);
    // Starts the download; finished(bool) follows. Pending window events keep running meanwhile.
    void download(const QUrl& url, const QString& target);
    // Breaks off a running transfer (it then fails).
    void cancel();

    // "%1% Completed\n%2 KB of %3 KB" of the progress label; numbers grouped "#,###".
    static QString progressText(qint64 received, qint64 total, const QString& completedWord);

signals:
    void finished(bool success);

private:
    void prepareClient();
    void onProgress(qint64 received, qint64 total);
    void onFinished();

    QNetworkAccessManager m_client;
    QPointer<QNetworkReply> m_reply;
    QFile m_target;
    QPointer<QProgressBar> m_bar;
    QPointer<QLabel> m_percent;
    QString m_completed;
    bool m_cancelled = true;
    bool m_started = false;
};
