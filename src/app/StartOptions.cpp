#include "app/StartOptions.h"

#include "app/SingleInstance.h"

StartOptions StartOptions::parse(const QStringList& arguments)
{
    StartOptions options;
    options.firstArgument = arguments.value(1);
    options.autoLogon = options.firstArgument == QLatin1String("/AL");
    options.autoLogonForSignIn = options.firstArgument.toUpper() == QLatin1String("/AL");
    options.sendToPath = SingleInstance::sendToPath(arguments);
    return options;
}
