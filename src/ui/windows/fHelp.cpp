#include "ui/windows/fHelp.h"

#include "session/AppInfo.h"
#include "ui/windows/WebViewTabOrder.h"
#include "ui/windows/WindowCaption.h"
#include "ui/windows/WindowTranslator.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#ifdef PLOMO_HAVE_WEBENGINE
#include <QWebEngineView>
#endif

namespace {
QPointer<TfrmHelp> helpWindow;
} // namespace

TfrmHelp::TfrmHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setModal(false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    resize(820, 640);
    auto* layout = new QVBoxLayout(this);
#ifdef PLOMO_HAVE_WEBENGINE
    m_browser = new QWebEngineView(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser"));
    layout->addWidget(m_browser, 1);
#endif
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("btnClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
#ifdef PLOMO_HAVE_WEBENGINE
    KeepWebViewBefore(m_browser, buttons->button(QDialogButtonBox::Close));
#endif
    m_translator = new WindowTranslator(this, QStringLiteral("fHelp"), [this] { languageChanged(); });
    m_translator->retranslate();
}

bool TfrmHelp::HasBrowser()
{
#ifdef PLOMO_HAVE_WEBENGINE
    return true;
#else
    return false;
#endif
}

TfrmHelp* TfrmHelp::instance()
{
    if (!helpWindow) {
        helpWindow = new TfrmHelp;
        // Parentless, so that it stays beside every window; it goes with the application.
        connect(qApp, &QCoreApplication::aboutToQuit, helpWindow.data(), &QObject::deleteLater);
    }
    return helpWindow;
}

TfrmHelp* TfrmHelp::current()
{
    return helpWindow;
}

void TfrmHelp::showPage(const QUrl& page)
{
    // Asked from a modal dialog (F1 in the recurrence editor), the window belongs to that dialog,
    // which otherwise would block it: the user could see the page but not scroll it.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == this)
        owner = nullptr;
    if (parentWidget() != owner)
        setParent(owner, windowFlags());
    m_page = page;
#ifdef PLOMO_HAVE_WEBENGINE
    m_browser->load(page);
#endif
    show();
    raise();
    activateWindow();
}

void TfrmHelp::languageChanged()
{
    setWindowTitle(WindowCaption(AppInfo::productTitle(), m_translator->text(u"caption")));
}
