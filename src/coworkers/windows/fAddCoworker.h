#pragma once

#include "coworkers/AddCoworkerRun.h"

#include <QDialog>
#include <QList>
#include <functional>

class CoworkerRelations;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class ServiceRequests;
class WindowTranslator;

// The wizard that grows the user's network: addresses typed (or picked from an address book or the
// directory), the accounts among them confirmed, names asked for people without an account, the
// introduction of their invitation written, a summary, and Execute, which adds the existing accounts
// and invites the others.
class TfrmAddCoworker : public QDialog
{
    Q_OBJECT

public:
    struct Openers
    {
        // The directory search; the chosen address, or empty.
        std::function<QString(QWidget*)> directorySearch;
        // The address book picker with the field's text; the picked contacts, empty when cancelled.
        std::function<QList<TAddCoworkerItem>(QWidget*, const QString&)> pickContacts;
        std::function<void(const std::exception&)> recordError; // the exception manager, when given
        std::function<void(const QString& html)> preview;       // opens the preview page
    };

    TfrmAddCoworker(CoworkerRelations& relations, ServiceRequests& requests, Openers openers,
                    QWidget* parent = nullptr);

    // The confirmation page shows even when every address is an account to add (the invitation box).
    void setForceConfirmation(bool force) { m_forceConfirmation = force; }
    void setAddresses(const QString& text);

    int step() const { return m_step; }
    QLineEdit* edtEmailAddress() const { return m_edtEmail; }
    QListWidget* clSelectedAccounts() const { return m_clAccounts; }
    QTreeWidget* lvIncomplete() const { return m_lvIncomplete; }
    QPlainTextEdit* memIntroduction() const { return m_memIntroduction; }
    QPlainTextEdit* memResultLog() const { return m_memResultLog; }
    QLabel* lblStep2Title() const { return m_lblStep2Title; }
    QPushButton* btnContinue() const { return m_btnContinue; }
    QPushButton* btnBack() const { return m_btnBack; }
    const TEmailList& emails() const { return m_list; }
    QLineEdit* edtFirstName() const { return m_edtFirst; }
    QLineEdit* edtLastName() const { return m_edtLast; }
    QLineEdit* edtInitials() const { return m_edtInitials; }
    QAction* action(const QString& name) const;

    void Continue();
    void Back();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void languageChanged();
    void push(int step);
    void showPage(int step);
    void bindContinue(QAction* action);
    void enterStep(int step);
    void step1();
    void enterStep2();
    void enterStep4();
    void enterStep5();
    void enterStep6();
    void execute();
    void fillAccounts();
    void updateStep2();
    void updateStep4();
    void selectIncomplete();
    void updateAccountData();
    QList<int> incompleteItems() const;
    QString text(const char* key) const;

    CoworkerRelations& m_relations;
    ServiceRequests& m_requests;
    Openers m_openers;
    TEmailList m_list;
    QList<TAddCoworkerItem> m_picked;
    QList<int> m_history;
    int m_step = 1;
    bool m_forceConfirmation = false;
    bool m_shown = false;
    WindowTranslator* m_translator = nullptr;

    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_edtEmail = nullptr;
    QLabel* m_lblStep2Title = nullptr;
    QLabel* m_lblStep2Exp = nullptr;
    QListWidget* m_clAccounts = nullptr;
    QTreeWidget* m_lvIncomplete = nullptr;
    QLabel* m_lblSelected = nullptr;
    QLineEdit* m_edtFirst = nullptr;
    QLineEdit* m_edtLast = nullptr;
    QLineEdit* m_edtInitials = nullptr;
    QPlainTextEdit* m_memIntroduction = nullptr;
    QPlainTextEdit* m_memResume = nullptr;
    QLabel* m_lblWorking = nullptr;
    QProgressBar* m_progress = nullptr;
    QPlainTextEdit* m_memResultLog = nullptr;
    QPushButton* m_btnContinue = nullptr;
    QPushButton* m_btnBack = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QAction* m_bound = nullptr;
    QAction* m_actStep1 = nullptr;
    QAction* m_actStep2 = nullptr;
    QAction* m_actStep4 = nullptr;
    QAction* m_actStep5 = nullptr;
    QAction* m_actStep6 = nullptr;
    QAction* m_actFinish = nullptr;
    QAction* m_actImport = nullptr;
    QAction* m_actSearch = nullptr;
    QAction* m_actUpdateAccountData = nullptr;
    QAction* m_actPreview = nullptr;
};
