// Program entry of the desktop client: reads the command line, hands a second start over to the
// running client, shows the splash, creates the data module, the main window and its session, and
// runs the event loop. The start-up sequence itself is SessionController's.
#include "app/CommandLineExport.h"
#include "app/SessionController.h"
#include "app/SingleInstance.h"
#include "app/StartOptions.h"
#include "app/TerminationSignals.h"
#include "app/windows/MainWindowSession.h"
#include "app/windows/fSplash.h"
#include "diagnostics/CrashHandler.h"
#include "diagnostics/WebEngineSandbox.h"
#include "diagnostics/uExceptionsManager.h"
#include "diagnostics/windows/DialogErrorPresenter.h"
#include "diagnostics/windows/PlomoApplication.h"
#include "lang/LanguageTable.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/AppInfo.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "ui/windows/DialogUserQuestions.h"
#include "ui/windows/MessageDlg.h"
#include "update/UpdateCheck.h"
#include "util/Errors.h"
#include "util/PrivateFiles.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTextStream>
#include <QTimer>
#include <memory>
#include <unistd.h>

namespace {

int printUsage()
{
    QTextStream(stdout)
        << "Usage: plomo [/AL] [/sendto: <file>] [--new-task] [--service <url>] [--version] [--help]\n"
           "  /AL              start minimised to the tray, sign in with the remembered login\n"
           "                   (\"Log this user on automatically\") and synchronise\n"
           "  /sendto: <file>  open a new task with the file attached\n"
           "                   (handed to the running instance when there is one)\n"
           "  --new-task       open the new-task composer, in the running instance when there is\n"
           "                   one, else after signing in (for a desktop shortcut)\n"
           "  --service <url>  the service to sign in to, for example http://server:8417;\n"
           "                   kept as the user's service address once signed in\n"
           "  --export-ics FILE  write the last signed-in user's tasks as iCalendar to-dos, no windows\n"
           "  --export-csv FILE  write them as comma-separated values (UTF-8), no windows\n"
           "Environment:\n"
           "  PLOMO_SERVICE_URL  the service's address when --service is not given\n"
           "  PLOMO_DATA_DIR     folder of the local database (default: the user's data folder)\n";
    return 0;
}

// PLOMO_DATA_DIR when set, otherwise the user's data folder for this program.
QString dataFolder()
{
    const QString configured = qEnvironmentVariable("PLOMO_DATA_DIR");
    return configured.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                : configured;
}

void showSplash()
{
    // The splash is decoration: nothing that goes wrong with it may stop the start.
    try {
        TfrmSplash splash(nullptr);
        splash.exec();
    } catch (const std::exception&) {
    }
}

} // namespace

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--version")) {
            QTextStream(stdout) << "plomo " << AppInfo::appVersion() << '\n';
            return 0;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return printUsage();
    }

    // Settings, the mirror, crash reports and caches hold the user's tasks and secrets: whatever
    // this run creates is readable by this computer account only.
    PrivateFiles::restrictNewFiles();

    // An export runs without windows and without handing over to a running instance.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const ExportRequest request = ExportRequest::parse(arguments); request.wanted()) {
        QCoreApplication core(argc, argv);
        core.setApplicationName(QStringLiteral("plomo"));
        return RunExportRequest(request, dataFolder());
    }

    // Before the application exists: the web engine reads its sandbox setting when it starts.
    DisableWebEngineSandboxForRoot(geteuid());
    // Qt WebEngine (the service's web pages) shares the OpenGL contexts of the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    PlomoApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("plomo"));
    app.setApplicationVersion(AppInfo::appVersion());
    // A closed window waits in the tray where the desktop has one; actExit, the close box without
    // a tray and the end of the desktop session end the run.
    app.setQuitOnLastWindowClosed(false);
    const StartOptions options = StartOptions::parse(app.arguments(), StartOptions::environmentServiceUrl());
    if (!options.serviceUrlError.isEmpty()) {
        QTextStream(stderr) << "plomo: " << options.serviceUrlError << '\n';
        return 2;
    }

    // Before the instance answers second starts: from then on a signal must end the run cleanly.
    TerminationSignals termination;
    SingleInstance instance;
    if (!instance.tryBecomePrimary()) {
        // A file goes with a composer of its own; "--new-task" alone asks for an empty one.
        if (options.newTask && options.sendToPath.isEmpty())
            instance.requestNewTask();
        else
            instance.forwardToPrimary(options.sendToPath);
        return 0;
    }

    LanguageTable language;
    DialogErrorPresenter errorPresenter;
    TExceptionManager exceptionManager(errorPresenter);
    app.setErrorHandler(
        [&exceptionManager](std::exception_ptr error) { exceptionManager.HandleApplicationError(error); });
    const QString crashFolder = CrashHandler::DefaultCrashFolder();
    CrashHandler::Install(crashFolder, AppInfo::appVersion());
    if (!options.autoLogon)
        showSplash();
    QCoreApplication::processEvents();

    const QString folder = dataFolder();
    std::unique_ptr<TdtmAppData> data;
    try {
        QDir().mkpath(folder);
        data = std::make_unique<TdtmAppData>(folder);
    } catch (const EPlomoError& e) {
        QTextStream(stderr) << "plomo: the local database in " << folder
                            << " cannot be opened: " << e.message() << '\n';
        ShowMessageDlg(MessageKind::Error, AppInfo::productTitle(), QString(), e.message());
        return 1;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "plomo: the local database in " << folder << " cannot be opened: " << e.what()
                            << '\n';
        ShowMessageDlg(MessageKind::Error, AppInfo::productTitle(), QString(),
                       QString::fromLocal8Bit(e.what()));
        return 1;
    }

    if (!options.serviceUrl.isEmpty()) {
        data->session().BaseUrl = options.serviceUrl;
        data->signIn().setServiceUrl(options.serviceUrl);
    }
    exceptionManager.setDataModule(data.get());
    exceptionManager.RecordCrashReports(crashFolder);
    QObject::connect(&data->session(), &Session::signedInChanged, data.get(),
                     [&data] { CrashHandler::SetOwnerId(data->session().UserId()); });

    DialogUserQuestions questions;
    UpdateCheck updateCheck(*data, questions);
    updateCheck.setStartedByUpdater(options.startedByUpdater);
    TfrmPlomoMainWindow window(*data);
    MainWindowSession session(*data, window, questions, options);
    SessionController& controller = session.controller();
    session.installUpdateCheck(updateCheck);
    session.installExceptionManager(exceptionManager);
    session.installStartOffers();
    session.listenTo(instance);
    // SIGTERM and SIGINT end the run as "Close Application" does: the waiting change is sent
    // when the service is reachable, the settings are saved and the user is signed out.
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &controller,
                     &SessionController::Exit);
    if (termination.wasRequested())
        QTimer::singleShot(0, &controller, &SessionController::Exit);

    if (options.autoLogon) {
        // At log-on the window waits in the tray; without a tray on the desktop, minimised.
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            window.showMinimized();
        // From the event loop, so that a failing first synchronisation is reported like any other
        // error and the program goes on off line.
        QTimer::singleShot(0, &controller, &SessionController::Start);
    } else {
        window.show();
        // The first activation starts the session; a desktop that does not activate new windows
        // gets the same start from here.
        QTimer::singleShot(0, &controller, &SessionController::Activated);
    }
    const int exitCode = app.exec();
    exceptionManager.setDataModule(nullptr);
    return exitCode;
}
