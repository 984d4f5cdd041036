#include "diagnostics/windows/PlomoApplication.h"

#include "diagnostics/DiagnosticsLog.h"

PlomoApplication::PlomoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool PlomoApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // An error raised while the handler shows the previous one is only logged, so a failing
        // dialog cannot recurse without end.
        if (!m_errorHandler || m_handling) {
            qCCritical(lcDiagnostics) << "unhandled error while handling another one";
            return false;
        }
        m_handling = true;
        try {
            m_errorHandler(std::current_exception());
        } catch (...) {
            qCCritical(lcDiagnostics) << "the error handler itself failed";
        }
        m_handling = false;
        return false;
    }
}
