#pragma once

#include "mainwindow/windows/TrayAnimator.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class DesktopNotifier;
class QSoundEffect;
class QSystemTrayIcon;
class QWidget;
class TdtmAppData;

// Tells the user what needs attention after a synchronisation: the tray's image set, animation and
// hint, the balloon and the sound. Without a tray on the desktop the hint goes into the window
// title and the balloon becomes a desktop notification.
class AlertController : public QObject
{
    Q_OBJECT

public:
    static constexpr int BalloonMs = 10000;
    using SoundPlayer = std::function<void(const QUrl&)>;

    // tray may be null (no tray icon object); window receives the title fallback. With the main
    // window, every refresh of its lists also withdraws the alert once nothing is unread.
    AlertController(TdtmAppData& data, QWidget* window, QSystemTrayIcon* tray, QObject* parent = nullptr);
    ~AlertController() override;

    // The alert decision for the late count and unread flag of the upper list.
    void ApplyAlert(int lateCount, bool unread);
    // Reading the last unread task stops the animation (called by the task list refresh).
    void WithdrawWhenRead(int lateCount, bool unread);

    void RaiseAlert();
    void QuietAlert();
    void ShowTrayBalloon();

    const QString& balloonText() const { return m_balloonText; }
    QString trayHint() const { return m_hint; }
    TrayAnimator& animator() { return m_animator; }
    // notify.wav of the program folder, else the copy built into the program.
    QUrl soundUrl() const;
    // Tests put a recorder here; the default plays through Qt Multimedia without waiting.
    void setSoundPlayer(SoundPlayer player) { m_playSound = std::move(player); }
    // While this answers true, task notifications with actions tell what the balloon would
    // (TaskNotifier), so no balloon is shown.
    void setBalloonReplaced(std::function<bool()> replaced) { m_balloonReplaced = std::move(replaced); }

signals:
    void balloonShown(const QString& title, const QString& text, bool errorIcon);
    void balloonWithdrawn();

private:
    bool trayUsable() const;
    void setHint(bool attention);
    void playSound();

    TdtmAppData& m_data;
    QPointer<QWidget> m_window;
    QPointer<QSystemTrayIcon> m_tray;
    TrayAnimator m_animator;
    DesktopNotifier* m_notifier;
    std::unique_ptr<QSoundEffect> m_sound;
    SoundPlayer m_playSound;
    std::function<bool()> m_balloonReplaced;
    QString m_balloonText;
    QString m_hint;
    QString m_titleSuffix;
    int m_lateCount = 0;
    bool m_unread = false;
};
