#pragma once

#include "coworkers/ProfileExchange.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WindowTranslator;

// The profile window: a new account (no e-mail given), the signed-in user's own profile, or
// another user's profile read only.
class TfrmProfile : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { NewAccount, Own, ReadOnly };

    // refreshCatalogs brings the country and time-zone lists up to date before they are read.
    TfrmProfile(TdtmAppData& data, bool confirmation, const QString& email,
                const std::function<void()>& refreshCatalogs, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    // The address a new account is made for, fixed (the introduction wizard's).
    void setFixedEmail(const QString& email);
    // Opened by the introduction wizard: a created account is signed in by the wizard.
    void setFromWizard(bool fromWizard) { m_fromWizard = fromWizard; }
    // An invited account is taken over: the code of the invitation mail is asked for too.
    void setTakeOver(bool takeOver);
    QString email() const;
    QString password() const;

    // The two letters of the initials from first and last name.
    static QString InitialsOf(const QString& first, const QString& last);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void preselectCountryOfLanguage();
    void load(const QString& email);
    void languageChanged();
    void updateAccept();
    void updateRequired();
    bool checksPass(bool creating);
    void copyInto(TUserProfile& profile) const;
    void saveNew();
    void updateUser();
    QString text(const char* key) const;

    TdtmAppData& m_data;
    ProfileExchange m_exchange;
    WindowTranslator* m_translator = nullptr;
    Mode m_mode = Mode::NewAccount;
    bool m_confirmation = false;
    bool m_fromWizard = false;
    bool m_changed = false;
    bool m_offline = false; // opened off line for an address: nothing to show
    bool m_offlineShown = false;
    TUserProfile m_loaded;
    QList<CatalogEntry> m_countries;
    QList<CatalogEntry> m_zones;

    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblReqFields = nullptr;
    QLabel* m_lblKnowUs = nullptr;
    QLineEdit* m_edMail = nullptr;
    QLabel* m_lblInvitationCode = nullptr;
    QLineEdit* m_edInvitationCode = nullptr;
    bool m_takeOver = false;
    QLineEdit* m_edFirstName = nullptr;
    QLineEdit* m_edLastName = nullptr;
    QLineEdit* m_edInitials = nullptr;
    QLineEdit* m_edPwd = nullptr;
    QLineEdit* m_edPwdConfirm = nullptr;
    QComboBox* m_cbxKnowUs = nullptr;
    QCheckBox* m_chkPublishProfile = nullptr;
    QLineEdit* m_edCompany = nullptr;
    QLineEdit* m_edAddress = nullptr;
    QLineEdit* m_edCity = nullptr;
    QLineEdit* m_edTelephone = nullptr;
    QLineEdit* m_edMobile = nullptr;
    QLineEdit* m_edWebPage = nullptr;
    QComboBox* m_cbxCountry = nullptr;
    QComboBox* m_cbxTimeZone = nullptr;
    QPushButton* m_btnAccept = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
