/*
 * Drives the real sign-in dialog with no user present. It records the values the dialog opened
 * with, fills it from the next queued answer and presses its own accept action, so the dialog's
 * own checks decide the outcome.
 */
#include "SessionTesting.h"

#include "app/fPassword.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

bool RecordingSessionWindow::RunSignInDialog(QString& email, QString& password)
{
    calls << QStringLiteral("dialog");
    TfrmPassword dialog(m_data);
    auto* edtEmail = dialog.findChild<QLineEdit*>(QStringLiteral("edtEmail"));
    auto* edtPassword = dialog.findChild<QLineEdit*>(QStringLiteral("edtPassword"));
    auto* chk = dialog.findChild<QCheckBox*>(QStringLiteral("chkLoginAutomatically"));
    dialogShown << edtEmail->text() + QLatin1Char('|') + edtPassword->text() + QLatin1Char('|') +
                       (chk->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear"));
    if (dialogAnswers.isEmpty())
        return false;
    const std::optional<Login> answer = dialogAnswers.takeFirst();
    if (!answer)
        return false;
    if (edtEmail->text() != answer->email) {
        edtEmail->setText(answer->email);
        // setText does not emit textEdited, so it is emitted by hand; anything the dialog ties to
        // user edits then runs as if the text had been typed.
        emit edtEmail->textEdited(answer->email);
    }
    if (edtPassword->text() != answer->password) {
        edtPassword->setText(answer->password);
        emit edtPassword->textEdited(answer->password);
    }
    chk->setChecked(answer->remember);
    dialog.findChild<QAction*>(QStringLiteral("actAccept"))->trigger();
    // Triggering accept does not guarantee acceptance; if the dialog refuses the input, the call
    // reports a cancel.
    if (dialog.result() != QDialog::Accepted)
        return false;
    email = dialog.email();
    password = dialog.password();
    return true;
}
