#pragma once

#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// Asks the service to end the session of `token` (the "logout" operation at `url`), waiting at
// most `timeoutMs`; true when the service answered with success. A log-out or an exit must not
// hang on a slow service, so nothing is retried and nothing raises.
bool EndServiceSession(QNetworkAccessManager& network, const QUrl& url, const QString& token, int timeoutMs);
