#pragma once

#include <QDialog>
#include <QUrl>

class QWebEngineView;
class WindowTranslator;

// The help window: the program's help pages in its own web window, one window for the run that
// each F1 and "Help Topics" loads and raises (owned by the modal dialog that asks for it, if any,
// so that the dialog does not block it). Links between the pages follow inside it.
class TfrmHelp : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmHelp(QWidget* parent = nullptr);

    // False when this build has no web window; help pages then go to the desktop's browser.
    static bool HasBrowser();
    // The window of the run (made on first use, parentless, deleted with the application).
    static TfrmHelp* instance();
    // The open help window, or nullptr.
    static TfrmHelp* current();

    void showPage(const QUrl& page);
    QUrl page() const { return m_page; }

private:
    void languageChanged();

    QUrl m_page;
    QWebEngineView* m_browser = nullptr;
    WindowTranslator* m_translator = nullptr;
};
