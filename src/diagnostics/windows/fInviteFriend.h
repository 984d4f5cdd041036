#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class WindowTranslator;

// "Invite a friend": whether the invited friend gets an account at once (rbYes, the default) or
// only the invitation mail (rbNo).
class TfrmInviteFriend : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmInviteFriend(QWidget* parent = nullptr);

    bool wantsAccount() const;
    QRadioButton* rbNo() const { return m_rbNo; }
    QPushButton* okButton() const { return m_ok; }

private:
    void languageChanged();

    QLabel* m_question = nullptr;
    QRadioButton* m_rbYes = nullptr;
    QRadioButton* m_rbNo = nullptr;
    QPushButton* m_ok = nullptr;
    WindowTranslator* m_translator = nullptr;
};
