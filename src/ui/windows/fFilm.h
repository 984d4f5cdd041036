#pragma once

#include <QDialog>

class QPushButton;
class QTimer;
class WindowTranslator;

// The short film that presents the program: a few slides drawn here, each with a caption in the
// active language, played one after the other by a timer. It stops on the last slide; Close (or
// the close box) ends it at any time.
class TfrmFilm : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFilm(const QString& caption, QWidget* parent = nullptr);

    static constexpr int FrameCount = 5;

    int frame() const { return m_frame; }
    // Milliseconds each slide stays (3.5 s by default).
    void setFrameInterval(int ms);
    // The caption of a slide in the active language.
    QString frameCaption(int frame) const;

signals:
    void frameChanged(int frame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();
    void drawSlide(QPainter& painter, const QRect& area) const;

    int m_frame = 0;
    QTimer* m_timer = nullptr;
    QPushButton* m_close = nullptr;
    WindowTranslator* m_translator = nullptr;
};
