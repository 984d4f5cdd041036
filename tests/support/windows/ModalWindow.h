#pragma once

#include "support/TestGuard.h"
#include "support/TestWaits.h"

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <source_location>

// Acts on the next modal window of type W once its event loop shows it, as a user would: the
// test sets this up, then takes the step that opens the window. `work` runs guarded (an exception
// fails the test, see TestGuard.h); a window it leaves open is closed, so a failed check never
// leaves the test waiting. When no such window shows within `timeoutMs`, the test fails.
template <typename W>
void whenModal(std::function<void(W*)> work, int timeoutMs = TestWaits::ServiceMs,
               const std::source_location& where = std::source_location::current())
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    const QByteArray test = QTest::currentTestFunction() ? QTest::currentTestFunction() : "";
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, test, where, work = std::move(work)] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        const bool shown = window && window->isVisible();
        if (!shown && !deadline.hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (!shown) {
            // A test that has already ended left this behind; only its own test fails.
            const char* running = QTest::currentTestFunction();
            if (running && test == running)
                TestGuard::failWith("the expected modal window did not show", where);
            return;
        }
        const QPointer<W> open(window);
        TestGuard::run([&] { work(window); }, where);
        if (!open || !window->isVisible())
            return;
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->done(QDialog::Rejected);
        else
            window->close();
    });
    poll->start();
}
