#pragma once

#include "lang/MessageDlgTypes.h"

#include <QString>
#include <functional>

class QWidget;
class TransferNotifier;

// The program's modal messages and questions. The title is the window caption (as a rule the
// session's ProductTitle); an empty subtitle selects the kind's default. When the test responder
// holds an answer, the dialog is not shown and the answer is returned instead.

MessageResult ShowMessageDlg(MessageKind kind, const QString& title, const QString& subtitle,
                             const QString& text);

// With the "Do not show this message again" box, initially clear; dontShow receives its final
// state whatever the answer.
MessageResult ConfirmWithDontShow(MessageKind kind, const QString& title, const QString& subtitle,
                                  bool& dontShow, const QString& text);
MessageResult AskWithDontShow(MessageKind kind, const QString& title, const QString& subtitle,
                              MessageButtons buttons, bool& dontShow, const QString& text);

// With the "I want to block this person" box, initially as block; block receives its final state.
MessageResult ConfirmWithBlock(MessageKind kind, const QString& title, const QString& subtitle, bool& block,
                               const QString& text);

// The modal progress box of a transfer: connects to the notifier, runs start (which starts the
// worker), and returns Ok when the worker reports done, Cancel after an error or a cancellation.
// The Cancel button runs cancel while the transfer is under way.
MessageResult ShowProgressDlg(const QString& title, const QString& subtitle, const QString& text,
                              const TransferNotifier& notifier, const std::function<void()>& start,
                              std::function<void()> cancel, QWidget* parent = nullptr);
