/*
 * Builds the modal sign-in dialog and keeps its OK state in step with the fields. The constructor
 * fills e-mail and password from the settings' default login and ticks the automatic-login box
 * when both were stored. It wires each push button to a QAction, so enabling or renaming the
 * action also changes its button. updateAccept runs on every text change and gates accept(), which
 * writes or clears the stored login before the dialog closes. languageChanged, the translator's
 * callback, sets the title and the text of the forgot-password link.
 */
#include "app/windows/fPassword.h"

#include "BuildConfig.h"
#include "lang/LanguageTable.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "ui/windows/WindowCaption.h"
#include "ui/windows/WindowTranslator.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfrmPassword::TfrmPassword(TdtmAppData& data, QWidget* parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("frmPassword"));
    setModal(true);

    m_edtEmail = new QLineEdit(this);
    m_edtEmail->setObjectName(QStringLiteral("edtEmail"));
    // E-mail addresses hold no blanks; a typed one is refused.
    m_edtEmail->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\S*")), m_edtEmail));
    m_edtPassword = new QLineEdit(this);
    m_edtPassword->setObjectName(QStringLiteral("edtPassword"));
    m_edtPassword->setEchoMode(QLineEdit::Password);
    m_chkLoginAutomatically = new QCheckBox(QStringLiteral("Log this user on automatically"), this);
    m_chkLoginAutomatically->setObjectName(QStringLiteral("chkLoginAutomatically"));

    auto* lblEmail = new QLabel(QStringLiteral("E-Mail:"), this);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    lblEmail->setBuddy(m_edtEmail);
    auto* lblPassword = new QLabel(QStringLiteral("Password:"), this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    lblPassword->setBuddy(m_edtPassword);

    m_lblForgotPassword = new QLabel(this);
    m_lblForgotPassword->setObjectName(QStringLiteral("lblForgotPassword"));
    m_lblForgotPassword->setTextFormat(Qt::RichText);
    m_lblForgotPassword->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Every activated link opens the same page: the lambda ignores the link's href, so only the
    // label's text matters.
    connect(m_lblForgotPassword, &QLabel::linkActivated, this,
            [] { QDesktopServices::openUrl(forgotPasswordUrl()); });

    m_actAccept = new QAction(QStringLiteral("Ok"), this);
    m_actAccept->setObjectName(QStringLiteral("actAccept"));
    connect(m_actAccept, &QAction::triggered, this, [this] { accept(); });
    m_actNewUser = new QAction(QStringLiteral("&New User"), this);
    m_actNewUser->setObjectName(QStringLiteral("actNewUser"));
    // Stays disabled until setNewUserHandler supplies a handler; the lambda still checks
    // m_newUser, so a trigger without a handler does nothing.
    m_actNewUser->setEnabled(false);
    connect(m_actNewUser, &QAction::triggered, this, [this] {
        if (m_newUser)
            m_newUser();
    });

    m_btnAccept = new QPushButton(this);
    m_btnAccept->setObjectName(QStringLiteral("btnAccept"));
    m_btnAccept->setDefault(true);
    // The button only forwards to the action, so a click and Enter on this default button both
    // reach accept() through the same path.
    connect(m_btnAccept, &QPushButton::clicked, m_actAccept, &QAction::trigger);
    // Copies the action's text and enabled state to the button whenever the action changes;
    // updateAccept touches only the action.
    connect(m_actAccept, &QAction::changed, m_btnAccept, [this] {
        m_btnAccept->setText(m_actAccept->text());
        m_btnAccept->setEnabled(m_actAccept->isEnabled());
    });
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setToolTip(QStringLiteral("Close the application"));
    // Cancel only rejects the dialog; what follows a rejection is left to whoever runs it.
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_btnNewUser = new QPushButton(this);
    m_btnNewUser->setObjectName(QStringLiteral("btnNewUser"));
    connect(m_btnNewUser, &QPushButton::clicked, m_actNewUser, &QAction::trigger);
    connect(m_actNewUser, &QAction::changed, m_btnNewUser, [this] {
        m_btnNewUser->setText(m_actNewUser->text());
        m_btnNewUser->setEnabled(m_actNewUser->isEnabled());
    });

    auto* form = new QFormLayout;
    form->addRow(lblEmail, m_edtEmail);
    form->addRow(lblPassword, m_edtPassword);
    form->addRow(QString(), m_chkLoginAutomatically);
    form->addRow(QString(), m_lblForgotPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnNewUser);
    buttons->addStretch();
    buttons->addWidget(m_btnAccept);
    buttons->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    m_edtEmail->setMinimumWidth(260);

    QString email;
    QString password;
    // The fields are filled before the change signals are connected, so these setText calls
    // neither mark the login as edited nor run updateAccept.
    m_data.settings().GetDefaultLoginInfo(email, password);
    m_edtEmail->setText(email);
    m_edtPassword->setText(password);
    // Ticked only when both values were stored; a stored e-mail with an empty password leaves the
    // box clear.
    m_chkLoginAutomatically->setChecked(!email.isEmpty() && !password.isEmpty());
    // textEdited fires on typing but not on setText, so m_edited tells accept() whether the user
    // changed the prefilled login.
    connect(m_edtEmail, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(m_edtPassword, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(m_edtEmail, &QLineEdit::textChanged, this, &TfrmPassword::updateAccept);
    connect(m_edtPassword, &QLineEdit::textChanged, this, &TfrmPassword::updateAccept);

    // WindowTranslator gets this window's table name and languageChanged as its callback; the
    // first retranslate happens before the button texts are copied below.
    m_translator = new WindowTranslator(this, QString::fromLatin1(Table), [this] { languageChanged(); });
    m_translator->retranslate();
    // The button texts are copied from the actions here, so the buttons hold the action texts even
    // if no changed signal has fired yet.
    m_btnAccept->setText(m_actAccept->text());
    m_btnNewUser->setText(m_actNewUser->text());
    // Starts disabled like its action; setNewUserHandler enables the action, and its changed
    // signal then enables this button.
    m_btnNewUser->setEnabled(false);
    // Sets OK's first state for the prefilled fields, because the textChanged connections were
    // made after the setText calls.
    updateAccept();
}

QString TfrmPassword::email() const
{
    return m_edtEmail->text();
}

QString TfrmPassword::password() const
{
    return m_edtPassword->text();
}

QUrl TfrmPassword::forgotPasswordUrl()
{
    // Built from the build's default base address, not from the session's base URL.
    return QUrl(QString::fromUtf8(BuildConfig::DefaultBaseUrl) + QStringLiteral("/forgotpwd.dbsp"));
}

void TfrmPassword::setNewUserHandler(std::function<void()> handler)
{
    m_newUser = std::move(handler);
    // Passing an empty handler disables the action again.
    m_actNewUser->setEnabled(bool(m_newUser));
}

void TfrmPassword::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With a full stored login OK is already enabled, so focus goes to it and Enter signs in at
    // once; otherwise the user starts at the e-mail field.
    if (m_actAccept->isEnabled())
        m_btnAccept->setFocus();
    else
        m_edtEmail->setFocus();
}

void TfrmPassword::accept()
{
    // Returns without closing while either field is empty, whatever path led here.
    if (!m_actAccept->isEnabled())
        return;
    // Unticked clears the stored login; ticked stores the fields only when the user typed in one,
    // so an untouched prefilled login is not written again.
    if (!m_chkLoginAutomatically->isChecked())
        m_data.settings().SetDefaultLoginInfo(QString(), QString());
    else if (m_edited)
        m_data.settings().SetDefaultLoginInfo(email(), password());
    QDialog::accept();
}

void TfrmPassword::updateAccept()
{
    // Both fields must be non-empty: e-mail "x" with an empty password keeps OK disabled.
    m_actAccept->setEnabled(!m_edtEmail->text().isEmpty() && !m_edtPassword->text().isEmpty());
}

void TfrmPassword::languageChanged()
{
    setWindowTitle(WindowCaption(m_translator->text(u"stLOGINTOAPP"), m_data.session().ProductTitle));
    // The translation is HTML-escaped before it goes into the rich-text link, so a < or & in it
    // shows as text.
    m_lblForgotPassword->setText(QStringLiteral("<a href=\"forgotpwd\">%1</a>")
                                     .arg(m_translator->text(u"lblForgotPassword").toHtmlEscaped()));
}
