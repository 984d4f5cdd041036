/*
 * Turns the command line, plus an optional service address from the environment, into
 * StartOptions. parse first takes out the options that may appear anywhere after the program name.
 * The program name and the other arguments stay, in their order, as the positional list. parse
 * then checks the chosen service address with checkedServiceUrl and reads the start flags from the
 * first positional entry after the program name.
 */
#include "app/StartOptions.h"

#include "app/SingleInstance.h"

#include <QUrl>

namespace {

const QString ServiceOption = QStringLiteral("--service");
const QString NewTaskOption = QStringLiteral("--new-task");

// An absolute http or https URL with a host; the stored form has no trailing "/", because the
// request layer appends "/operations/...".
QString checkedServiceUrl(const QString& text, QString& error)
{
    // The text is trimmed and parsed strictly; a missing host, a query, a fragment or any scheme
    // other than http or https (compared in lower case) is refused.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https") ||
        url.hasQuery() || url.hasFragment()) {
        error = QStringLiteral("not an http or https address: \"%1\"").arg(text);
        return {};
    }
    QString normal = url.toString(QUrl::NormalizePathSegments);
    while (normal.endsWith(QLatin1Char('/')))
        normal.chop(1);
    return normal;
}

} // namespace

StartOptions StartOptions::parse(const QStringList& arguments, const QString& serviceFromEnvironment)
{
    StartOptions options;
    // The service option is taken out first, so that "/AL" and "/sendto:" keep their places.
    QStringList positional;
    QString service = serviceFromEnvironment;
    bool serviceMissing = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // Index 0 is the program name and is never read as an option. A later --service replaces
        // an earlier one and the environment's value. As the last argument it has no value, so it
        // is reported as an error.
        if (i > 0 && arg == ServiceOption) {
            if (i + 1 < arguments.size())
                service = arguments.at(++i);
            else
                serviceMissing = true;
        } else if (i > 0 && arg.startsWith(ServiceOption + QLatin1Char('='))) {
            // "--service=" with nothing after it leaves service empty. That hides the
            // environment's value and selects no URL, without an error.
            service = arg.mid(ServiceOption.size() + 1);
        } else if (i > 0 && arg == NewTaskOption) {
            options.newTask = true;
        } else {
            positional.append(arg);
        }
    }
    if (serviceMissing)
        options.serviceUrlError = QStringLiteral("--service needs the service's address");
    else if (!service.trimmed().isEmpty())
        options.serviceUrl = checkedServiceUrl(service, options.serviceUrlError);

    // value(1) gives an empty string when nothing follows the program name, so every flag below
    // stays false and sendToPath is handed only the program name.
    options.firstArgument = positional.value(1);
    options.autoLogon = options.firstArgument == QLatin1String("/AL");
    options.autoLogonForSignIn = options.firstArgument.toUpper() == QLatin1String("/AL");
    options.sendToPath = SingleInstance::sendToPath(positional);
    options.startedByUpdater = options.firstArgument == QLatin1String("/Promo");
    return options;
}

QString StartOptions::environmentServiceUrl()
{
    return qEnvironmentVariable("PLOMO_SERVICE_URL");
}
