#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>

class QSystemTrayIcon;

// The three image lists of the tray icon.
enum class TrayImages { Normal = 0, AnimNew = 1, AnimLate = 2 };

// Switches the tray icon's frames: one image list at a time, a still frame or the frames in turn
// every 350 ms. Without a tray icon it keeps the same state, so the window can still be asked.
class TrayAnimator : public QObject
{
    Q_OBJECT

public:
    static constexpr int FrameIntervalMs = 350;

    explicit TrayAnimator(QSystemTrayIcon* tray, QObject* parent = nullptr);

    void setImages(TrayImages images);
    // Frame numbers wrap around the list's length.
    void setFrame(int frame);
    void start();
    void stop();

    bool isAnimating() const { return m_timer.isActive(); }
    TrayImages images() const { return m_images; }
    int frame() const { return m_frame; }
    QIcon currentIcon() const;
    int frameCount(TrayImages images) const;

private:
    void show();

    QPointer<QSystemTrayIcon> m_tray;
    std::array<QList<QIcon>, 3> m_frames;
    TrayImages m_images = TrayImages::Normal;
    int m_frame = 0;
    QTimer m_timer;
};
