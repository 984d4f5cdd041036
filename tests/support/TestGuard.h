#pragma once

#include <QString>
#include <QTest>
#include <exception>
#include <source_location>
#include <utility>

// Work that a test hands to the event loop (a timer, a connected slot, what a helper does on a
// modal window) runs outside the test function: an exception leaving it through Qt's event loop
// would end the whole test program. Run such work through here, and an exception (a request that
// timed out on a loaded machine, EServerCommError, EPlomoError, ...) fails the running test alone.
namespace TestGuard {

inline void failWith(const char* what, const std::source_location& where)
{
    const QString message =
        QStringLiteral("An exception left work run from the event loop: %1").arg(QString::fromUtf8(what));
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
}

// Runs work now; an exception fails the running test.
template <typename Work>
void run(Work&& work, const std::source_location& where = std::source_location::current())
{
    try {
        std::forward<Work>(work)();
    } catch (const std::exception& e) { // EPlomoError and its kin carry the message as UTF-8
        failWith(e.what(), where);
    } catch (...) {
        failWith("an exception of an unknown type", where);
    }
}

// Work to hand to connect() (a slot without arguments: a timer's timeout, a button's click)
// or QTimer::singleShot, run through run().
template <typename Work>
auto guarded(Work work, const std::source_location& where = std::source_location::current())
{
    return [work = std::move(work), where]() mutable { run(work, where); };
}

} // namespace TestGuard
