#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of this run. At most two arguments count: "/AL" (start at log-on)
// or "/sendto:" followed by the path of one file.
struct StartOptions
{
    QString firstArgument;
    // The first argument is "/AL" exactly: no splash, minimised, sign in and synchronise at once.
    bool autoLogon = false;
    // The sign-in dialog upper-cases the argument before it compares, so "/al" counts there.
    bool autoLogonForSignIn = false;
    // The file of "/sendto:"; empty when the run was not started from the send-to menu.
    QString sendToPath;

    // `arguments` includes the program name, as QCoreApplication::arguments() does.
    static StartOptions parse(const QStringList& arguments);
};
