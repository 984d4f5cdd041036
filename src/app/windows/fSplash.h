#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QMovie;
class QPushButton;
class QTimer;
class QWidget;
class WindowTranslator;

// The start-up splash and the movie window.
// Splash mode (empty movie name): borderless and centred, plays the program's animation in an
// 800 x 600 area and closes after `durationMs` (from the moment it shows), on any key or a click.
// Movie mode: a bordered window playing the named animated image (GIF/APNG through QMovie) with
// a "Close" button in the bottom panel `pnlSplash`, and no timer.
class TfrmSplash : public QDialog
{
    Q_OBJECT

public:
    static constexpr int SplashDurationMs = 6000;
    static constexpr int FrameIntervalMs = 120;
    static constexpr QSize MovieSize{800, 600};

    explicit TfrmSplash(QWidget* owner, const QString& movieName = {}, int durationMs = SplashDurationMs);
    ~TfrmSplash() override;

    bool isMovieMode() const { return !m_movieName.isEmpty(); }
    int currentFrame() const { return m_frame; }
    // Resource paths of the splash animation's frames, in playing order.
    static QStringList splashFrames();
    // A bare name is looked up among the program's movies (":/images/movies/"); a path is used as is.
    static QString moviePath(const QString& movieName);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildSplash();
    void buildMovieWindow();
    void showFrame(int index);

    QString m_movieName;
    QStringList m_frames;
    int m_frame = 0;
    QLabel* m_movieArea = nullptr;
    QTimer* m_tmrSplash = nullptr;
    QTimer* m_frameTimer = nullptr;
    QMovie* m_movie = nullptr;
    QPushButton* m_btnClose = nullptr;
    WindowTranslator* m_translator = nullptr;
};
