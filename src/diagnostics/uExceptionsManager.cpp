/*
 * Handles errors that reach the program's top: the presenter closes any wait popup and shows a
 * notice or an error box chosen by the exception's class, and errors that are recorded become rows
 * through StoredErrors. Rows carry the machine description plus the application version and are
 * written only once setDataModule has given a data module. At start, RecordCrashReports moves the
 * crash handler's report files into the same table under the owner id each report carries.
 * setDataModule also keeps the crash handler's owner id in step with sign-in.
 */
#include "diagnostics/uExceptionsManager.h"

#include "diagnostics/CrashHandler.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/ErrorPresenter.h"
#include "diagnostics/StoredErrors.h"
#include "lang/LanguageTable.h"
#include "net/EDBSPServerException.h"
#include "net/EServerCommError.h"
#include "session/AppInfo.h"
#include "session/dmData.h"
#include "util/LibStringUtils.h"

#include <QFile>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

QString sharedText(QStringView key)
{
    // Shared texts come from the dtmAppData section.
    return LanguageTable::text(u"dtmAppData", key);
}

// The service's answer travels with the report, without its markup, below a rule line.
QString serverReport(const EDBSPServerException& error)
{
    // HtmlToText drops the markup. An answer that is empty after trimming leaves just the message.
    const QString answer = HtmlToText(error.detail()).trimmed();
    if (answer.isEmpty())
        return error.message();
    return error.message() + QStringLiteral("\n-------------\n") + answer;
}

} // namespace

TExceptionManager::TExceptionManager(ErrorPresenter& presenter) : m_presenter(presenter) {}

void TExceptionManager::setDataModule(TdtmAppData* data)
{
    m_data = data;
    if (!data)
        return;
    // Sets the id at once for whoever is already signed in.
    CrashHandler::SetOwnerId(data->session().UserId());
    // The connection has data as its context, so it ends when the data module is destroyed. Until
    // then, each sign-in change updates the id the next crash report will carry.
    QObject::connect(&data->session(), &Session::signedInChanged, data,
                     [data] { CrashHandler::SetOwnerId(data->session().UserId()); });
}

QString TExceptionManager::ClassNameOf(const std::exception& error)
{
    const char* mangled = typeid(error).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter, and status 0 marks
    // success. For example, "St9bad_alloc" becomes "std::bad_alloc".
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // When demangling fails, the mangled name is returned unchanged.
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

QString TExceptionManager::productTitle() const
{
    // Before a data module exists, the title and the version come from AppInfo.
    return m_data ? m_data->session().ProductTitle : AppInfo::productTitle();
}

QString TExceptionManager::machineInfo() const
{
    const QString version = m_data ? m_data->session().AppVersion : AppInfo::appVersion();
    // The version is added as one more "AppVersion=" line below the machine description.
    return StoredErrors::MachineDescription() + QStringLiteral("\nAppVersion=") + version;
}

void TExceptionManager::RecordError(const QString& className, const QString& message)
{
    // Errors that come before setDataModule are only logged.
    if (!m_data) {
        qCWarning(lcDiagnostics) << "not recorded, no data module yet:" << className << message;
        return;
    }
    StoredErrors::RecordReport(m_data->queries(), m_data->session().UserId(), className, message,
                               machineInfo());
}

void TExceptionManager::RecordError(const std::exception& error)
{
    // The program's own errors give their message; other exceptions give what() decoded from the
    // local 8-bit encoding.
    const auto* own = dynamic_cast<const EPlomoError*>(&error);
    RecordError(ClassNameOf(error), own ? own->message() : QString::fromLocal8Bit(error.what()));
}

void TExceptionManager::RecordCrashReport(int ownerId, const QString& className, const QString& message,
                                          const QString& report)
{
    if (!m_data)
        return;
    // Here the version line comes first, as "AppVersion: ", and the crash report takes the place
    // of the machine description.
    const QString machine =
        QStringLiteral("AppVersion: ") + m_data->session().AppVersion + QLatin1Char('\n') + report;
    StoredErrors::RecordReport(m_data->queries(), ownerId, className, message, machine);
}

int TExceptionManager::RecordCrashReports(const QString& crashFolder)
{
    // Without a data module the files are left in the folder and nothing is counted.
    if (!m_data)
        return 0;
    int stored = 0;
    for (const CrashHandler::Report& report : CrashHandler::PendingReports(crashFolder)) {
        // The signal name serves as the class name. For example, a report for SIGSEGV, number 11,
        // gets the message "The program ended on signal 11 (SIGSEGV)".
        RecordCrashReport(report.ownerId, report.signalName,
                          QStringLiteral("The program ended on signal %1 (%2)")
                              .arg(report.signalNumber)
                              .arg(report.signalName),
                          report.text);
        ++stored;
        // A file is removed only after its row has been stored; when removal fails, this is only
        // logged.
        if (!QFile::remove(report.fileName))
            qCWarning(lcDiagnostics) << "crash report stored but not removed:" << report.fileName;
    }
    return stored;
}

void TExceptionManager::HandleApplicationError(std::exception_ptr error)
{
    try {
        // Rethrowing restores the typed exception, so that a std::exception goes on to the other
        // overload.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        HandleApplicationError(e);
    } catch (...) {
        // Any other thrown type closes the popup, is recorded under "unknown" and then shown in
        // the error box.
        m_presenter.CloseWaitPopup();
        const QString message = QStringLiteral("An error of an unknown kind reached the program.");
        RecordError(QStringLiteral("unknown"), message);
        m_presenter.ShowErrorBox(productTitle(), sharedText(u"stERROR"), message);
    }
}

void TExceptionManager::HandleApplicationError(const std::exception& error)
{
    m_presenter.CloseWaitPopup();
    const QString title = productTitle();
    const QString subtitle = sharedText(u"stERROR");
    if (const auto* lost = dynamic_cast<const EServerCommError*>(&error)) {
        // A lost connection is only shown as a short notice, never recorded.
        m_presenter.ShowShortNotice(title, subtitle, lost->message());
    } else if (const auto* server = dynamic_cast<const EDBSPServerException*>(&error)) {
        // The user sees the general stERRMSG007 text, while the row keeps the message and the
        // service's answer.
        m_presenter.ShowErrorBox(title, subtitle, sharedText(u"stERRMSG007"));
        RecordError(ClassNameOf(error), serverReport(*server));
    } else if (const auto* rule = dynamic_cast<const EBusinessRuleException*>(&error)) {
        // A business rule is shown with its own message and not recorded.
        m_presenter.ShowErrorBox(title, subtitle, rule->message());
    } else {
        const auto* own = dynamic_cast<const EPlomoError*>(&error);
        const QString message = own ? own->message() : QString::fromLocal8Bit(error.what());
        RecordError(ClassNameOf(error), message);
        m_presenter.ShowErrorBox(title, subtitle, message);
    }
}
