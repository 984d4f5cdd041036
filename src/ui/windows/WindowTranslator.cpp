#include "ui/windows/WindowTranslator.h"

#include "lang/LanguageTable.h"
#include "ui/windows/ControlCaptions.h"

#include <QEvent>
#include <QWidget>

namespace {

int activeLanguage()
{
    const LanguageTable* table = LanguageTable::current();
    return table ? table->languageId() : 0;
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
