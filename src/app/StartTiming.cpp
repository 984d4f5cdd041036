/*
 * Writes a named start milestone with the monotonic clock's time to standard error, but only when
 * PLOMO_TIMING is set.
 */
#include "app/StartTiming.h"

#include <QByteArray>
#include <QtGlobal>
#include <chrono>
#include <cstdio>

namespace StartTiming {

void Mark(const char* name)
{
    // This is read once, at the first call; changing PLOMO_TIMING later in the run has no effect.
    static const bool wanted = !qEnvironmentVariableIsEmpty("PLOMO_TIMING");
    if (!wanted)
        return;
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    const double ms = std::chrono::duration<double, std::milli>(since).count();
    std::fprintf(stderr, "plomo-timing %s %.1f\n", name, ms);
    std::fflush(stderr);
}

} // namespace StartTiming
