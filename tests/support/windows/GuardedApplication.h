#pragma once

#include "support/TestGuard.h"

#include <QApplication>
#include <QTest>

// The application of a test of windows. Program code that a window runs from the event loop (a
// reply's slot, a window's timer) may throw, as a request that times out on a loaded machine
// throws EServerCommError; the program's own application class reports such an exception, and
// here it fails the running test instead of ending the whole test program.
class GuardedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        bool handled = false;
        TestGuard::run([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

// QTEST_MAIN of a test of windows, with the application above.
#define PLOMO_WINDOWS_TEST_MAIN(TestObject)                                                                  \
    QTEST_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(GuardedApplication) QTEST_DISABLE_KEYPAD_NAVIGATION)
