/*
 * Keeps one process-wide table of operation specs, filled by OperationGroup objects at start-up
 * and searched by name.
 */
#include "framework/OperationRegistry.h"

#include <QHash>

namespace {

QHash<QString, OperationSpec>& table()
{
    static QHash<QString, OperationSpec> operations;
    return operations;
}

} // namespace

OperationGroup::OperationGroup(std::initializer_list<OperationSpec> operations)
{
    // Names are stored lowercased so that find() ignores letter case; a later spec with the same
    // name replaces the earlier one.
    for (const OperationSpec& spec : operations)
        table().insert(QString::fromLatin1(spec.name).toLower(), spec);
}

namespace OperationRegistry {

const OperationSpec* find(const QString& name)
{
    const auto it = table().constFind(name.toLower());
    return it == table().constEnd() ? nullptr : &it.value();
}

} // namespace OperationRegistry
