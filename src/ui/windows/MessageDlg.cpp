/*
 * Each question function packs its arguments into a Question and hands it to ask. ask configures a
 * TfrmMyMessageDlg and then either takes an answer queued in MessageDlgResponder or runs the
 * dialog modally. The check box state flows back through the optional pointer. ShowProgressDlg
 * builds its own dialog with a cancel callback and a transfer notifier instead.
 */
#include "ui/windows/MessageDlg.h"

#include "lang/MessageDlgResponder.h"
#include "ui/windows/WindowCaption.h"
#include "ui/windows/fMyMessageDlg.h"

namespace {

using CheckBoxRole = TfrmMyMessageDlg::CheckBoxRole;

// Holds references to the caller's strings; it is used only within the call that builds it.
struct Question
{
    MessageKind kind;
    const QString& title;
    const QString& subtitle;
    const QString& text;
    // Without buttons, the dialog keeps the buttons that setKind left it.
    std::optional<MessageButtons> buttons;
    CheckBoxRole checkBox = CheckBoxRole::None;
    // The box's initial state; it is also returned when a queued answer carries no box state.
    bool checked = false;
};

// Builds the dialog, then lets the responder or the user answer; checked receives the box state.
MessageResult ask(Question question, bool* checked = nullptr)
{
    TfrmMyMessageDlg dialog;
    dialog.setKind(question.kind);
    if (question.buttons)
        dialog.setButtons(*question.buttons);
    dialog.setSubtitle(question.subtitle);
    dialog.setWindowTitle(WindowCaption(question.title));
    dialog.setMessage(question.text);
    if (question.checkBox != CheckBoxRole::None)
        dialog.setCheckBox(question.checkBox, question.checked);

    // The dialog is built in full first, so the responder's take() gets shown() from the dialog as
    // the user would see it.
    if (MessageDlgResponder::hasAnswer()) {
        const MessageDlgResponder::Answer answer = MessageDlgResponder::take(dialog.shown());
        if (checked)
            *checked = answer.checkBox.value_or(question.checked);
        return answer.result;
    }
    const int result = dialog.exec();
    if (checked)
        *checked = dialog.isChecked();
    // The dialog's exec() code is read directly as a MessageResult.
    return static_cast<MessageResult>(result);
}

} // namespace

MessageResult ShowMessageDlg(MessageKind kind, const QString& title, const QString& subtitle,
                             const QString& text)
{
    return ask({kind, title, subtitle, text, std::nullopt});
}

MessageResult ConfirmWithDontShow(MessageKind kind, const QString& title, const QString& subtitle,
                                  bool& dontShow, const QString& text)
{
    return ask({kind, title, subtitle, text, std::nullopt, CheckBoxRole::DontShowAgain, false}, &dontShow);
}

MessageResult AskWithDontShow(MessageKind kind, const QString& title, const QString& subtitle,
                              MessageButtons buttons, bool& dontShow, const QString& text)
{
    return ask({kind, title, subtitle, text, buttons, CheckBoxRole::DontShowAgain, false}, &dontShow);
}

MessageResult ConfirmWithBlock(MessageKind kind, const QString& title, const QString& subtitle, bool& block,
                               const QString& text)
{
    // Unlike the "do not show" box, this box starts as the caller's current block value.
    return ask({kind, title, subtitle, text, std::nullopt, CheckBoxRole::BlockPerson, block}, &block);
}

MessageResult ShowProgressDlg(const QString& title, const QString& subtitle, const QString& text,
                              const TransferNotifier& notifier, const std::function<void()>& start,
                              std::function<void()> cancel, QWidget* parent)
{
    TfrmMyMessageDlg dialog(parent);
    dialog.setKind(MessageKind::Progress);
    dialog.setSubtitle(subtitle);
    dialog.setWindowTitle(WindowCaption(title));
    dialog.setMessage(text);
    // The callback is moved into the dialog, which keeps it for as long as the dialog lives.
    dialog.setCancelOperation(std::move(cancel));
    // The dialog follows the notifier before start runs, so the worker starts only once the dialog
    // is listening.
    dialog.followTransfer(&notifier);
    if (start)
        start();
    return static_cast<MessageResult>(dialog.exec());
}
