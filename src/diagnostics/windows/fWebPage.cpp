/*
 * Builds the web page dialog for one of three kinds: a centred waiting label above the browser
 * and, for what's new only, a Close button. Load starts the browser on the opening address, and
 * each top-frame load ends in pageFinished. That hides the label on success, shows the window when
 * needed, accepts survey and feedback once another address loads while shown, and otherwise emits
 * pageLoaded. Without PLOMO_HAVE_WEBENGINE there is no browser, and Load does nothing.
 */
#include "diagnostics/windows/fWebPage.h"

#include "ui/windows/WebViewTabOrder.h"
#include "ui/windows/WindowTranslator.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifdef PLOMO_HAVE_WEBENGINE
#include <QWebEngineView>
#endif

TfrmWebPage::TfrmWebPage(Kind kind, const QUrl& page, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_page(page)
{
    setObjectName(kind == Kind::WhatsNew ? QStringLiteral("frmWhatsNew")
                  : kind == Kind::Survey ? QStringLiteral("frmSurvey")
                                         : QStringLiteral("frmUserComments"));
    resize(760, 620);
    auto* layout = new QVBoxLayout(this);
    m_pnlWait = new QLabel(this);
    m_pnlWait->setObjectName(QStringLiteral("pnlWait"));
    m_pnlWait->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pnlWait);
#ifdef PLOMO_HAVE_WEBENGINE
    m_browser = new QWebEngineView(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser"));
    // Only the top frame's loads reach loadFinished.
    connect(m_browser, &QWebEngineView::loadFinished, this, &TfrmWebPage::pageFinished);
    layout->addWidget(m_browser, 1);
#endif
    if (kind == Kind::WhatsNew) {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
        buttons->setObjectName(QStringLiteral("btnClose"));
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
#ifdef PLOMO_HAVE_WEBENGINE
        KeepWebViewBefore(m_browser, buttons->button(QDialogButtonBox::Close));
#endif
    }
    m_translator = new WindowTranslator(this, QStringLiteral("WebPages"), [this] { languageChanged(); });
    m_translator->retranslate();
}

bool TfrmWebPage::HasBrowser()
{
#ifdef PLOMO_HAVE_WEBENGINE
    return true;
#else
    return false;
#endif
}

bool TfrmWebPage::isWaiting() const
{
    // Waiting means the label has not been hidden yet, so a window whose loads all failed stays
    // waiting.
    return !m_pnlWait->isHidden();
}

void TfrmWebPage::Load()
{
#ifdef PLOMO_HAVE_WEBENGINE
    m_browser->load(m_page);
#endif
}

void TfrmWebPage::pageFinished(bool ok)
{
    // A failed load leaves the label showing.
    if (ok)
        m_pnlWait->hide();
    const bool wasVisible = isVisible();
    // The survey window is never shown here.
    if (m_kind != Kind::Survey && !wasVisible)
        show();
#ifdef PLOMO_HAVE_WEBENGINE
    // wasVisible is read before show(), so the first load, the one that shows the window, never
    // counts as a sent form. For example, a feedback page that moves to another address after it
    // is shown accepts the dialog, while what's new never closes this way.
    if (ok && wasVisible && m_kind != Kind::WhatsNew &&
        m_browser->url().toString().compare(m_page.toString(), Qt::CaseInsensitive) != 0) {
        accept();
        return;
    }
#endif
    // A window that was just accepted emits no pageLoaded.
    emit pageLoaded(ok);
}

void TfrmWebPage::languageChanged()
{
    const char* caption = m_kind == Kind::WhatsNew ? "stWHATSNEWCAPTION"
                          : m_kind == Kind::Survey ? "stSURVEYCAPTION"
                                                   : "stFEEDBACKCAPTION";
    setWindowTitle(m_translator->text(QString::fromLatin1(caption)));
    m_pnlWait->setText(m_translator->text(u"stLOADING"));
}
