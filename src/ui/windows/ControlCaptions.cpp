/*
 * Looks up the active language's entries by each control's object name plus a suffix and writes
 * them onto a window, its child widgets, tab pages and actions. It then makes form labels the
 * buddies of their fields, chains the Tab order along form rows, and names the text fields of
 * editable combo boxes. The only entry point is apply. It binds one CaptionSource to the active
 * LanguageTable and the table name, then runs captions, form linking and combo naming in that
 * order. The last step reads the accessible names and buddies set by the first two, so the order
 * matters.
 */
#include "ui/windows/ControlCaptions.h"

#include "lang/LanguageTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace {

// Binds one language table and one table name so that every lookup of a window uses the same pair.
class CaptionSource
{
public:
    CaptionSource(const LanguageTable& table, QStringView name) : m_table(table), m_name(name) {}

    // The key is the object name plus the suffix: object "edtDue" with ".hint" looks up
    // "edtDue.hint". An unnamed control yields nullopt, so it never looks up a bare suffix.
    std::optional<QString> caption(const QObject* control, QStringView suffix = {}) const
    {
        const QString objectName = control->objectName();
        if (objectName.isEmpty())
            return std::nullopt;
        return m_table.find(m_name, suffix.isEmpty() ? objectName : objectName + suffix.toString());
    }
    // The window title uses the fixed key "caption", which no object name is prefixed to.
    std::optional<QString> windowTitle() const { return m_table.find(m_name, u"caption"); }

private:
    // Held by reference: the table must outlive the source, as it does for the local source in
    // apply.
    const LanguageTable& m_table;
    // A view, not a copy: the caller's string must stay alive while the source is used.
    QStringView m_name;
};

// One item per line, e.g. "Low\nHigh" gives two items.
void applyComboItems(QComboBox* combo, const QString& lines)
{
    const QStringList items = lines.split(QLatin1Char('\n'));
    // A combo filled only at run time takes the whole list; a filled one keeps its items' data.
    if (combo->count() == 0) {
        combo->addItems(items);
        return;
    }
    // Only the indices both sides share are renamed. With three items and two lines, the third
    // item keeps its text; extra lines are ignored.
    for (int i = 0; i < std::min<int>(combo->count(), items.size()); ++i)
        combo->setItemText(i, items.at(i));
}

// Every widget type takes the hint, name and description entries. The plain caption only reaches
// labels, buttons, group boxes and menus; any other widget ignores it.
void applyWidget(QWidget* widget, const CaptionSource& source)
{
    if (const auto hint = source.caption(widget, u".hint"))
        widget->setToolTip(*hint);
    if (const auto name = source.caption(widget, u".name"))
        widget->setAccessibleName(*name);
    if (const auto description = source.caption(widget, u".description"))
        widget->setAccessibleDescription(*description);
    // A combo box returns here, so its bare-name entry is never used; only ".items" fills it.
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

// A tab's text comes from the entry of its page widget's object name; a page without an entry
// keeps its tab text.
void applyTabs(QTabWidget* tabs, const CaptionSource& source)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (const auto text = source.caption(tabs->widget(i)))
            tabs->setTabText(i, *text);
    }
}

// Actions take only a text and a tooltip; they get no accessible name or description.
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
            // The continue also skips the recursion below, so a child window's whole subtree is
            // left out.
            if (widget->isWindow() && !qobject_cast<QMenu*>(widget))
                continue;
            applyWidget(widget, source);
            if (auto* tabs = qobject_cast<QTabWidget*>(widget))
                applyTabs(tabs, source);
        } else if (auto* action = qobject_cast<QAction*>(child)) {
            applyAction(action, source);
        }
        // Recurses into every child, including non-widget objects, so actions and widgets nested
        // at any depth are reached.
        applyChildren(child, source);
    }
}

// A form's caption is the buddy of its field, so that a screen reader names the field after it and
// the caption's mnemonic reaches it; Tab follows the form's rows.
void linkForms(QWidget* window)
{
    for (QFormLayout* form : window->findChildren<QFormLayout*>()) {
        QWidget* previous = nullptr;
        // Rows whose field is not a widget are skipped and do not break the Tab chain. With rows A
        // (focusable), B (NoFocus) and C (focusable), A is chained straight to C.
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* labelItem = form->itemAt(row, QFormLayout::LabelRole);
            QLayoutItem* fieldItem = form->itemAt(row, QFormLayout::FieldRole);
            QWidget* field = fieldItem ? fieldItem->widget() : nullptr;
            if (!field)
                continue;
            auto* label = labelItem ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
            // A buddy that is already set is kept.
            if (label && !label->buddy())
                label->setBuddy(field);
            if (previous && field->focusPolicy() != Qt::NoFocus)
                QWidget::setTabOrder(previous, field);
            if (field->focusPolicy() != Qt::NoFocus)
                previous = field;
        }
    }
}

// The text field of an editable combo box is what takes the focus: it says the combo box's name.
void nameComboEditors(QWidget* window)
{
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        // Only an editable combo box with a line edit has a separate text field that takes the
        // focus.
        if (!combo->isEditable() || !combo->lineEdit())
            continue;
        // An accessible name from the ".name" entry wins over any label.
        QString name = combo->accessibleName();
        if (name.isEmpty()) {
            // When several labels are buddies of the combo box, the last one found gives the name.
            // All '&' are dropped, so "&Due date" becomes "Due date".
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (label->buddy() == combo)
                    name = QString(label->text()).remove(QLatin1Char('&')).trimmed();
            }
        }
        if (!name.isEmpty())
            combo->lineEdit()->setAccessibleName(name);
    }
}

} // namespace

namespace ControlCaptions {

void apply(QWidget* window, QStringView table)
{
    const LanguageTable* languages = LanguageTable::current();
    // Without a window or an active language table nothing changes.
    if (!window || !languages)
        return;
    const CaptionSource source(*languages, table);

    if (const auto title = source.windowTitle())
        window->setWindowTitle(*title);
    if (const auto hint = source.caption(window, u".hint"))
        window->setToolTip(*hint);
    applyChildren(window, source);
    linkForms(window);
    nameComboEditors(window);
}

} // namespace ControlCaptions
