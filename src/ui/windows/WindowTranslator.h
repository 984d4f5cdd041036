#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// Keeps one window in the active language. Created by the window with its table's name and its
// own language-changed handler; on QEvent::LanguageChange it re-applies the control captions and
// then runs the handler, once per language switch however many events the switch delivers.
class WindowTranslator : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void()>;

    // Owned by the window. Call retranslate() once the window's controls exist.
    WindowTranslator(QWidget* window, QString table, Handler languageChanged = {});

    const QString& table() const { return m_table; }
    // A text of the window's table in the active language (LanguageTable::text).
    QString text(QStringView key) const;

    // Applies the captions and runs the handler now.
    void retranslate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QString m_table;
    Handler m_handler;
    int m_translatedLanguage = 0;
};
