/*
 * Builds the update wizard window by hand and drives it through its steps. Search asks the check
 * address and fills the one-row result table, Download hands the package address to TUpdater, and
 * onDownloadFinished leads to Install, which verifies the package with PackageInstaller::check
 * before asking the client to close and installing it. m_next and m_cancel choose what the two
 * buttons do, and m_allowClose with m_updaterRunning decides whether closing asks first.
 * m_clientRestarted and m_installed decide whether closing starts the old client or the new one,
 * and keep startClient from running twice. Message and status texts are kept as functions so
 * retranslate can build them again in a new language.
 */
#include "updater/windows/fUpdater.h"

#include "BuildConfig.h"
#include "updater/ClientLink.h"
#include "updater/PackageInstaller.h"
#include "updater/UpdaterTexts.h"
#include "updater/uUpdater.h"
#include "util/Errors.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

constexpr int SoftwareId = 3;
// The package is written into the program folder under this name and removed after an install or a
// refusal.
const QString kPackageName = QStringLiteral("NewUpdates.vt");

QString t(const char* key)
{
    return UpdaterTexts::text(key);
}

QString refusalText(const PackageInstaller::Result& result)
{
    // A downgrade is reported before any refusal kind is looked at. Refusal kinds not listed below
    // fall to the invalid text.
    if (result.downgrade)
        return t("cREFUSE_DOWNGRADE");
    switch (result.refusal) {
    case UpdatePackage::Refusal::BadSignature:
    case UpdatePackage::Refusal::NoKey:
        return t("cREFUSE_SIGNATURE");
    case UpdatePackage::Refusal::WrongHash:
    case UpdatePackage::Refusal::WrongSize:
        return t("cREFUSE_DAMAGED");
    default:
        return t("cREFUSE_INVALID");
    }
}

} // namespace

TfrmUpdater::TfrmUpdater(const UpdaterCommandLine& commandLine, const UpdaterSettings& settings,
                         QWidget* parent)
    : QWidget(parent), m_commandLine(commandLine), m_settings(settings)
{
    setObjectName(QStringLiteral("TfrmUpdater"));
    // --program-folder overrides the updater's own folder. cleanPath drops trailing slashes and
    // "..", so every path built from it, and isSystemInstall, see one form.
    m_programFolder =
        QDir::cleanPath(commandLine.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                            : commandLine.programFolder);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    // One row of two columns. Its items are created here so Search can set their texts through
    // item(0, 0) and item(0, 1) without null checks.
    sgResult = new QTableWidget(1, 2, this);
    sgResult->setObjectName(QStringLiteral("sgResult"));
    sgResult->verticalHeader()->hide();
    sgResult->horizontalHeader()->setStretchLastSection(true);
    sgResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgResult->setItem(0, 0, new QTableWidgetItem);
    sgResult->setItem(0, 1, new QTableWidgetItem);
    sgResult->hide();
    pbarDownload = new QProgressBar(this);
    pbarDownload->setObjectName(QStringLiteral("pbarDownload"));
    pbarDownload->setTextVisible(false);
    pbarDownload->hide();
    lblPercent = new QLabel(this);
    lblPercent->setObjectName(QStringLiteral("lblPercent"));
    lblPercent->hide();
    lblUpdateStatus = new QLabel(this);
    lblUpdateStatus->setObjectName(QStringLiteral("lblUpdateStatus"));
    lblUpdateStatus->setWordWrap(true);
    lblUpdateStatus->hide();
    pnlRadios = new QWidget(this);
    pnlRadios->setObjectName(QStringLiteral("pnlRadios"));
    rbxAlwaysNotifyme = new QCheckBox(pnlRadios);
    rbxAlwaysNotifyme->setObjectName(QStringLiteral("rbxAlwaysNotifyme"));
    auto* radios = new QHBoxLayout(pnlRadios);
    radios->addWidget(rbxAlwaysNotifyme);
    btnNext = new QPushButton(this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlRadios);
    buttons->addStretch();
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(sgResult);
    layout->addWidget(pbarDownload);
    layout->addWidget(lblPercent);
    layout->addWidget(lblUpdateStatus);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(520, 300);

    // The updater is a child of the window, so it lives exactly as long as the window.
    m_updater = new TUpdater(this);
    m_updater->attach(pbarDownload, lblPercent);
    connect(m_updater, &TUpdater::finished, this, &TfrmUpdater::onDownloadFinished);
    // Next searches or downloads depending on m_next, which setNextAction keeps in step with the
    // caption.
    connect(btnNext, &QPushButton::clicked, this, [this] {
        if (m_next == NextAction::Search)
            Search();
        else
            Download();
    });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmUpdater::onCancelClicked);
    // A double click downloads only in the state where Next would download, with the release
    // offered and Next enabled.
    connect(sgResult, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_next == NextAction::Download && btnNext->isEnabled())
            Download();
    });
    // The box is ticked only for a stored "2". Each click writes the setting at once rather than
    // when the window closes.
    rbxAlwaysNotifyme->setChecked(m_settings.updaterStatus() == QLatin1String("2"));
    connect(rbxAlwaysNotifyme, &QCheckBox::clicked, this,
            [this](bool ticked) { m_settings.saveUpdaterStatus(ticked); });

    // What a killed earlier run left is cleared, and CheckSum follows the installed release.
    if (!PackageInstaller::isSystemInstall(m_programFolder)) {
        PackageInstaller(m_programFolder, {}).recover();
        if (const auto installed = UpdatePackage::installedManifest(m_programFolder);
            installed && installed->build != m_settings.checkSum())
            m_settings.writeCheckSum(installed->build);
    }
    // The setters run before retranslate, which calls them again with m_next and m_cancel so the
    // button captions come out in the current language.
    setNextAction(NextAction::Search);
    setCancelAction(CancelAction::Close);
    setWindowTitle(QStringLiteral("Online Updater"));
    retranslate();
}

TfrmUpdater::~TfrmUpdater() = default;

QUrl TfrmUpdater::checkUrl(const UpdaterSettings& settings, const QString& serviceUrl, int softwareId,
                           const QString& checkSum)
{
    // A stored UpdateURL wins over every service source; serviceUrl and the environment are only
    // read when it is empty.
    QString address = settings.updateUrl();
    if (address.isEmpty()) {
        QString base = serviceUrl;
        if (base.isEmpty())
            base = qEnvironmentVariable("PLOMO_SERVICE_URL");
        if (base.isEmpty())
            base = QString::fromLatin1(BuildConfig::DefaultBaseUrl);
        // All trailing slashes go, so a base "X//" becomes "X/operations/CheckUpdates.dbsp" with
        // exactly one separator.
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        address = base + QStringLiteral("/operations/CheckUpdates.dbsp");
    }
    // The client's UpdateURL names its own page of the same server.
    address.replace(QStringLiteral("verifyupdate.dbsp"), QStringLiteral("CheckUpdates.dbsp"),
                    Qt::CaseInsensitive);
    QUrl url(address);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("softid"), QString::number(softwareId));
    // The checksum is percent-encoded before it enters the query. Search also calls this with an
    // empty checksum, only as a base for resolving the package address.
    query.addQueryItem(QStringLiteral("CHCKSUM"), QString::fromLatin1(QUrl::toPercentEncoding(checkSum)));
    url.setQuery(query);
    return url;
}

QString TfrmUpdater::text(const char* key)
{
    return t(key);
}

// The function is called now and kept. An empty function clears the label and keeps retranslate
// from refilling it later.
void TfrmUpdater::setMessage(std::function<QString()> message)
{
    m_message = std::move(message);
    lblMessage->setText(m_message ? m_message() : QString());
}

void TfrmUpdater::setStatus(std::function<QString()> status)
{
    m_status = std::move(status);
    lblUpdateStatus->setText(m_status ? m_status() : QString());
}

void TfrmUpdater::setNextAction(NextAction action)
{
    m_next = action;
    btnNext->setText(action == NextAction::Search ? t("actSearching") : t("actDownloading"));
}

void TfrmUpdater::setCancelAction(CancelAction action)
{
    m_cancel = action;
    if (action == CancelAction::Close)
        btnCancel->setText(t("ActClose"));
    else if (action == CancelAction::CloseAndRestart)
        btnCancel->setText(t("actCloseansExecte"));
    // Without an action the button keeps its caption.
}

void TfrmUpdater::retranslate()
{
    // Before the first show the title is left alone; showEvent sets it then, and this keeps it
    // current on later language changes.
    if (!m_firstShow)
        setWindowTitle(m_commandLine.displayTitle + t("stUPDATER"));
    // The spaces indent the captions, matching the indent Search gives the row's cells.
    sgResult->setHorizontalHeaderLabels(
        {QString(4, QLatin1Char(' ')) + t("cFILENAME"), QString(8, QLatin1Char(' ')) + t("cFILESIZE")});
    sgResult->setAccessibleName(t("sgResult.name"));
    rbxAlwaysNotifyme->setText(t("rbxAlwaysNotifyme"));
    m_updater->setCompletedWord(t("FstCompleted"));
    setNextAction(m_next);
    setCancelAction(m_cancel);
    if (m_message)
        lblMessage->setText(m_message());
    if (m_status)
        lblUpdateStatus->setText(m_status());
}

void TfrmUpdater::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void TfrmUpdater::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_firstShow)
        return;
    m_firstShow = false;
    setWindowTitle(m_commandLine.displayTitle + t("stUPDATER"));
    const QString title = m_commandLine.displayTitle;
    setMessage([title] { return title + t("cMSG_WELCOME"); });
    // Mode 0 waits for Next. Modes 1 and 2 search by themselves, and any mode above 0 hides the
    // notify box, even one that does not search.
    if (m_commandLine.mode > 0) {
        // The automatic search starts once the window is up and idle.
        QTimer::singleShot(0, this, [this] {
            pnlRadios->hide();
            if (m_commandLine.mode == 1 || m_commandLine.mode == 2)
                Search();
        });
    }
}

void TfrmUpdater::Search()
{
    pnlRadios->hide();
    setMessage([] { return t("cMSG_SEARCHING"); });
    // Lets the searching text paint before check blocks the window.
    QCoreApplication::processEvents();
    btnNext->setEnabled(false);
    QString answer;
    try {
        answer = m_updater->check(
            checkUrl(m_settings, m_commandLine.serviceUrl, SoftwareId, m_settings.checkSum()));
    } catch (const EPlomoError& e) {
        // Left on the searching text with Next disabled; Close ends the program.
        restartOldClient();
        // open() shows the box modal to the window and returns at once; the box deletes itself
        // when closed, so Search returns without waiting.
        auto* box = new QMessageBox(QMessageBox::Critical, windowTitle(), e.message(), QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    // An empty answer closes the window without a message, in every mode.
    if (answer.isEmpty()) {
        m_allowClose = true;
        restartOldClient();
        close();
        return;
    }
    // An answer that begins with a comma means there is no release. The automatic modes close
    // quietly, while mode 0 says so and keeps the window open.
    if (answer.startsWith(QLatin1Char(','))) {
        m_allowClose = true;
        restartOldClient();
        if (m_commandLine.mode > 0) {
            close();
            return;
        }
        setMessage([] { return t("cMSG_NOUPDATES"); });
        lblPercent->hide();
        setCancelAction(CancelAction::Close);
        return;
    }
    show();
    // The answer reads "name,size,address", and every part from the third on is joined again, so
    // the address may hold commas. For example, "1Setup.vt,2048.4,pkg/a,b" gives the name
    // "Setup.vt", 2048.4 KB and the address "pkg/a,b".
    const QStringList parts = answer.split(QLatin1Char(','));
    QString name = parts.value(0);
    if (name.startsWith(QLatin1Char('0')) || name.startsWith(QLatin1Char('1')))
        name = name.mid(1);
    bool sizeOk = false;
    const double size = parts.value(1).trimmed().toDouble(&sizeOk);
    // With fewer than three parts, or a size that is not a number, the error box is shown and the
    // window stays on the searching text with Next disabled.
    if (parts.size() < 3 || !sizeOk) {
        auto* box =
            new QMessageBox(QMessageBox::Critical, windowTitle(),
                            QStringLiteral("'%1' is not a valid floating point value").arg(parts.value(1)),
                            QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    sgResult->item(0, 0)->setText(QString(5, QLatin1Char(' ')) + name);
    // Rounded half up: 2048.5 becomes 2049, while 0.4 becomes 0 and shows as " KB" only.
    const qint64 kilobytes = qint64(size + 0.5);
    sgResult->item(0, 1)->setText(
        QString(10, QLatin1Char(' ')) +
        (kilobytes == 0 ? QString() : QLocale(QLocale::English).toString(kilobytes)) + QStringLiteral(" KB"));
    // The package's address may be given relative to the check's page.
    m_packageUrl = checkUrl(m_settings, m_commandLine.serviceUrl, SoftwareId, QString())
                       .resolved(QUrl(parts.mid(2).join(QLatin1Char(',')).trimmed()));
    // A system install shows the release but offers no download, because Next stays disabled.
    if (PackageInstaller::isSystemInstall(m_programFolder)) {
        const QString title = m_commandLine.displayTitle;
        setMessage([title] { return t("cMSG_SYSTEMINSTALL").arg(title); });
        sgResult->show();
        setCancelAction(CancelAction::Close);
        m_allowClose = true;
        restartOldClient();
        return;
    }
    // Mode 1 downloads as soon as a release is found; mode 2 stops here for the user to decide.
    if (m_commandLine.mode == 1) {
        Download();
        return;
    }
    setMessage([] { return t("cMSG_UPDATEAVIABLE"); });
    btnNext->setEnabled(true);
    sgResult->show();
    setNextAction(NextAction::Download);
    btnNext->setFocus();
}

void TfrmUpdater::Download()
{
    lblPercent->hide();
    setMessage([] { return t("cMSG_DOWNLOADING"); });
    btnNext->setEnabled(false);
    setCancelAction(CancelAction::CloseAsking);
    sgResult->hide();
    btnCancel->setFocus();
    QCoreApplication::processEvents();
    pbarDownload->show();
    m_allowClose = false;
    // Cleared before the transfer starts, so a close request meanwhile asks first.
    m_updater->download(m_packageUrl, QDir(m_programFolder).filePath(kPackageName));
    // Set after download returns. A failed open queues its finished signal, so onDownloadFinished
    // still runs afterwards and clears this flag.
    m_updaterRunning = true;
}

bool TfrmUpdater::downloadRunning() const
{
    return m_updaterRunning;
}

void TfrmUpdater::onDownloadFinished(bool success)
{
    m_updaterRunning = false;
    pbarDownload->hide();
    lblPercent->hide();
    // A failed transfer shows the error without a reason line.
    if (!success) {
        showDownloadError();
        return;
    }
    setMessage([] { return t("cMSG_FILESDOWNLOADED"); });
    sgResult->hide();
    Install();
}

void TfrmUpdater::showRefusal(const QString& refusal)
{
    // The package's fault, not the connection's: the message names the refusal.
    setMessage([refusal] { return t("cREFUSED").arg(refusal); });
    setStatus({});
    lblUpdateStatus->hide();
    setCancelAction(CancelAction::Close);
    m_allowClose = true;
    restartOldClient();
}

void TfrmUpdater::restartOldClient()
{
    // The client is started again only by an updater the client started, at most once, and not
    // while ClientLink reports it running.
    if (!m_commandLine.startedByClient || m_clientRestarted || ClientLink::isRunning())
        return;
    startClient();
}

void TfrmUpdater::showDownloadError(const QString& reason)
{
    setMessage([] { return t("cMSG_ERROR"); });
    if (!reason.isEmpty()) {
        lblUpdateStatus->show();
        setStatus([reason] { return reason; });
    }
    setCancelAction(CancelAction::Close);
    m_allowClose = true;
    restartOldClient();
}

void TfrmUpdater::Install()
{
    raise();
    setMessage([] { return t("stUPDATINGFILES"); });
    lblUpdateStatus->show();
    m_allowClose = true;
    QCoreApplication::processEvents();

    const QString package = QDir(m_programFolder).filePath(kPackageName);
    // --release-key replaces the built-in key for both the check and the install.
    const QByteArray key =
        m_commandLine.releaseKey.isEmpty() ? UpdatePackage::builtInPublicKey() : m_commandLine.releaseKey;
    PackageInstaller installer(m_programFolder, key);
    const QString ownVersion = QString::fromLatin1(BuildConfig::ProductVersion);
    // Checked before the client is asked to close: a refused package leaves it running.
    const PackageInstaller::Result checked = installer.check(package, ownVersion);
    if (checked.outcome != PackageInstaller::Outcome::Installed) {
        QFile::remove(package);
        showRefusal(refusalText(checked));
        return;
    }
    // processEvents lets the event loop run before the install begins, after the client was asked
    // to close.
    ClientLink::closeClient();
    QCoreApplication::processEvents();
    const PackageInstaller::Result result = installer.install(package, ownVersion);
    // A refusal from install shows the refusal text. Any other failure shows the error, with
    // cINSTALLFAILED set as the status afterwards, since showDownloadError with an empty reason
    // leaves the status alone.
    if (result.outcome != PackageInstaller::Outcome::Installed) {
        QFile::remove(package);
        if (result.outcome == PackageInstaller::Outcome::Refused) {
            showRefusal(refusalText(result));
            return;
        }
        showDownloadError(QString());
        setStatus([] { return t("cINSTALLFAILED"); });
        lblUpdateStatus->show();
        return;
    }
    // From here on, closeEvent starts the new client rather than restarting the old one.
    m_installed = true;
    m_settings.writeCheckSum(result.build);
    QCoreApplication::processEvents();
    setMessage([] { return t("stUPDATESUCCESS") + QStringLiteral("\n\n") + t("stUPDATESUCCESS2"); });
    setStatus({});
    // The cancel button now restarts the client and closes, through onCancelClicked and Restart.
    setCancelAction(CancelAction::CloseAndRestart);
    lblUpdateStatus->hide();
    QFile::remove(package);
}

void TfrmUpdater::Restart()
{
    startClient();
    m_allowClose = true;
    close();
}

void TfrmUpdater::startClient()
{
    // "/Promo" tells the client that the updater started it (it asks no update question then);
    // the service it used comes along.
    const QString client = QDir(m_programFolder).filePath(QStringLiteral("plomo"));
    QStringList arguments{QStringLiteral("/Promo")};
    if (!m_commandLine.serviceUrl.isEmpty())
        arguments << QStringLiteral("--service") << m_commandLine.serviceUrl;
    // Set before the start is tried, so a failed start also counts as done and is not tried again.
    m_clientRestarted = true;
    if (!QProcess::startDetached(client, arguments, m_programFolder))
        qWarning("the client could not be started: %s", qPrintable(client));
}

void TfrmUpdater::onCancelClicked()
{
    if (m_cancel == CancelAction::CloseAndRestart) {
        Restart();
        return;
    }
    close();
}

void TfrmUpdater::closeEvent(QCloseEvent* event)
{
    // With closing allowed or no download running, the window closes without a question and then
    // starts the new client or the old one.
    if (m_allowClose || !downloadRunning()) {
        event->accept();
        // Closed by its box rather than by Close: the client runs all the same, new or old.
        if (m_installed && !m_clientRestarted && m_commandLine.startedByClient)
            startClient();
        else if (!m_installed)
            restartOldClient();
        return;
    }
    const auto answer = QMessageBox::question(this, windowTitle(), t("cMSG_CANCELUPDATE"),
                                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    // The close is refused when the user says Cancel, and also when the download ended while the
    // question was open, since onDownloadFinished has taken over by then.
    if (answer != QMessageBox::Ok || !downloadRunning()) {
        event->ignore();
        return;
    }
    // Aborting ends the transfer as failed, so TUpdater deletes the partial package and restores
    // any backup.
    m_updater->cancel();
    m_allowClose = true;
    event->accept();
    restartOldClient();
}
