/*
 * Drives the tray alert. ApplyAlert stores the late count and unread flag and asks DecideAlert
 * what to do. It then raises the alert (animated icon, sound, balloon), quiets it, or quiets it
 * and shows a balloon. Quieting keeps the late images on a still frame while tasks are late;
 * otherwise it restores the normal icon and closes the desktop notification. The tooltip, and the
 * window title when no tray is usable, carry the attention text. RaiseAlert, QuietAlert and
 * ShowTrayBalloon read m_lateCount and m_unread, so these are set before they run.
 */
#include "mainwindow/windows/AlertController.h"

#include "mainwindow/AlertRules.h"
#include "mainwindow/MainWindowTexts.h"
#include "mainwindow/windows/DesktopNotifier.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QSystemTrayIcon>
#include <QWidget>

AlertController::AlertController(TdtmAppData& data, QWidget* window, QSystemTrayIcon* tray, QObject* parent)
    : QObject(parent), m_data(data), m_window(window), m_tray(tray), m_animator(tray),
      m_notifier(new DesktopNotifier(this))
{
    // The sound effect is created on first use, and its source is set again only when the URL
    // changes.
    m_playSound = [this](const QUrl& url) {
        if (!m_sound)
            m_sound = std::make_unique<QSoundEffect>();
        if (m_sound->source() != url)
            m_sound->setSource(url);
        m_sound->play(); // returns at once; a sound still loading starts when it is ready
    };
    setHint(false);
    if (auto* mainWindow = qobject_cast<TfrmPlomoMainWindow*>(window))
        connect(mainWindow, &TfrmPlomoMainWindow::taskListsRefreshed, this,
                &AlertController::WithdrawWhenRead);
    // A new sign-in starts from a quiet tray, whatever the last user's lists said.
    connect(&m_data.session(), &Session::signedInChanged, this, [this] {
        // Only sign-out clears the alert state; a sign-in keeps whatever ApplyAlert sets next.
        if (m_data.session().IsSignedIn())
            return;
        m_lateCount = 0;
        m_unread = false;
        QuietAlert();
    });
}

AlertController::~AlertController() = default;

bool AlertController::trayUsable() const
{
    return m_tray && QSystemTrayIcon::isSystemTrayAvailable();
}

QUrl AlertController::soundUrl() const
{
    const QString file = m_data.session().ProgramFolder + QStringLiteral("notify.wav");
    // A notify.wav in the program folder wins; otherwise the built-in resource plays.
    if (!m_data.session().ProgramFolder.isEmpty() && QFileInfo(file).isFile())
        return QUrl::fromLocalFile(file);
    return QUrl(QStringLiteral("qrc:/sounds/notify.wav"));
}

void AlertController::ApplyAlert(int lateCount, bool unread)
{
    m_lateCount = lateCount;
    m_unread = unread;
    const AlertDecision decision = DecideAlert(lateCount, unread, AlertTexts::current());
    // Without a new balloon text, the previous one stays for later balloons.
    if (decision.balloonText)
        m_balloonText = *decision.balloonText;
    switch (decision.tray) {
    case TrayAlert::Raise:
        RaiseAlert();
        break;
    case TrayAlert::QuietWithBalloon:
        QuietAlert();
        ShowTrayBalloon();
        break;
    case TrayAlert::Quiet:
        QuietAlert();
        break;
    }
}

void AlertController::WithdrawWhenRead(int lateCount, bool unread)
{
    // Only a running animation with nothing unread is quieted; QuietAlert still shows the still
    // late frame when lateCount is above zero.
    if (!m_animator.isAnimating() || unread)
        return;
    m_lateCount = lateCount;
    m_unread = false;
    QuietAlert();
}

void AlertController::RaiseAlert()
{
    m_animator.stop();
    // Late images take precedence over the new-task images when both apply.
    m_animator.setImages(m_lateCount > 0 ? TrayImages::AnimLate : TrayImages::AnimNew);
    // Lateness alone raises the alert without sound.
    if (m_unread)
        playSound();
    setHint(true);
    m_animator.start();
    ShowTrayBalloon();
}

void AlertController::QuietAlert()
{
    m_animator.stop();
    if (m_lateCount > 0) {
        m_animator.setImages(TrayImages::AnimLate);
        m_animator.setFrame(1);
        setHint(true);
        return;
    }
    m_animator.setImages(TrayImages::Normal);
    m_animator.setFrame(0);
    setHint(false);
    // QSystemTrayIcon has no call to take a balloon back (it expires after BalloonMs); the
    // desktop notification shown in its place can be closed.
    m_notifier->close();
    emit balloonWithdrawn();
}

void AlertController::ShowTrayBalloon()
{
    // The user setting or the m_balloonReplaced callback can suppress the balloon entirely.
    if (!m_data.settings().user().showHintsOnTray || (m_balloonReplaced && m_balloonReplaced()))
        return;
    const QString title = m_data.session().ProductTitle;
    const bool errorIcon = m_lateCount > 0;
    if (trayUsable()) {
        m_tray->showMessage(title, m_balloonText,
                            errorIcon ? QSystemTrayIcon::Critical : QSystemTrayIcon::Warning, BalloonMs);
    } else {
        m_notifier->show(title, title, m_balloonText,
                         errorIcon ? QStringLiteral("dialog-error") : QStringLiteral("dialog-warning"),
                         BalloonMs);
    }
    emit balloonShown(title, m_balloonText, errorIcon);
}

void AlertController::setHint(bool attention)
{
    const QString suffix = attention ? MainWindowTexts::text(u"stSomeTaskAtention") : QString();
    m_hint = m_data.session().ProductTitle + suffix;
    if (m_tray)
        m_tray->setToolTip(m_hint);
    if (!m_window || trayUsable())
        return;
    // Without a tray the window title carries the attention text, added once and taken off again.
    QString title = m_window->windowTitle();
    // The old suffix is chopped only if the title still ends with it, so a title changed elsewhere
    // keeps its text.
    if (!m_titleSuffix.isEmpty() && title.endsWith(m_titleSuffix))
        title.chop(m_titleSuffix.size());
    m_titleSuffix = suffix;
    m_window->setWindowTitle(title + suffix);
}

void AlertController::playSound()
{
    if (m_playSound)
        m_playSound(soundUrl());
}
