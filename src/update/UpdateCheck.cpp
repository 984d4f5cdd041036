#include "update/UpdateCheck.h"

#include "lang/LanguageTable.h"
#include "lang/UserQuestions.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "update/TUpdater.h"
#include "update/UpdateLog.h"
#include "update/UpdaterFiles.h"
#include "util/Errors.h"
#include "util/SystemInstall.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QProcess>

namespace {

QString text(QStringView key)
{
    return LanguageTable::text(u"uUpdateCheck", key);
}

} // namespace

UpdateCheck::UpdateCheck(TdtmAppData& data, UserQuestions& questions)
    : m_data(data), m_questions(questions),
      m_launcher([](const QString& program, const QStringList& arguments) {
          return QProcess::startDetached(program, arguments);
      }),
      m_quit([] {
          // exit(), not quit(): quit() first asks every window to close, and the main window
          // refuses where a tray takes it; the client then ran on hidden, without a session.
          if (QCoreApplication* app = QCoreApplication::instance())
              QMetaObject::invokeMethod(
                  app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
      })
{
}

QString UpdateCheck::serviceAddress() const
{
    const Session& session = m_data.session();
    QString address = session.BaseUrl;
    if (!session.IsSignedIn()) {
        // Before the sign-in: the service the remembered user (or this run's --service) signs in to.
        QString email, password;
        m_data.settings().GetDefaultLoginInfo(email, password);
        password.fill(QLatin1Char(' '));
        if (const QString remembered = m_data.signIn().ServiceAddressFor(email); !remembered.isEmpty())
            address = remembered;
    }
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

QString UpdateCheck::defaultUpdateUrl() const
{
    return serviceAddress() + QStringLiteral("/operations/verifyupdate.dbsp");
}

bool UpdateCheck::isSystemInstall() const
{
    return SystemInstall::isSystemInstall(m_data.session().ProgramFolder);
}

void UpdateCheck::tellSystemInstall()
{
    const Session& session = m_data.session();
    m_questions.ShowMessageDlg(MessageKind::Information, session.ProductTitle, text(u"stNEWUPDATES"),
                               text(u"stSYSTEMINSTALL").arg(session.ProductTitle.trimmed()));
}

bool UpdateCheck::CheckForUpdate()
{
    TUpdater updater(m_data.settings().store(), m_data.proxy(), defaultUpdateUrl());
    const QString answer = updater.Check();
    if (answer.startsWith(QLatin1Char(',')))
        return false;
    if (!answer.startsWith(QLatin1Char('0')))
        return true;
    Session& session = m_data.session();
    const MessageResult choice =
        m_questions.ShowMessageDlg(MessageKind::Confirmation, session.ProductTitle, text(u"stNEWUPDATES"),
                                   text(u"stNEWUPDATECHOOSE").arg(session.ProductTitle));
    session.UpdateDeclined = choice != MessageResult::Ok;
    return !session.UpdateDeclined;
}

bool UpdateCheck::launchUpdater(const QString& mode)
{
    const Session& session = m_data.session();
    const QString program = UpdaterFiles::actualUpdaterPath(session.ProgramFolder);
    const bool started =
        m_launcher(program, UpdaterFiles::UpdaterArguments(serviceAddress(), session.ProductTitle, mode));
    if (!started)
        qCWarning(lcUpdate) << "the updater could not be started:" << program;
    return started;
}

bool UpdateCheck::StartUpdater(const QString& mode)
{
    // One Updater per run: a second request (a repeated question, the menu) changes nothing.
    if (m_updaterStarted)
        return true;
    if (isSystemInstall()) {
        tellSystemInstall();
        return false;
    }
    if (!launchUpdater(mode)) {
        // Ending now would leave the user with nothing running.
        const Session& session = m_data.session();
        m_questions.ShowMessageDlg(
            MessageKind::Error, session.ProductTitle, text(u"stNEWUPDATES"),
            text(u"stUPDATERNOTSTARTED")
                .arg(QDir::toNativeSeparators(UpdaterFiles::actualUpdaterPath(session.ProgramFolder))));
        return false;
    }
    m_updaterStarted = true;
    m_quit();
    return true;
}

void UpdateCheck::StartupUpdateCheck()
{
    // The package manager updates a system install: no question, and no file of it is touched.
    if (m_updaterStarted || isSystemInstall())
        return;
    UpdaterFiles::ReplaceUpdater(m_data.session().ProgramFolder);
    if (m_startedByUpdater)
        return;
    const QString status = m_data.settings().GetUpdaterStatus();
    bool isNumber = false;
    const int mode = status.trimmed().toInt(&isNumber);
    if (!isNumber)
        throw EPlomoError(QStringLiteral("'%1' is not a valid integer value").arg(status));
    const auto closePopup = [this] {
        if (m_closeWaitPopup)
            m_closeWaitPopup();
    };
    switch (mode) {
    case 0:
        closePopup();
        if (m_askUpdateMode)
            m_askUpdateMode();
        // Whatever was chosen, this first check asks before downloading.
        if (CheckForUpdate())
            StartUpdater(QString::fromLatin1(ModeNotify));
        break;
    case 1:
        if (CheckForUpdate())
            StartUpdater(QString::fromLatin1(ModeDownload));
        break;
    case 2:
        closePopup();
        if (CheckForUpdate())
            StartUpdater(QString::fromLatin1(ModeNotify));
        break;
    default:
        break;
    }
}

void UpdateCheck::MandatoryUpdate()
{
    if (m_updaterStarted)
        return;
    if (isSystemInstall()) {
        // Said once; the synchronisation then goes on with this build until the package manager
        // brings the new one.
        m_data.session().UpdateDeclined = true;
        tellSystemInstall();
        return;
    }
    TRegistryInfo& settings = m_data.settings();
    if (settings.user().confirmWhatsNew) {
        // The what's-new offer comes back once the new build runs.
        settings.user().confirmWhatsNew = false;
        settings.SaveUserSettings();
    }
    const Session& session = m_data.session();
    m_questions.ShowMessageDlg(MessageKind::Error, session.ProductTitle, text(u"stNEWUPDATES"),
                               text(u"stWRONGCRCGOUPDATE").arg(session.ProductTitle));
    StartUpdater(QString::fromLatin1(ModeDownload));
}
