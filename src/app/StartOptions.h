#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of this run. At most two positional arguments count: "/AL" (start at
// log-on) or "/sendto:" followed by the path of one file. "--service URL" (anywhere on the line,
// or the environment's PLOMO_SERVICE_URL) points the run at another service; "--new-task" (anywhere)
// opens the new-task composer, in the running client when there is one.
struct StartOptions
{
    QString firstArgument;
    // The first argument is "/AL" exactly: no splash, minimised, sign in and synchronise at once.
    bool autoLogon = false;
    // The sign-in dialog upper-cases the argument before it compares, so "/al" counts there.
    bool autoLogonForSignIn = false;
    // "/Promo": the Updater started this run (after an update, or after one that did not happen),
    // so the start asks no update question.
    bool startedByUpdater = false;
    // The file of "/sendto:"; empty when the run was not started from the send-to menu.
    QString sendToPath;
    // "--new-task": a composer once somebody is signed in (a desktop shortcut's "New Task").
    bool newTask = false;
    // The service's base URL chosen for this run, without a trailing "/"; empty for the stored
    // or built-in one.
    QString serviceUrl;
    // Why the chosen service URL cannot be used; empty when it can (or none was chosen).
    QString serviceUrlError;

    // `arguments` includes the program name, as QCoreApplication::arguments() does; the option
    // wins over the environment's serviceFromEnvironment.
    static StartOptions parse(const QStringList& arguments,
                              const QString& serviceFromEnvironment = QString());
    // The service URL of the environment variable PLOMO_SERVICE_URL.
    static QString environmentServiceUrl();
};
