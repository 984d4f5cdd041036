#pragma once

#include "requests/OperationRegistry.h"

#include <QString>

// Work that one operation group must do before another group's operation answers, inside that
// operation's transaction. Keep preludes off the read operations that clients poll: a prelude
// that writes makes every poll queue for the write lock. Registered by a file-scope object:
//
//     const OperationPrelude checkFirst("getthings", &checkThings);
using OperationPreludeHandler = void (*)(OperationContext&);

class OperationPrelude
{
public:
    OperationPrelude(const char* operation, OperationPreludeHandler handler);
};

namespace OperationPreludes {
// Runs the preludes registered for the operation (name compared without letter case).
void run(const QString& operation, OperationContext& ctx);
} // namespace OperationPreludes
