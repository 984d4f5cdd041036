#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;
class QWebEngineView;
class WindowTranslator;

// The windows that show one of the service's pages: what's new, the online survey and the
// feedback page. "Loading. Please wait..." shows until the first page has loaded in the top frame.
// The what's-new and feedback windows appear only then (a page that fails still shows the window,
// so that it can be closed). The survey and feedback windows close with OK when, while shown, a
// page loads whose address differs from the opening one other than in letter case: the form has
// been sent.
class TfrmWebPage : public QDialog
{
    Q_OBJECT

public:
    enum class Kind { WhatsNew, Survey, UserComments };

    TfrmWebPage(Kind kind, const QUrl& page, QWidget* parent = nullptr);

    // False when this build has no browser control; the pages then open in the desktop's browser.
    static bool HasBrowser();

    Kind kind() const { return m_kind; }
    bool isWaiting() const;
    QWebEngineView* browser() const { return m_browser; }
    // Starts loading; the survey window is shown by the caller (exec), the others by themselves.
    void Load();

signals:
    void pageLoaded(bool ok);

private:
    void pageFinished(bool ok);
    void languageChanged();

    Kind m_kind;
    QUrl m_page;
    QWebEngineView* m_browser = nullptr;
    QLabel* m_pnlWait = nullptr;
    WindowTranslator* m_translator = nullptr;
};
