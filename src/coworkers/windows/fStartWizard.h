#pragma once

#include <QDialog>
#include <QPixmap>
#include <QUrl>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TdtmAppData;
class WindowTranslator;

// The introduction wizard: the user's address, then four steps: what the program is, creating
// the account (or taking over the one an invitation made), inviting co-workers, and done.
class TfrmStartWizard : public QDialog
{
    Q_OBJECT

public:
    struct Openers
    {
        // The country and time-zone lists brought up to date.
        std::function<void()> refreshCatalogs;
        // The add-co-worker wizard; true when it ended with OK.
        std::function<bool(QWidget*)> addCoworker;
        // The film that presents the program, with its window caption.
        std::function<void(QWidget*, const QString&)> playFilm;
        // The main window's language switch (every open window follows); without it the language
        // table alone is switched and the choice stored.
        std::function<void(int languageId)> switchLanguage;
    };

    TfrmStartWizard(TdtmAppData& data, Openers openers, QWidget* parent = nullptr);

    int step() const { return m_step; }
    // The service site's page that says why an account needs an e-mail address, in the active
    // language.
    QUrl whyMyEmailUrl() const;
    // The wizard's picture: "Plomow.dat" of the program folder (a JPEG) when it is there, else the
    // program's mark.
    static QPixmap WizardPicture(const QString& programFolder);
    // 0 shows the welcome page; 1 to 4 the steps.
    void GoToStep(int step);

private:
    void languageChanged();
    void chooseLanguage(int index);
    void openWhyMyEmail();
    void specifyEmail();
    void setUpAccount();
    QString text(const char* key) const;

    TdtmAppData& m_data;
    Openers m_openers;
    WindowTranslator* m_translator = nullptr;
    int m_step = 0;
    bool m_takeOver = false;

    QStackedWidget* m_pages = nullptr;
    QLabel* m_lblThank1 = nullptr;
    QLabel* m_lblInstructions2 = nullptr;
    QLabel* m_lblErrorEmail = nullptr;
    QLineEdit* m_edtEmailAddress = nullptr;
    QComboBox* m_cbPreferredLanguage = nullptr;
    QLabel* m_lblLanguage = nullptr;
    QLabel* m_lblWhyEmail = nullptr;
    QLabel* m_stepTitles[4] = {};
    QWidget* m_stepRows[4] = {};
    QPushButton* m_btnAccount = nullptr;
};
