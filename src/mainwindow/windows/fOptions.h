#pragma once

#include "session/TUserContactItem.h"

#include <QDialog>
#include <QList>

class CalendarFeed;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QUrl;
class TRegistryInfo;
class WindowTranslator;

// The signed-in user's preferences and the proxy of this account, edited in four pages. "&Ok"
// writes every control back into the settings and saves them; "&Cancel" leaves them untouched.
class TfrmOptions : public QDialog
{
    Q_OBJECT

public:
    enum Page {
        Preferences = 0,
        NewTaskSettings = 1,
        ServerSettings = 2,
        ProxySettings = 3,
        CalendarPage = 4
    };

    // coworkers fill the default performer list. With onlyPage >= 0 only that page's tab is
    // shown (the proxy page after a failed start-up check); otherwise all, the first active.
    TfrmOptions(TRegistryInfo& settings, QList<TUserContactItem> coworkers, QString productTitle,
                int onlyPage = -1, QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }
    // Shows the calendar page for the signed-in user; its address is asked of the service when
    // the page is first shown. Without a feed (nobody signed in) the page stays hidden.
    void setCalendarFeed(CalendarFeed* feed);
    // The calendar page's actions: the address asked again, copied, renewed (after a question).
    void LoadCalendarAddress();
    void CopyCalendarAddress();
    void RenewCalendarAddress();

    // Writes the controls into the settings object and saves it; then closes with result 1.
    void accept() override;
    // Asks, then restores the user's defaults, the stored language, and reloads the controls.
    void RestoreDefaults();
    // Every control from the in-memory settings.
    void LoadControls();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void newTaskRadioChanged();
    void proxyRadioChanged();
    void languageChanged();
    void buildCalendarPage();
    void showCalendarAddress(const QUrl& address);

    TRegistryInfo& m_settings;
    QList<TUserContactItem> m_coworkers;
    QString m_productTitle;
    WindowTranslator* m_translator = nullptr;
    QTabWidget* m_pages = nullptr;
    QCheckBox* m_chkRunAtStart = nullptr;
    QCheckBox* m_chkSendNow = nullptr;
    QCheckBox* m_chkShowHints = nullptr;
    QCheckBox* m_chkHintsOnTray = nullptr;
    QRadioButton* m_rbUseLast = nullptr;
    QRadioButton* m_rbCustom = nullptr;
    QComboBox* m_cmbPerformer = nullptr;
    QComboBox* m_cmbDate = nullptr;
    QTimeEdit* m_dtpTime = nullptr;
    QLineEdit* m_edtHours = nullptr;
    QLineEdit* m_edtMinutes = nullptr;
    QLineEdit* m_edtHost = nullptr;
    QLineEdit* m_edtPeriod = nullptr;
    QRadioButton* m_rbDirect = nullptr;
    QRadioButton* m_rbManual = nullptr;
    QLineEdit* m_edtProxyServer = nullptr;
    QLineEdit* m_edtProxyPort = nullptr;
    QLineEdit* m_edtProxyUser = nullptr;
    QLineEdit* m_edtProxyPassword = nullptr;
    QPushButton* m_btnRestore = nullptr;
    CalendarFeed* m_calendarFeed = nullptr;
    QLineEdit* m_edtCalendarFeed = nullptr;
    QLabel* m_lblCalendarState = nullptr;
    QPushButton* m_btnCopyCalendar = nullptr;
    QPushButton* m_btnRenewCalendar = nullptr;
};
