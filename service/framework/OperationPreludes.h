#pragma once

#include "framework/OperationRegistry.h"

#include <QString>

// Work that one operation group must do before another group's operation answers, inside that
// operation's transaction (the recurrence generator runs before "getlastchange", so the stamp it
// answers already covers the tasks just created). Registered by a file-scope object:
//
//     const OperationPrelude generateFirst("getlastchange", &generateForCaller);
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
