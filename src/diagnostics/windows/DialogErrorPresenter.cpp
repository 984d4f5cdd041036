/*
 * Passes the presenter's three calls on to the program's wait popup and message dialog: a warning
 * notice popup for short notices and an error-kind message dialog for error boxes.
 */
#include "diagnostics/windows/DialogErrorPresenter.h"

#include "ui/windows/MessageDlg.h"
#include "ui/windows/WaitPopup.h"

void DialogErrorPresenter::CloseWaitPopup()
{
    ::CloseWaitPopup();
}

void DialogErrorPresenter::ShowShortNotice(const QString& title, const QString& subtitle, const QString& text)
{
    ShowNoticePopup(MessageKind::Warning, title, subtitle, text);
}

void DialogErrorPresenter::ShowErrorBox(const QString& title, const QString& subtitle, const QString& text)
{
    ShowMessageDlg(MessageKind::Error, title, subtitle, text);
}
