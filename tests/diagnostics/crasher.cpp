// Dies on purpose: crasher <crash folder> <owner id> <segv|abort|fpe>.
#include "diagnostics/CrashHandler.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdlib>

namespace {

// Volatile so the compiler must read it at run time and cannot fold the null address built from
// it, which keeps the faulting write below.
volatile int g_zero = 0;

[[gnu::noinline]] void crashDeepInside(const QByteArray& how)
{
    if (how == "segv") {
        volatile int* nowhere = reinterpret_cast<volatile int*>(static_cast<quintptr>(g_zero));
        *nowhere = 1;
    } else if (how == "fpe") {
        raise(SIGFPE);
    }
    // Reached for "abort", for any word other than "segv" or "fpe", and whenever raise(SIGFPE)
    // returns, so the process always dies by a signal.
    std::abort();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    if (!CrashHandler::Install(QString::fromLocal8Bit(argv[1]), QStringLiteral("9.8.7.6")))
        return 3;
    // atoi gives 0 for text that is not a number, the same as the "nobody signed in" row.
    CrashHandler::SetOwnerId(atoi(argv[2]));
    crashDeepInside(QByteArray(argv[3]));
    return 0;
}
