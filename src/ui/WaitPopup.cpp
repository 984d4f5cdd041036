#include "ui/WaitPopup.h"

#include "ui/fMyMessageDlg.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<TfrmMyMessageDlg>& popup()
{
    static QPointer<TfrmMyMessageDlg> shown;
    return shown;
}

} // namespace

void ShowWaitPopup(MessageKind kind, const QString& title, const QString& subtitle, int imageIndex,
                   const QString& text)
{
    if (!popup()) {
        popup() = new TfrmMyMessageDlg;
        popup()->setWindowFlag(Qt::WindowStaysOnTopHint);
        popup()->setWindowFlag(Qt::WindowCloseButtonHint, false);
        // A warning popup may be closed by the user; it must not linger hidden.
        popup()->setAttribute(Qt::WA_DeleteOnClose);
        popup()->setModal(false);
    }
    TfrmMyMessageDlg* dialog = popup();
    dialog->setKind(kind);
    dialog->hideButtons();
    dialog->setImageIndex(imageIndex);
    dialog->setSubtitle(subtitle);
    dialog->setWindowTitle(title);
    dialog->setMessage(text);
    dialog->show();
    dialog->raise();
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
