#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The client's application object: an exception that escapes an event handler or a slot ends in
// the installed handler (the exception manager) instead of ending the program.
class PlomoApplication : public QApplication
{
    Q_OBJECT

public:
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    PlomoApplication(int& argc, char** argv);

    void setErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorHandler m_errorHandler;
    bool m_handling = false;
};
