/*
 * Keeps a name-to-page table that WebPageGroup constructors fill and find() reads, both keyed in
 * lowercase; a later page with the same lowercase name replaces the earlier one.
 */
#include "http/WebPages.h"

#include <QHash>

namespace {

QHash<QString, WebPageSpec>& table()
{
    static QHash<QString, WebPageSpec> pages;
    return pages;
}

} // namespace

WebPageGroup::WebPageGroup(std::initializer_list<WebPageSpec> pages)
{
    for (const WebPageSpec& entry : pages)
        table().insert(QString::fromLatin1(entry.name).toLower(), entry);
}

namespace WebPageRegistry {

const WebPageSpec* find(const QString& name)
{
    const auto it = table().constFind(name.toLower());
    return it == table().constEnd() ? nullptr : &it.value();
}

} // namespace WebPageRegistry
