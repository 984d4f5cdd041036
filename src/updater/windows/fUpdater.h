#pragma once

#include "updater/UpdaterCommandLine.h"
#include "updater/UpdaterSettings.h"

#include <QUrl>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TUpdater;

// The update wizard: search, show the release, download, verify and install it, restart the
// client. One window; closing it ends the program.
class TfrmUpdater : public QWidget
{
    Q_OBJECT

public:
    // What btnNext and btnCancel do at the moment (their actions).
    enum class NextAction { Search, Download };
    enum class CancelAction { Close, CloseAndRestart, CloseAsking };

    TfrmUpdater(const UpdaterCommandLine& commandLine, const UpdaterSettings& settings,
                QWidget* parent = nullptr);
    ~TfrmUpdater() override;

    // The check's address: UpdateURL (a client's "verifyupdate.dbsp" page becomes this server's
    // "CheckUpdates.dbsp"), else the client's service (`serviceUrl`, from --service), else
    // PLOMO_SERVICE_URL, else the built-in service address.
    static QUrl checkUrl(const UpdaterSettings& settings, const QString& serviceUrl, int softwareId,
                         const QString& checkSum);

    QString programFolder() const { return m_programFolder; }

public slots:
    void Search();
    void Download();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void setNextAction(NextAction action);
    void setCancelAction(CancelAction action);
    void onCancelClicked();
    void onDownloadFinished(bool success);
    void Install();
    void Restart();
    void showDownloadError(const QString& reason = {});
    void showRefusal(const QString& refusal);
    // Where the road ends without an install, the client that started this updater (and ended for
    // it) is started again, so the user is never left with nothing running.
    void restartOldClient();
    void startClient();
    static QString text(const char* key);
    void setMessage(std::function<QString()> message);
    void setStatus(std::function<QString()> status);
    bool downloadRunning() const;

    UpdaterCommandLine m_commandLine;
    UpdaterSettings m_settings;
    QString m_programFolder;
    TUpdater* m_updater = nullptr;
    QUrl m_packageUrl;
    bool m_allowClose = false;
    bool m_updaterRunning = false;
    bool m_firstShow = true;
    bool m_clientRestarted = false;
    bool m_installed = false;
    NextAction m_next = NextAction::Search;
    CancelAction m_cancel = CancelAction::Close;
    // lblMessage's and lblUpdateStatus's texts, made again when the language changes.
    std::function<QString()> m_message;
    std::function<QString()> m_status;

    QLabel* lblMessage = nullptr;
    QTableWidget* sgResult = nullptr;
    QProgressBar* pbarDownload = nullptr;
    QLabel* lblPercent = nullptr;
    QLabel* lblUpdateStatus = nullptr;
    QWidget* pnlRadios = nullptr;
    QCheckBox* rbxAlwaysNotifyme = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;
};
