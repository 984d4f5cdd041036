#include "ui/windows/WaitPopup.h"

#include "ui/windows/WindowCaption.h"
#include "ui/windows/fMyMessageDlg.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<TfrmMyMessageDlg>& popup()
{
    static QPointer<TfrmMyMessageDlg> shown;
    return shown;
}

// The one popup, created on first use, showing the given message; withOk gives it an "Ok" button
// and a close box, so that a notice can be put away from the keyboard.
void showPopup(MessageKind kind, const QString& title, const QString& subtitle, int imageIndex,
               const QString& text, bool withOk)
{
    if (!popup()) {
        popup() = new TfrmMyMessageDlg;
        popup()->setWindowFlag(Qt::WindowStaysOnTopHint);
        // A notice may be closed by the user; it must not linger hidden.
        popup()->setAttribute(Qt::WA_DeleteOnClose);
        popup()->setModal(false);
    }
    TfrmMyMessageDlg* dialog = popup();
    if (dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint) != withOk)
        dialog->setWindowFlag(Qt::WindowCloseButtonHint, withOk);
    dialog->setKind(kind);
    if (withOk)
        dialog->setButtons(MessageButtons::OkOnly);
    dialog->setButtonsHidden(!withOk);
    dialog->setImageIndex(imageIndex);
    dialog->setSubtitle(subtitle);
    dialog->setWindowTitle(WindowCaption(title));
    dialog->setMessage(text);
    dialog->show();
    dialog->raise();
    if (withOk) {
        dialog->activateWindow();
        if (QWidget* ok = dialog->findChild<QWidget*>(QStringLiteral("btnOk")))
            ok->setFocus();
    }
}

} // namespace

void ShowWaitPopup(MessageKind kind, const QString& title, const QString& subtitle, int imageIndex,
                   const QString& text)
{
    showPopup(kind, title, subtitle, imageIndex, text, false);
}

void ShowNoticePopup(MessageKind kind, const QString& title, const QString& subtitle, const QString& text)
{
    showPopup(kind, title, subtitle, DefaultMessageImage, text, true);
}

void ShowWaitPopup(MessageKind kind, const QString& title, const QString& subtitle, const QString& text)
{
    ShowWaitPopup(kind, title, subtitle, DefaultMessageImage, text);
}

void SetWaitPopupText(const QString& text)
{
    if (!popup())
        return;
    popup()->setMessage(text);
    // The caller works on the user-interface thread; this is where the popup gets painted.
    QCoreApplication::processEvents();
}

void CloseWaitPopup()
{
    delete popup().data();
}

TfrmMyMessageDlg* CurrentWaitPopup()
{
    return popup();
}
