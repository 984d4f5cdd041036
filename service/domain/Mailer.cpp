/*
 * Builds and delivers the service's mail. compose writes the headers, encoding non-ASCII text per
 * RFC 2047, and a multipart/alternative body. Its plain part comes from htmlToPlain and its HTML
 * part is the given body; both are base64 in 76-character lines. send hands the bytes to libcurl's
 * SMTP upload through readUpload when a relay URL is configured; otherwise it writes them as an
 * .eml file in the outbox folder.
 */
#include "domain/Mailer.h"

#include "requests/OperationError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUuid>
#include <curl/curl.h>
#include <mutex>

namespace {

// RFC 2047 for any header text that is not plain ASCII; CR and LF never reach a header.
QByteArray headerText(const QString& text)
{
    // CR is removed and LF turned into a blank first, so "a\r\nb" becomes "a b" and cannot break a
    // header line.
    QString clean = text;
    clean.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    bool ascii = true;
    // Any control character, including tab, or any code from 0x7f up switches the whole text to an
    // encoded word.
    for (QChar c : clean)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (ascii)
        return clean.toLatin1();
    // The whole UTF-8 text becomes a single base64 encoded word.
    return "=?UTF-8?B?" + clean.toUtf8().toBase64() + "?=";
}

QByteArray mailbox(const QString& name, const QString& address)
{
    QString quoted = name;
    // Quotes and backslashes are dropped, so the name can sit inside a quoted string without
    // escaping.
    quoted.remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
    // An empty or all-blank name gives just "<address>".
    if (quoted.trimmed().isEmpty())
        return "<" + address.toLatin1() + ">";
    QByteArray text = headerText(quoted);
    // An encoded word must not be quoted, so only plain ASCII names get the double quotes.
    if (!text.startsWith("=?"))
        text = '"' + text + '"';
    return text + " <" + address.toLatin1() + ">";
}

// Base64 in lines of 76 characters.
QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray all = data.toBase64();
    QByteArray out;
    // Example: 100 input bytes give 136 base64 characters, sent as one line of 76 and one of 60,
    // each ending in CRLF.
    for (qsizetype i = 0; i < all.size(); i += 76)
        out += all.mid(i, 76) + "\r\n";
    return out;
}

QByteArray domainOf(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    // Takes the text after the last @; an address without one gets a fixed fallback domain.
    return at < 0 ? QByteArray("plomo.invalid") : address.mid(at + 1).toLatin1();
}

struct Upload
{
    QByteArray data;
    qsizetype offset = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    // Copies no more than libcurl's buffer holds or what is left. Once offset reaches the end, n
    // is 0, which tells libcurl the upload is complete.
    const size_t n = std::min<size_t>(size * count, size_t(upload->data.size() - upload->offset));
    memcpy(buffer, upload->data.constData() + upload->offset, n);
    upload->offset += qsizetype(n);
    return n;
}

void sendSmtp(const ServiceConfig& config, const Mailer::Mail& mail, const QByteArray& message)
{
    static std::once_flag once;
    // curl_global_init runs once per process, on the first relay send, before any easy handle is
    // created.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl)
        throw EOperationError(500, QStringLiteral("The mail relay cannot be reached"));
    // upload must outlive curl_easy_perform, because readUpload reads it through the pointer set
    // as CURLOPT_READDATA.
    Upload upload{message, 0};
    const QByteArray url = config.smtpUrl.toUtf8();
    const QByteArray from = "<" + config.mailSender.toLatin1() + ">";
    const QByteArray to = "<" + mail.to.toLatin1() + ">";
    const QByteArray user = config.smtpUser.toUtf8();
    const QByteArray password = config.smtpPassword.toUtf8();
    // The envelope recipient is only mail.to; the header addresses written by compose play no part
    // in delivery.
    curl_slist* recipients = curl_slist_append(nullptr, to.constData());
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    // Stops libcurl from using signals for timeouts and name resolution, as a multithreaded
    // program requires.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (config.smtpStartTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    // Login is attempted only when a user name is configured; a password alone is not sent.
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    const CURLcode result = curl_easy_perform(curl);
    // The list and the handle are freed before the result is checked, so the throw below leaks
    // neither.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK)
        throw EOperationError(500, QStringLiteral("The mail relay refused the mail: %1")
                                       .arg(QString::fromLatin1(curl_easy_strerror(result))));
}

} // namespace

namespace Mailer {

QString htmlToPlain(const QString& html)
{
    static const QRegularExpression hidden(QStringLiteral("<(script|style|head|title)[^>]*>.*?</\\1\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression lineBreaks(QStringLiteral("<\\s*br[^>]*>"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blockEnds(QStringLiteral("<\\s*(/p|/div|/h[1-6]|/li|/tr|/ul|/ol)[^>]*>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\r\\n]+"));
    static const QRegularExpression emptyLines(QStringLiteral("\\n{3,}"));
    // In HTML every run of white space is one blank; only tags make lines.
    QString text = html;
    // Hidden elements go first, then every white-space run becomes one blank, so newlines in the
    // source never survive; only br tags and block ends add line breaks afterwards.
    text.replace(hidden, QString()).replace(blanks, QStringLiteral(" "));
    text.replace(lineBreaks, QStringLiteral("\n")).replace(blockEnds, QStringLiteral("\n\n"));
    text.replace(tags, QString());
    // &amp; is replaced last, so "&amp;lt;" becomes "&lt;" and is not turned into "<".
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    // No line starts or ends with a blank that only stood between two tags.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    text = lines.join(QLatin1Char('\n'));
    // Runs of three or more newlines collapse to two, leaving at most one empty line between
    // blocks.
    text.replace(emptyLines, QStringLiteral("\n\n"));
    return text.trimmed();
}

QByteArray compose(const ServiceConfig& config, const Mail& mail)
{
    // Base64 lines never contain '-', so no line of a part can be mistaken for "--" plus this
    // boundary.
    const QByteArray boundary = "plomo-" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    QByteArray m;
    m += "From: " + mailbox(QStringLiteral("Tarvix™"), config.mailSender) + "\r\n";
    m += "To: <" + mail.to.toLatin1() + ">\r\n";
    m += "Reply-To: " + mailbox(mail.replyToName, mail.replyTo) + "\r\n";
    m += "Subject: " + headerText(mail.subject) + "\r\n";
    // The Date header is taken from the clock here, not from a time passed in by the caller.
    m += "Date: " + QDateTime::currentDateTimeUtc().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    // Each Message-ID uses a new UUID and the domain of the sender address.
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::Id128).toLatin1() + "@" +
         domainOf(config.mailSender) + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += base64Lines(htmlToPlain(mail.html).toUtf8());
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += base64Lines(mail.html.toUtf8());
    // The trailing "--" after the boundary closes the multipart body.
    m += "--" + boundary + "--\r\n";
    return m;
}

QString outboxFolder(const ServiceConfig& config)
{
    return QDir(config.dataFolder).filePath(QStringLiteral("outbox"));
}

void send(const ServiceConfig& config, const Mail& mail)
{
    const QByteArray message = compose(config, mail);
    // A non-empty smtpUrl selects the relay; the outbox is used only when there is none.
    if (!config.smtpUrl.isEmpty()) {
        sendSmtp(config, mail, message);
        return;
    }
    const QString folder = outboxFolder(config);
    QDir().mkpath(folder);
    // The name is the UTC time to the millisecond plus the first 8 characters of a UUID, so mails
    // written in the same millisecond are told apart by the UUID part.
    const QString name =
        QStringLiteral("%1-%2.eml")
            .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmsszzz")),
                 QUuid::createUuid().toString(QUuid::Id128).left(8));
    QFile file(QDir(folder).filePath(name));
    // A failed open or a short write throws.
    if (!file.open(QIODevice::WriteOnly) || file.write(message) != message.size())
        throw EOperationError(500, QStringLiteral("The mail cannot be written to the outbox"));
}

} // namespace Mailer
