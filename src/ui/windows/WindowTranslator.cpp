#include "ui/windows/WindowTranslator.h"

#include "lang/LanguageTable.h"
#include "ui/windows/ControlCaptions.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QWidget>

namespace {

int activeLanguage()
{
    const LanguageTable* table = LanguageTable::current();
    return table ? table->languageId() : 0;
}

// Qt's standard buttons take their text when they are made and keep it through a language change;
// a box made now reads the text in the active language (Qt's own translations).
void retranslateStandardButtons(QWidget* window)
{
    for (QDialogButtonBox* box : window->findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            const QDialogButtonBox::StandardButton standard = box->standardButton(button);
            if (standard != QDialogButtonBox::NoButton)
                button->setText(QDialogButtonBox(standard).button(standard)->text());
        }
    }
}

} // namespace

WindowTranslator::WindowTranslator(QWidget* window, QString table, Handler languageChanged)
    : QObject(window), m_window(window), m_table(std::move(table)), m_handler(std::move(languageChanged))
{
    window->installEventFilter(this);
}

QString WindowTranslator::text(QStringView key) const
{
    return LanguageTable::text(m_table, key);
}

void WindowTranslator::retranslate()
{
    m_translatedLanguage = activeLanguage();
    ControlCaptions::apply(m_window, m_table);
    retranslateStandardButtons(m_window);
    if (m_handler)
        m_handler();
}

bool WindowTranslator::eventFilter(QObject* watched, QEvent* event)
{
    // One switch replaces two translators, and a window parented to another window also hears
    // its parent's event: only the first event of a switch finds the language changed.
    if (watched == m_window && event->type() == QEvent::LanguageChange &&
        activeLanguage() != m_translatedLanguage)
        retranslate();
    return QObject::eventFilter(watched, event);
}
