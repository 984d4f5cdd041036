#pragma once

#include <QString>
#include <exception>

class ErrorPresenter;
class TdtmAppData;

// The application's handler of last resort: shows each error class in its own way and records
// errors, with a description of the computer, in APPEXCEPTIONS for the next synchronisation.
//
//   EServerCommError        short warning notice with its message     not recorded
//   EDBSPServerException    error box stERRMSG007                      recorded after the box
//   EBusinessRuleException  error box with its message                 not recorded
//   anything else           error box with its message                 recorded before the box
//
// A fatal signal never reaches it: the crash handler writes a report that RecordCrashReports
// stores at the next start. Without a data module nothing is recorded.
class TExceptionManager
{
public:
    explicit TExceptionManager(ErrorPresenter& presenter);

    // Given once the data module exists; nullptr again before it is destroyed. From then on the
    // crash handler's reports name the user signed in at the time.
    void setDataModule(TdtmAppData* data);

    void HandleApplicationError(std::exception_ptr error);
    void HandleApplicationError(const std::exception& error);

    // One row for the signed-in user (0 when nobody is signed in); nothing is shown. Errors of the
    // database reach the caller.
    void RecordError(const QString& className, const QString& message);
    void RecordError(const std::exception& error);
    // A row whose machine text is "AppVersion: <version>", a line break and the report.
    void RecordCrashReport(int ownerId, const QString& className, const QString& message,
                           const QString& report);
    // Stores every crash report of the folder (under the user signed in when it crashed) and
    // removes each stored one; the number stored.
    int RecordCrashReports(const QString& crashFolder);

    // The error's class as the program names it ("EServerCommError", "std::bad_alloc").
    static QString ClassNameOf(const std::exception& error);

private:
    QString productTitle() const;
    QString machineInfo() const;

    ErrorPresenter& m_presenter;
    TdtmAppData* m_data = nullptr;
};
