#pragma once

#include "lang/MessageDlgTypes.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TransferNotifier;
class WindowTranslator;

// The program's message box (table "fMyMessageDlg"): picture, bold subtitle, message, an
// optional check box, two buttons, and a progress mode driven by a TransferNotifier. Results are
// MessageResult values. Also the body of the wait popup (no buttons, stays on top).
class TfrmMyMessageDlg : public QDialog
{
    Q_OBJECT

public:
    enum class CheckBoxRole { None, DontShowAgain, BlockPerson };

    explicit TfrmMyMessageDlg(QWidget* parent = nullptr);

    // Picture and buttons of the kind, and its default subtitle while none is set.
    void setKind(MessageKind kind);
    MessageKind kind() const { return m_kind; }
    void setButtons(MessageButtons buttons);
    // The wait popup has no buttons; a notice in the popup's place shows them again.
    void setButtonsHidden(bool hidden);
    // An empty subtitle shows the kind's default.
    void setSubtitle(const QString& subtitle);
    void setMessage(const QString& text);
    void setImageIndex(int index);
    int imageIndex() const { return m_imageIndex; }
    void setCheckBox(CheckBoxRole role, bool checked);
    bool isChecked() const;

    // What the dialog shows now, as the test responder records it.
    ShownMessage shown() const;

    // Progress mode: the Cancel button runs the operation instead of closing the dialog.
    void setCancelOperation(std::function<void()> cancel);
    void followTransfer(const TransferNotifier* notifier);

    void onProgressTotal(int parts);
    void onProgressStep(int partsDone);
    void onProgressDone();
    void onProgressError(int errorCode);
    void onProgressCancelled();

    // Closing rule: without a button only while a button shows or the kind is a warning.
    bool userMayClose() const;

public slots:
    void reject() override;

private:
    enum class Outcome { Running, Failed, Cancelled };

    void applyPicture();
    void applyButtons();
    void applyTexts();
    void pressCancel();
    QString tableText(QStringView key) const;

    WindowTranslator* m_translator;
    QLabel* m_image;
    QLabel* m_subtitle;
    QLabel* m_message;
    QProgressBar* m_progress;
    QCheckBox* m_checkBox;
    QPushButton* m_ok;
    QPushButton* m_cancel;

    MessageKind m_kind = MessageKind::Information;
    MessageButtons m_buttons = MessageButtons::OkCancel;
    CheckBoxRole m_checkBoxRole = CheckBoxRole::None;
    Outcome m_outcome = Outcome::Running;
    bool m_buttonsHidden = false;
    bool m_closing = false;
    QString m_callerSubtitle;
    QString m_text;
    int m_errorCode = 0;
    int m_imageIndex = DefaultMessageImage;
    std::function<void()> m_cancelOperation;
};
