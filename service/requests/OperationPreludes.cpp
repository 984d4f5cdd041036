/*
 * Keeps one process-wide table from lowercased operation name to handlers, filled while file-scope
 * OperationPrelude objects are built. run calls each handler registered under that name.
 */
#include "requests/OperationPreludes.h"

#include <QMultiHash>

namespace {

QMultiHash<QString, OperationPreludeHandler>& preludes()
{
    // A function-local static exists before any registration from another file uses it.
    static QMultiHash<QString, OperationPreludeHandler> all;
    return all;
}

} // namespace

OperationPrelude::OperationPrelude(const char* operation, OperationPreludeHandler handler)
{
    preludes().insert(QString::fromLatin1(operation).toLower(), handler);
}

namespace OperationPreludes {

void run(const QString& operation, OperationContext& ctx)
{
    const QList<OperationPreludeHandler> handlers = preludes().values(operation.toLower());
    for (OperationPreludeHandler handler : handlers)
        handler(ctx);
}

} // namespace OperationPreludes
