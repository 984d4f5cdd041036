#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Makes a self-signed certificate and its key with openssl: name.crt and name.key in folder, for
// commonName; with ipAltName, also valid for the address commonName names (as TLS clients check).
inline bool makeSelfSignedCertificate(const QString& folder, const QString& name, const QString& commonName,
                                      bool ipAltName)
{
    QStringList arguments{QStringLiteral("req"),
                          QStringLiteral("-x509"),
                          QStringLiteral("-newkey"),
                          QStringLiteral("ec"),
                          QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"),
                          QStringLiteral("-nodes"),
                          QStringLiteral("-days"),
                          QStringLiteral("2"),
                          QStringLiteral("-subj"),
                          QStringLiteral("/CN=") + commonName};
    if (ipAltName)
        arguments << QStringLiteral("-addext") << QStringLiteral("subjectAltName=IP:") + commonName;
    arguments << QStringLiteral("-keyout") << name + QStringLiteral(".key") << QStringLiteral("-out")
              << name + QStringLiteral(".crt");
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.start(QStringLiteral("openssl"), arguments);
    return openssl.waitForFinished(60000) && openssl.exitCode() == 0;
}
