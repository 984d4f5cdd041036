#pragma once

#include "lang/SyncProgress.h"
#include "lang/UserQuestions.h"

// The core's questions and progress texts answered by the program's message dialog and wait
// popup; what the data module hands to the synchronisation cycle and the other core services.
class DialogUserQuestions : public UserQuestions, public SyncProgress
{
public:
    MessageResult ShowMessageDlg(MessageKind kind, const QString& title, const QString& subtitle,
                                 const QString& text) override;
    MessageResult ConfirmWithDontShow(MessageKind kind, const QString& title, const QString& subtitle,
                                      bool& dontShow, const QString& text) override;
    MessageResult AskWithDontShow(MessageKind kind, const QString& title, const QString& subtitle,
                                  MessageButtons buttons, bool& dontShow, const QString& text) override;
    MessageResult ConfirmWithBlock(MessageKind kind, const QString& title, const QString& subtitle,
                                   bool& block, const QString& text) override;

    void SetWaitPopupText(const QString& text) override;
};
