#include "update/UpdateCheck.h"

#include "lang/LanguageTable.h"
#include "lang/UserQuestions.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "update/TUpdater.h"
#include "update/UpdateLog.h"
#include "update/UpdaterFiles.h"
#include "util/Errors.h"

#include <QCoreApplication>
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
          if (QCoreApplication* app = QCoreApplication::instance())
              QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
      })
{
}

QString UpdateCheck::defaultUpdateUrl() const
{
    return m_data.session().BaseUrl + QStringLiteral("/operations/verifyupdate.dbsp");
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
    const bool started = m_launcher(program, UpdaterFiles::UpdaterArguments(session.ProductTitle, mode));
    if (!started)
        qCWarning(lcUpdate) << "the updater could not be started:" << program;
    return started;
}

void UpdateCheck::StartUpdater(const QString& mode)
{
    launchUpdater(mode);
    m_updaterStarted = true;
    m_quit();
}

void UpdateCheck::StartupUpdateCheck()
{
    UpdaterFiles::ReplaceUpdater(m_data.session().ProgramFolder);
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
