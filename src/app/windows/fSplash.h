#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QTimer;
class QWidget;
class WindowTranslator;

// The start-up splash: borderless and centred, plays the program's animation in an 800 x 600 area
// and closes after `durationMs` (from the moment it shows), on any key or a click. (The film of
// "What Is This Program?" is TfrmFilm.)
class TfrmSplash : public QDialog
{
    Q_OBJECT

public:
    static constexpr int SplashDurationMs = 6000;
    static constexpr int FrameIntervalMs = 120;
    static constexpr QSize MovieSize{800, 600};

    explicit TfrmSplash(QWidget* owner, int durationMs = SplashDurationMs);
    ~TfrmSplash() override;

    int currentFrame() const { return m_frame; }
    // Resource paths of the splash animation's frames, in playing order.
    static QStringList splashFrames();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildSplash();
    void showFrame(int index);

    QStringList m_frames;
    int m_frame = 0;
    QLabel* m_movieArea = nullptr;
    QTimer* m_tmrSplash = nullptr;
    QTimer* m_frameTimer = nullptr;
    WindowTranslator* m_translator = nullptr;
};
