/*
 * Holds every OperationGroup's entries in one table under lowercased names. find lowercases the
 * name it is asked for too, so lookups ignore letter case.
 */
#include "requests/OperationRegistry.h"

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
    // A repeated name replaces the earlier entry.
    for (const OperationSpec& entry : operations)
        table().insert(QString::fromLatin1(entry.name).toLower(), entry);
}

namespace OperationRegistry {

const OperationSpec* find(const QString& name)
{
    const auto it = table().constFind(name.toLower());
    return it == table().constEnd() ? nullptr : &it.value();
}

} // namespace OperationRegistry
