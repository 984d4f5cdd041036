#pragma once

#include "requests/OperationRegistry.h"

#include <QString>

// The service's outgoing mail: MIME with a plain-text and an HTML part, always from the service's
// own sender address. Through the SMTP relay of the configuration (libcurl, optional STARTTLS and
// login) or, with none, as an .eml file in the outbox folder under the data folder.
namespace Mailer {

struct Mail
{
    QString to;
    QString replyTo;     // the user on whose behalf the service writes
    QString replyToName; // his full name
    QString subject;
    QString html;
};

// The whole message as it travels (CRLF line ends).
QByteArray compose(const ServiceConfig& config, const Mail& mail);
// Throws EOperationError (500) when the relay refuses or the file cannot be written.
void send(const ServiceConfig& config, const Mail& mail);
// The outbox folder used when no relay is configured.
QString outboxFolder(const ServiceConfig& config);
// A readable plain-text version of an HTML body.
QString htmlToPlain(const QString& html);

} // namespace Mailer
