#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TdtmAppData;
class WindowTranslator;

// The sign-in dialog: e-mail and password, filled from the remembered login, with the box that
// remembers the login for automatic sign-in. OK (actAccept) stays disabled until both fields have
// text. The caller signs in with email() and password() after OK.
class TfrmPassword : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* Table = "fPassword";

    explicit TfrmPassword(TdtmAppData& data, QWidget* parent = nullptr);

    QString email() const;
    QString password() const;
    // The service's page that explains what to do about a forgotten password.
    static QUrl forgotPasswordUrl();

    // The profile window in new-account mode; actNewUser stays disabled while none is set.
    void setNewUserHandler(std::function<void()> handler);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void accept() override;
    void updateAccept();
    void languageChanged();

    TdtmAppData& m_data;
    QLineEdit* m_edtEmail = nullptr;
    QLineEdit* m_edtPassword = nullptr;
    QCheckBox* m_chkLoginAutomatically = nullptr;
    QAction* m_actAccept = nullptr;
    QAction* m_actNewUser = nullptr;
    QPushButton* m_btnAccept = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnNewUser = nullptr;
    QLabel* m_lblForgotPassword = nullptr;
    WindowTranslator* m_translator = nullptr;
    std::function<void()> m_newUser;
    bool m_edited = false;
};
