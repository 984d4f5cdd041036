/*
 * Fetches the update check's answer synchronously and downloads a package asynchronously into a
 * file, updating an attached progress bar and percent label. download renames an existing target
 * to "<target>.bkp" and streams each readyRead chunk into m_target. onFinished then either drops
 * the backup, or deletes the partial file and puts the backup back, and emits finished(success).
 * m_cancelled starts true and is set true again at every finish; download clears it, so it reads
 * false only while an uncancelled transfer runs.
 */
#include "updater/uUpdater.h"

#include "util/Errors.h"

#include <QEventLoop>
#include <QLabel>
#include <QLocale>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QProgressBar>
#include <QTimer>

namespace {

constexpr int CheckTimeoutMs = 30000;
constexpr int TransferTimeoutMs = 60000;

// "#,###": thousands grouped with commas, nothing at all for 0.
QString grouped(qint64 value)
{
    // 1234567 becomes "1,234,567". The English locale keeps the separator a comma whatever the
    // system's locale is.
    return value == 0 ? QString() : QLocale(QLocale::English).toString(value);
}

} // namespace

TUpdater::TUpdater(QObject* parent) : QObject(parent)
{
    prepareClient();
}

void TUpdater::attach(QProgressBar* bar, QLabel* percent)
{
    m_bar = bar;
    m_percent = percent;
}

void TUpdater::prepareClient()
{
    // Only the desktop session's proxy (http_proxy, https_proxy, no_proxy), never the client's own.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    m_client.setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
    m_client.clearConnectionCache();
}

QString TUpdater::check(const QUrl& url)
{
    // A separate manager for each check keeps it apart from m_client. The nested loop ignores user
    // input and waits for finished, so check blocks its caller while timers and network events
    // still run.
    QNetworkAccessManager client;
    QNetworkRequest request(url);
    request.setTransferTimeout(CheckTimeoutMs);
    QNetworkReply* reply = client.get(request);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // deleteLater only deletes the reply once control is back in an event loop, so the error and
    // readAll below still read a live reply.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        throw EPlomoError(reply->errorString());
    return QString::fromUtf8(reply->readAll()).trimmed();
}

void TUpdater::download(const QUrl& url, const QString& target)
{
    const QString backup = target + QStringLiteral(".bkp");
    if (QFile::exists(target)) {
        QFile::remove(backup);
        QFile::rename(target, backup);
    }
    m_target.setFileName(target);
    if (!m_target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // An unopenable target still ends through onFinished, queued so that finished is emitted
        // after download returns. Because the file is not open, it reports failure and restores
        // the backup.
        QTimer::singleShot(0, this, [this] { onFinished(); });
        return;
    }
    m_client.clearConnectionCache();
    prepareClient();
    m_started = false;
    m_cancelled = false;
    QNetworkRequest request(url);
    request.setTransferTimeout(TransferTimeoutMs);
    m_reply = m_client.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        if (m_reply)
            m_target.write(m_reply->readAll());
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, &TUpdater::onProgress);
    connect(m_reply, &QNetworkReply::finished, this, &TUpdater::onFinished);
}

void TUpdater::cancel()
{
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

QString TUpdater::progressText(qint64 received, qint64 total, const QString& completedWord)
{
    // For example, received 512000 of total 1024000 gives percent 50 and totalKb 1000, so the text
    // is "50% Completed \n500 KB of 1,000 KB". An unknown total of -1 gives 0 and two empty
    // numbers.
    const qint64 percent = total > 0 ? received * 100 / total : 0;
    const qint64 totalKb = total / 1024;
    // The received kilobytes come from the whole percentage, as the label always showed them.
    return QStringLiteral("%1%2 %3 \n%4 KB of %5 KB")
        .arg(percent)
        .arg(QLatin1Char('%'))
        .arg(completedWord, grouped(percent * totalKb / 100), grouped(totalKb));
}

void TUpdater::onProgress(qint64 received, qint64 total)
{
    // The bar's maximum comes from the first report's total, clamped to int. Later values are
    // capped at that maximum.
    if (!m_started) {
        m_started = true;
        if (m_bar) {
            m_bar->setValue(0);
            m_bar->setMaximum(int(qMin<qint64>(total, std::numeric_limits<int>::max())));
        }
    }
    if (m_percent) {
        m_percent->setVisible(true);
        m_percent->setText(progressText(received, total, m_completed));
    }
    if (m_bar && total > 0)
        m_bar->setValue(int(qMin<qint64>(received, m_bar->maximum())));
}

void TUpdater::onFinished()
{
    bool success = false;
    if (m_reply) {
        // Bytes not yet taken by readyRead are written before the result is judged.
        m_target.write(m_reply->readAll());
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Success needs no network error and, when the reply carries an HTTP status, exactly 200.
        // Any other status fails the transfer, even another 2xx.
        success = m_reply->error() == QNetworkReply::NoError && (!status.isValid() || status.toInt() == 200);
        m_reply->deleteLater();
    }
    // A cancel fails the transfer even when all data arrived. Without an open file, flush is never
    // reached.
    success = success && m_target.isOpen() && m_target.flush() && !m_cancelled;
    const QString target = m_target.fileName();
    m_target.close();
    const QString backup = target + QStringLiteral(".bkp");
    if (success) {
        QFile::remove(backup);
    } else {
        QFile::remove(target);
        if (QFile::exists(backup))
            QFile::rename(backup, target);
    }
    if (m_bar)
        m_bar->setValue(0);
    // Marks the updater idle, so cancelled() reads true until the next download.
    m_cancelled = true;
    emit finished(success);
}
