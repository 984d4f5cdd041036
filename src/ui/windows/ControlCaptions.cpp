#include "ui/windows/ControlCaptions.h"

#include "lang/LanguageTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace {

class CaptionSource
{
public:
    CaptionSource(const LanguageTable& table, QStringView name) : m_table(table), m_name(name) {}

    std::optional<QString> caption(const QObject* control, QStringView suffix = {}) const
    {
        const QString objectName = control->objectName();
        if (objectName.isEmpty())
            return std::nullopt;
        return m_table.find(m_name, suffix.isEmpty() ? objectName : objectName + suffix.toString());
    }
    std::optional<QString> windowTitle() const { return m_table.find(m_name, u"caption"); }

private:
    const LanguageTable& m_table;
    QStringView m_name;
};

void applyComboItems(QComboBox* combo, const QString& lines)
{
    const QStringList items = lines.split(QLatin1Char('\n'));
    // A combo filled only at run time takes the whole list; a filled one keeps its items' data.
    if (combo->count() == 0) {
        combo->addItems(items);
        return;
    }
    for (int i = 0; i < std::min<int>(combo->count(), items.size()); ++i)
        combo->setItemText(i, items.at(i));
}

void applyWidget(QWidget* widget, const CaptionSource& source)
{
    if (const auto hint = source.caption(widget, u".hint"))
        widget->setToolTip(*hint);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (const auto items = source.caption(combo, u".items"))
            applyComboItems(combo, *items);
        return;
    }
    const auto text = source.caption(widget);
    if (!text)
        return;
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(*text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(*text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(*text);
    else if (auto* menu = qobject_cast<QMenu*>(widget))
        menu->setTitle(*text);
}

void applyTabs(QTabWidget* tabs, const CaptionSource& source)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (const auto text = source.caption(tabs->widget(i)))
            tabs->setTabText(i, *text);
    }
}

void applyAction(QAction* action, const CaptionSource& source)
{
    if (const auto text = source.caption(action))
        action->setText(*text);
    if (const auto hint = source.caption(action, u".hint"))
        action->setToolTip(*hint);
}

// Walks the window's objects but not into another window parented to it (a child dialog has
// its own table); menus are popups yet belong to the window.
void applyChildren(QObject* parent, const CaptionSource& source)
{
    for (QObject* child : parent->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            if (widget->isWindow() && !qobject_cast<QMenu*>(widget))
                continue;
            applyWidget(widget, source);
            if (auto* tabs = qobject_cast<QTabWidget*>(widget))
                applyTabs(tabs, source);
        } else if (auto* action = qobject_cast<QAction*>(child)) {
            applyAction(action, source);
        }
        applyChildren(child, source);
    }
}

} // namespace

namespace ControlCaptions {

void apply(QWidget* window, QStringView table)
{
    const LanguageTable* languages = LanguageTable::current();
    if (!window || !languages)
        return;
    const CaptionSource source(*languages, table);

    if (const auto title = source.windowTitle())
        window->setWindowTitle(*title);
    if (const auto hint = source.caption(window, u".hint"))
        window->setToolTip(*hint);
    applyChildren(window, source);
}

} // namespace ControlCaptions
