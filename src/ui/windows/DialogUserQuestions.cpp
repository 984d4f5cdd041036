/*
 * Implements the core's question and progress interfaces by forwarding each call unchanged to the
 * program's free dialog and popup functions. The `::` qualifier makes each call reach the global
 * function of the same name rather than recurse into the member. The bool references pass straight
 * through, so the check box state chosen in the dialog comes back to the core's caller.
 */
#include "ui/windows/DialogUserQuestions.h"

#include "ui/windows/MessageDlg.h"
#include "ui/windows/WaitPopup.h"

MessageResult DialogUserQuestions::ShowMessageDlg(MessageKind kind, const QString& title,
                                                  const QString& subtitle, const QString& text)
{
    return ::ShowMessageDlg(kind, title, subtitle, text);
}

MessageResult DialogUserQuestions::ConfirmWithDontShow(MessageKind kind, const QString& title,
                                                       const QString& subtitle, bool& dontShow,
                                                       const QString& text)
{
    return ::ConfirmWithDontShow(kind, title, subtitle, dontShow, text);
}

MessageResult DialogUserQuestions::AskWithDontShow(MessageKind kind, const QString& title,
                                                   const QString& subtitle, MessageButtons buttons,
                                                   bool& dontShow, const QString& text)
{
    return ::AskWithDontShow(kind, title, subtitle, buttons, dontShow, text);
}

MessageResult DialogUserQuestions::ConfirmWithBlock(MessageKind kind, const QString& title,
                                                    const QString& subtitle, bool& block, const QString& text)
{
    return ::ConfirmWithBlock(kind, title, subtitle, block, text);
}

// Does nothing when no popup is shown; otherwise it replaces the message and lets pending events
// run.
void DialogUserQuestions::SetWaitPopupText(const QString& text)
{
    ::SetWaitPopupText(text);
}
