#pragma once

#include "lang/MessageDlgTypes.h"

#include <QString>

// The message dialog as core code sees it: messages and questions without widgets. The
// program's implementation shows TfrmMyMessageDlg; the wait popup's texts go through
// SyncProgress (sync/SyncProgress.h). An empty subtitle selects the kind's default.
class UserQuestions
{
public:
    virtual ~UserQuestions() = default;

    virtual MessageResult ShowMessageDlg(MessageKind kind, const QString& title, const QString& subtitle,
                                         const QString& text) = 0;
    // dontShow receives the final state of the "Do not show this message again" box.
    virtual MessageResult ConfirmWithDontShow(MessageKind kind, const QString& title, const QString& subtitle,
                                              bool& dontShow, const QString& text) = 0;
    virtual MessageResult AskWithDontShow(MessageKind kind, const QString& title, const QString& subtitle,
                                          MessageButtons buttons, bool& dontShow, const QString& text) = 0;
    // block goes in as the box's initial state and comes back as its final state.
    virtual MessageResult ConfirmWithBlock(MessageKind kind, const QString& title, const QString& subtitle,
                                           bool& block, const QString& text) = 0;
};
