/*
 * Edits one account profile in one of three modes: a new account, the user's own profile, or
 * someone else's profile shown read-only. The constructor fills the country and time-zone lists
 * from ProfileExchange, picks the mode from the email argument and the session's online state, and
 * then either preselects values for a new account or calls load. Edits set m_changed and rerun
 * updateAccept, which enables Accept only when the required fields are filled. Accept runs
 * checksPass and then saveNew or updateUser, both of which send the profile through
 * ProfileExchange. setTakeOver switches a new account to taking over an invited one with an
 * invitation code.
 */
#include "coworkers/windows/fProfile.h"

#include "lang/LanguageTable.h"
#include "net/ServiceRequests.h"
#include "session/Session.h"
#include "session/dmData.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/WaitPopup.h"
#include "ui/windows/WindowTranslator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Table = QStringLiteral("fProfile");

// Sets the wait cursor for the scope and restores it on every way out, an exception included.
struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

TfrmProfile::TfrmProfile(TdtmAppData& data, bool confirmation, const QString& email,
                         const std::function<void()>& refreshCatalogs, QWidget* parent)
    : QDialog(parent), m_data(data), m_exchange(data), m_confirmation(confirmation)
{
    // Catalogs are refreshed for a new account or when online; a known profile asked for while
    // offline keeps the lists as they are.
    if (refreshCatalogs && (m_data.session().isOnline() || email.isEmpty())) {
        BusyCursor busy;
        try {
            refreshCatalogs();
        } catch (const std::exception&) {
            // The lists stay as the mirror has them.
        }
    }
    setObjectName(Table);
    build();
    m_translator = new WindowTranslator(this, Table, [this] { languageChanged(); });

    // Each list entry keeps its catalog id as data, which load matches and copyInto reads.
    m_countries = m_exchange.Countries();
    m_zones = m_exchange.TimeZones();
    for (const CatalogEntry& c : m_countries)
        m_cbxCountry->addItem(c.name, c.id);
    for (const CatalogEntry& z : m_zones)
        m_cbxTimeZone->addItem(z.name, z.id);

    // Offline mode applies only when an existing profile is asked for; a new account goes on
    // whatever the connection.
    m_offline = !email.isEmpty() && !m_data.session().isOnline();
    if (!m_offline)
        preselectCountryOfLanguage();
    if (email.isEmpty()) {
        m_mode = Mode::NewAccount;
        BusyCursor busy;
        const QStringList methods = m_exchange.KnowUsMethods();
        if (!methods.isEmpty())
            m_cbxKnowUs->addItems(methods);
        // No answer is preselected, so updateAccept keeps Accept disabled until one is picked.
        m_cbxKnowUs->setCurrentIndex(-1);
        // The computer's offset from UTC and country preselect the lists.
        const int gmt = QDateTime::currentDateTime().offsetFromUtc() / 3600;
        for (int i = 0; i < m_zones.size(); ++i) {
            if (m_zones.at(i).gmt == gmt) {
                // The eighth entry shares its offset with the ninth, the one meant.
                m_cbxTimeZone->setCurrentIndex(i == 7 && m_zones.size() > 8 ? 8 : i);
                break;
            }
        }
        // The computer's country, when the list names it the same way, wins over the language's.
        const QString country = QLocale::territoryToString(QLocale().territory());
        const int found = m_cbxCountry->findText(country);
        if (found >= 0)
            m_cbxCountry->setCurrentIndex(found);
    } else if (m_offline) {
        // Nothing can be loaded: the connection error is shown, and the window closes when shown.
        m_mode = Mode::ReadOnly;
        m_lblKnowUs->hide();
        m_cbxKnowUs->hide();
    } else {
        m_lblKnowUs->hide();
        m_cbxKnowUs->hide();
        load(email);
    }
    // Retranslation comes after the mode is set, because the title and button texts depend on it.
    m_translator->retranslate();
    // Filling the fields during setup does not count as a change; only later user edits set the
    // flag.
    m_changed = false;
    updateAccept();
}

void TfrmProfile::preselectCountryOfLanguage()
{
    const LanguageTable* table = LanguageTable::current();
    // Without a language table, language 1 is assumed. Ids 2 and 3 pick Mexico and Germany and any
    // other id the United States entry, each only if the list holds exactly that name.
    const int language = table ? table->languageId() : 1;
    const QString country = language == 2   ? QStringLiteral("Mexico")
                            : language == 3 ? QStringLiteral("Germany")
                                            : QStringLiteral("United States (USA)");
    const int found = m_cbxCountry->findText(country);
    if (found >= 0)
        m_cbxCountry->setCurrentIndex(found);
    // The first zone is selected here; a new account then overrides it with the zone matching the
    // computer's offset.
    if (m_cbxTimeZone->count() > 0)
        m_cbxTimeZone->setCurrentIndex(0);
}

void TfrmProfile::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Acts only in offline mode and only once: the error is shown and the window rejected.
    if (!m_offline || m_offlineShown)
        return;
    m_offlineShown = true;
    // Deferred to the event loop, so the message and reject run after the window has finished
    // showing.
    QTimer::singleShot(0, this, [this] {
        ShowMessageDlg(MessageKind::Error, m_data.session().ProductTitle, text("stUSerProfile"),
                       text("stCONNECTIONERROR"));
        reject();
    });
}

void TfrmProfile::build()
{
    setMinimumWidth(520);
    auto* layout = new QVBoxLayout(this);
    m_lblTitle = label(this, "lblTitle");
    QFont bold = m_lblTitle->font();
    bold.setBold(true);
    m_lblTitle->setFont(bold);
    layout->addWidget(m_lblTitle);

    auto* form = new QFormLayout;
    m_edMail = lineEdit(this, "edMail", 128);
    // Only letters, digits and the characters @ . - _ & ^ can be typed into the address.
    m_edMail->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9@.\\-_&^]*")), m_edMail));
    m_edInvitationCode = lineEdit(this, "edInvitationCode", 32);
    m_lblInvitationCode = label(this, "lblInvitationCode");
    m_edFirstName = lineEdit(this, "edFirstName", 64);
    m_edLastName = lineEdit(this, "edLastName", 128);
    m_edInitials = lineEdit(this, "edInitials", 5);
    m_edPwd = lineEdit(this, "edPwd", 32);
    m_edPwd->setEchoMode(QLineEdit::Password);
    m_edPwdConfirm = lineEdit(this, "edPwdCOnfirm", 32);
    m_edPwdConfirm->setEchoMode(QLineEdit::Password);
    m_cbxKnowUs = new QComboBox(this);
    m_cbxKnowUs->setObjectName(QStringLiteral("cbxKnowUs"));
    m_lblKnowUs = label(this, "lblknowus");
    m_chkPublishProfile = new QCheckBox(this);
    m_chkPublishProfile->setObjectName(QStringLiteral("chkPublishProfile"));
    m_chkPublishProfile->setChecked(true);
    m_edCompany = lineEdit(this, "edCompany", 128);
    m_edAddress = lineEdit(this, "edAddress", 255);
    m_edCity = lineEdit(this, "edCity", 64);
    m_edTelephone = lineEdit(this, "edTelephone", 64);
    m_edMobile = lineEdit(this, "edMobile", 64);
    m_edWebPage = lineEdit(this, "edWebPage", 255);
    m_cbxCountry = new QComboBox(this);
    m_cbxCountry->setObjectName(QStringLiteral("cbxCountry"));
    m_cbxTimeZone = new QComboBox(this);
    m_cbxTimeZone->setObjectName(QStringLiteral("cbxTimeZone"));

    form->addRow(label(this, "lblMail"), m_edMail);
    // The invitation code row stays hidden until setTakeOver(true).
    form->addRow(m_lblInvitationCode, m_edInvitationCode);
    m_lblInvitationCode->hide();
    m_edInvitationCode->hide();
    connect(m_edInvitationCode, &QLineEdit::textEdited, this, &TfrmProfile::updateAccept);
    form->addRow(label(this, "lblFirstName"), m_edFirstName);
    form->addRow(label(this, "lblLastName"), m_edLastName);
    form->addRow(label(this, "lblInitials"), m_edInitials);
    form->addRow(label(this, "lblPwd"), m_edPwd);
    form->addRow(label(this, "lblPwdConfirm"), m_edPwdConfirm);
    form->addRow(m_lblKnowUs, m_cbxKnowUs);
    form->addRow(QString(), m_chkPublishProfile);
    form->addRow(label(this, "lblCompany"), m_edCompany);
    form->addRow(label(this, "lblAddress"), m_edAddress);
    form->addRow(label(this, "lblCity"), m_edCity);
    form->addRow(label(this, "lblCountry"), m_cbxCountry);
    form->addRow(label(this, "lblTelephone"), m_edTelephone);
    form->addRow(label(this, "lblMobile"), m_edMobile);
    form->addRow(label(this, "lblWebPage"), m_edWebPage);
    form->addRow(label(this, "lblTimeZone"), m_cbxTimeZone);
    layout->addLayout(form);
    m_lblReqFields = label(this, "lblReqFields");
    m_lblReqFields->setWordWrap(true);
    layout->addWidget(m_lblReqFields);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnAccept = new QPushButton(this);
    m_btnAccept->setObjectName(QStringLiteral("btnAccept"));
    m_btnAccept->setDefault(true);
    m_btnCancel = new QPushButton(this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_btnAccept);
    buttons->addWidget(m_btnCancel);
    layout->addLayout(buttons);

    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The mode decides what Accept does: a new account is created and an own profile updated,
    // while in read-only mode the button is hidden.
    connect(m_btnAccept, &QPushButton::clicked, this, [this] {
        if (m_mode == Mode::NewAccount)
            saveNew();
        else
            updateUser();
    });
    // textEdited and activated fire only on user input, so filling fields in code never marks the
    // form as changed.
    const auto changed = [this] {
        m_changed = true;
        updateAccept();
    };
    for (QLineEdit* e :
         {m_edMail, m_edInitials, m_edCompany, m_edAddress, m_edTelephone, m_edMobile, m_edCity, m_edWebPage})
        connect(e, &QLineEdit::textEdited, this, changed);
    connect(m_cbxCountry, &QComboBox::activated, this, changed);
    connect(m_cbxTimeZone, &QComboBox::activated, this, changed);
    connect(m_cbxKnowUs, &QComboBox::currentIndexChanged, this, [this] {
        updateRequired();
        updateAccept();
    });
    // Example: first name " ana" and last name "lee" give "AL"; when both are empty, the typed
    // initials are kept.
    const auto nameChanged = [this] {
        const QString initials = InitialsOf(m_edFirstName->text(), m_edLastName->text());
        if (!initials.isEmpty())
            m_edInitials->setText(initials);
        m_changed = true;
        updateAccept();
    };
    connect(m_edFirstName, &QLineEdit::textEdited, this, nameChanged);
    connect(m_edLastName, &QLineEdit::textEdited, this, nameChanged);
    connect(m_chkPublishProfile, &QCheckBox::clicked, this, changed);
    // The form counts as changed only once both password fields match; a mismatch leaves the flag
    // as it was.
    const auto passwordChanged = [this] {
        if (m_edPwd->text() == m_edPwdConfirm->text())
            m_changed = true;
        updateAccept();
    };
    connect(m_edPwd, &QLineEdit::textEdited, this, passwordChanged);
    connect(m_edPwdConfirm, &QLineEdit::textEdited, this, passwordChanged);
    // Leaving the address field replaces the required-fields text with the wrong-address message,
    // or clears it for a valid address.
    connect(m_edMail, &QLineEdit::editingFinished, this, [this] {
        m_lblReqFields->setText(IsValidAccountEmail(m_edMail->text()) ? QString() : text("stWRONGEMAIL"));
    });
    // The required list is rebuilt whenever one of these fields finishes editing.
    for (QLineEdit* e : {m_edFirstName, m_edLastName, m_edInitials, m_edPwd, m_edPwdConfirm})
        connect(e, &QLineEdit::editingFinished, this, &TfrmProfile::updateRequired);
}

QString TfrmProfile::text(const char* key) const
{
    // Keys are Latin-1 and are looked up in this window's translation table.
    return m_translator->text(QString::fromLatin1(key));
}

QString TfrmProfile::InitialsOf(const QString& first, const QString& last)
{
    // Takes the upper-cased first character of each trimmed name; either name may be empty, giving
    // one letter or an empty text.
    const QString f = first.trimmed();
    const QString l = last.trimmed();
    QString initials;
    if (!f.isEmpty())
        initials += f.at(0).toUpper();
    if (!l.isEmpty())
        initials += l.at(0).toUpper();
    return initials;
}

void TfrmProfile::setTakeOver(bool takeOver)
{
    // Needs the widgets already built; while on, the invitation code is required for Accept.
    m_takeOver = takeOver;
    m_lblInvitationCode->setVisible(takeOver);
    m_edInvitationCode->setVisible(takeOver);
    updateAccept();
}

void TfrmProfile::setFixedEmail(const QString& email)
{
    m_edMail->setText(email);
    // The address can no longer be edited.
    m_edMail->setEnabled(false);
    if (IsValidAccountEmail(email))
        m_lblReqFields->clear(); // no "Email is wrong" for an address the user cannot change
    updateAccept();
}

QString TfrmProfile::email() const
{
    return m_edMail->text().trimmed();
}

QString TfrmProfile::password() const
{
    return m_edPwd->text();
}

void TfrmProfile::load(const QString& email)
{
    {
        BusyCursor busy;
        // When loading fails, the requested address is still put into the profile so the form
        // shows it.
        if (!m_exchange.LoadUserInfo(m_loaded, email))
            m_loaded.email = email;
    }
    const TUserProfile& p = m_loaded;
    m_edMail->setText(p.email);
    m_edFirstName->setText(p.firstName);
    m_edLastName->setText(p.lastName);
    m_edInitials->setText(p.initials);
    m_edAddress->setText(p.address);
    m_edCity->setText(p.city);
    m_edTelephone->setText(p.telephone);
    m_edMobile->setText(p.cellPhone);
    m_edCompany->setText(p.company);
    m_edWebPage->setText(p.webPage);
    // "S" ticks the publish box; copyInto writes back "S" or "N".
    m_chkPublishProfile->setChecked(p.listMyProfile == QLatin1String("S"));
    // An id missing from the list gives index -1, which leaves no entry selected.
    m_cbxCountry->setCurrentIndex(m_cbxCountry->findData(p.countryId));
    m_cbxTimeZone->setCurrentIndex(m_cbxTimeZone->findData(p.timeZoneId));
    // Confirmation mode edits the loaded profile as the user's own even when the ids differ.
    const bool own = m_confirmation || p.userId == m_data.session().UserId();
    m_mode = own ? Mode::Own : Mode::ReadOnly;
    if (m_mode == Mode::Own) {
        // The service never sends a password back; the session holds the one the user signed in with.
        const QString password =
            p.userId == m_data.session().UserId() ? m_data.session().Profile.password : QString();
        m_edPwd->setText(password);
        m_edPwdConfirm->setText(password);
        return;
    }
    // Read-only mode disables every line edit and combo box and sets them in bold, then hides
    // Accept and the publish box.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            w->setEnabled(false);
            QFont bold = w->font();
            bold.setBold(true);
            w->setFont(bold);
        }
    }
    m_btnAccept->hide();
    m_chkPublishProfile->hide();
}

void TfrmProfile::languageChanged()
{
    // In read-only mode the title names the shown person and Cancel becomes Close.
    if (m_mode == Mode::ReadOnly) {
        m_lblTitle->setText(text("stNOTMYPRFL") + m_loaded.fullName());
        m_btnCancel->setText(text("stCLOSE"));
    } else if (m_mode == Mode::NewAccount) {
        m_lblTitle->setText(text(m_confirmation ? "stCONFIRMPROFILE" : "stCREATEUSER"));
    } else {
        m_lblTitle->setText(text(m_confirmation ? "stCONFIRMPROFILE" : "lblTitle"));
    }
    // The window title names the loaded person only when a first name came back.
    if (m_mode != Mode::NewAccount && !m_loaded.firstName.isEmpty())
        setWindowTitle(m_data.session().ProductTitle.trimmed() + QStringLiteral(" - ") + m_loaded.fullName());
    if (m_mode != Mode::NewAccount)
        m_btnAccept->setText(text("actUpdateUser"));
}

void TfrmProfile::updateAccept()
{
    bool ok = true;
    // Fields are checked untrimmed, so a single space counts as filled here; checksPass trims
    // before its own check.
    for (QLineEdit* e : {m_edMail, m_edFirstName, m_edLastName, m_edPwd, m_edPwdConfirm, m_edInitials})
        ok = ok && !e->text().isEmpty();
    // isVisibleTo tests against this dialog, so the check works before the window is shown; the
    // answer list is hidden outside new-account mode.
    if (m_cbxKnowUs->isVisibleTo(this))
        ok = ok && m_cbxKnowUs->currentIndex() >= 0;
    if (m_takeOver)
        ok = ok && !m_edInvitationCode->text().trimmed().isEmpty();
    m_btnAccept->setEnabled(ok);
}

void TfrmProfile::updateRequired()
{
    QStringList missing;
    if (!IsValidAccountEmail(m_edMail->text()))
        missing << text("stWRONGEMAIL");
    // Captions reuse the labels' translation keys: with first and last names missing, the text is
    // the stAREREQUIRED text followed by those two captions joined with ", ".
    const struct
    {
        QLineEdit* edit;
        const char* caption;
    } required[] = {{m_edFirstName, "lblFirstName"},
                    {m_edPwd, "lblPwd"},
                    {m_edPwdConfirm, "lblPwdConfirm"},
                    {m_edLastName, "lblLastName"},
                    {m_edInitials, "lblInitials"}};
    for (const auto& r : required) {
        if (r.edit->text().isEmpty())
            missing << text(r.caption);
    }
    if (m_cbxKnowUs->isVisibleTo(this) && m_cbxKnowUs->currentIndex() < 0)
        missing << text("lblknowus");
    m_lblReqFields->setText(missing.isEmpty() ? QString()
                                              : text("stAREREQUIRED") + missing.join(QStringLiteral(", ")));
}

bool TfrmProfile::checksPass(bool creating)
{
    const QString title = m_data.session().ProductTitle;
    // Checks run in this order and stop at the first failure: the answer list (new accounts only),
    // password match, fields empty after trimming, then address validity.
    if (creating && m_cbxKnowUs->currentIndex() < 0) {
        ShowMessageDlg(MessageKind::Error, title, text("stUSerProfile"), text("stKNOWUS"));
        m_cbxKnowUs->setFocus();
        return false;
    }
    if (m_edPwd->text() != m_edPwdConfirm->text()) {
        ShowMessageDlg(MessageKind::Error, title, text("stUSerProfile"), text("stPWDERROR"));
        return false;
    }
    for (QLineEdit* e : {m_edMail, m_edPwd, m_edFirstName, m_edLastName, m_edInitials}) {
        if (e->text().trimmed().isEmpty()) {
            ShowMessageDlg(MessageKind::Error, title, text("stUSerProfile"), text("stEMPTYFIELDERROR"));
            e->setFocus();
            return false;
        }
    }
    // An invalid address gets no message box; updateRequired puts the reason into the
    // required-fields label.
    if (!IsValidAccountEmail(m_edMail->text())) {
        updateRequired();
        return false;
    }
    return true;
}

void TfrmProfile::copyInto(TUserProfile& p) const
{
    p.email = m_edMail->text().trimmed();
    p.password = m_edPwd->text();
    p.firstName = m_edFirstName->text().trimmed();
    p.lastName = m_edLastName->text().trimmed();
    p.initials = m_edInitials->text().trimmed();
    p.address = m_edAddress->text().trimmed();
    p.city = m_edCity->text().trimmed();
    p.telephone = m_edTelephone->text().trimmed();
    p.cellPhone = m_edMobile->text().trimmed();
    p.company = m_edCompany->text().trimmed();
    p.webPage = m_edWebPage->text().trimmed();
    // Without a selection, the country and time zone stay as p already holds them: the loaded
    // values on update, the defaults on creation.
    if (m_cbxCountry->currentIndex() >= 0)
        p.countryId = m_cbxCountry->currentData().toInt();
    if (m_cbxTimeZone->currentIndex() >= 0)
        p.timeZoneId = m_cbxTimeZone->currentData().toInt();
    p.sex = QLatin1Char(' ');
    p.listMyProfile = m_chkPublishProfile->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

void TfrmProfile::saveNew()
{
    if (!checksPass(true))
        return;
    const QString title = m_data.session().ProductTitle;
    int code = ProfileExchange::Unreachable;
    {
        BusyCursor busy;
        code = m_exchange.CheckEmailAvailability(email());
    }
    // With no answer, the error text is the last communication failure if that was an untrusted
    // certificate, and the generic unavailable message otherwise.
    if (code == ProfileExchange::Unreachable)
        ShowMessageDlg(MessageKind::Error, title, QString(),
                       m_data.requests().lastCommFailureIsUntrustedCertificate()
                           ? m_data.requests().lastCommFailure()
                           : text("stSERVERISNOTAVIABLE"));
    // An invitation prepared the account: whoever has the code of its mail takes it over, from
    // the sign-in dialog's "New User" as well as from the introduction wizard.
    if (code == ProfileExchange::Invited && !m_takeOver) {
        setTakeOver(true);
        ShowMessageDlg(MessageKind::Information, title, text("stUSerProfile"),
                       text("stINVITEDACCOUNT").arg(email()));
        m_edInvitationCode->setFocus();
        // Returns so the user can type the code; the next Accept runs the check again, now
        // expecting Invited.
        return;
    }
    // A takeover needs the address to still be invited and a new account needs it free; any other
    // answer is reported as an existing user.
    const int expected = m_takeOver ? ProfileExchange::Invited : ProfileExchange::Free;
    if (code != expected) {
        ShowMessageDlg(MessageKind::Error, title, QString(), text("stUSERSEXISTSINDB").arg(email()));
        return;
    }
    TUserProfile profile;
    copyInto(profile);
    ShowWaitPopup(MessageKind::Progress, text("stUSerProfile"), QString(), text("stUPDATING"));
    // The wait popup is closed before an exception from the save passes on to the caller.
    try {
        m_exchange.SaveUserInfo(profile, m_cbxKnowUs->currentText(),
                                m_takeOver ? m_edInvitationCode->text().trimmed() : QString());
    } catch (...) {
        CloseWaitPopup();
        throw;
    }
    CloseWaitPopup();
    // When the dialog comes from the wizard, a progress popup stays open instead of a message box.
    if (m_fromWizard)
        ShowWaitPopup(MessageKind::Progress, title, QString(), text("stUSERADDEDCORRECTLYLOGIN"));
    else
        ShowMessageDlg(MessageKind::Information, title, QString(), text("stUSERADDEDCORRECTLY"));
    accept();
}

void TfrmProfile::updateUser()
{
    if (!checksPass(false))
        return;
    // Changing the address needs a confirmation; declining keeps the window open with nothing
    // saved.
    if (email() != m_loaded.email &&
        ShowMessageDlg(MessageKind::Confirmation, m_data.session().ProductTitle, text("stCHANGINGEMAIL"),
                       text("stCHANGEEMAIL")) != MessageResult::Ok)
        return;
    // Without a change, Accept just closes. The profile starts from m_loaded, so fields the form
    // does not show keep their loaded values.
    if (m_changed) {
        TUserProfile profile = m_loaded;
        copyInto(profile);
        ShowWaitPopup(MessageKind::Progress, text("stUSerProfile"), QString(), text("stUPDATING"));
        try {
            m_exchange.SaveUserInfo(profile, QString());
        } catch (...) {
            CloseWaitPopup();
            throw;
        }
        CloseWaitPopup();
        // After a successful save, m_loaded follows the saved profile.
        m_loaded = profile;
    }
    accept();
}
