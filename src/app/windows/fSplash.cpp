/*
 * Shows a borderless splash dialog centred on the primary screen and animates it by rendering the
 * SVG frames of a resource folder into a label. The constructor builds the layout and frame list
 * and shows frame 0. showEvent starts both the single-shot close timer and the repeating frame
 * timer, and hideEvent stops them. The close timer, any key and any mouse press each accept the
 * dialog.
 */
#include "app/windows/fSplash.h"

#include "ui/windows/WindowTranslator.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

TfrmSplash::TfrmSplash(QWidget* owner, int durationMs) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSplash"));
    m_movieArea = new QLabel(this);
    m_movieArea->setObjectName(QStringLiteral("movieArea"));
    m_movieArea->setFixedSize(MovieSize);
    m_movieArea->setAlignment(Qt::AlignCenter);

    // Must run before showEvent, which starts m_frameTimer, the timer buildSplash creates.
    buildSplash();
    m_tmrSplash = new QTimer(this);
    m_tmrSplash->setObjectName(QStringLiteral("tmrSplash"));
    m_tmrSplash->setSingleShot(true);
    // Counts from showEvent, where the timer starts, not from construction.
    m_tmrSplash->setInterval(durationMs);
    connect(m_tmrSplash, &QTimer::timeout, this, &QDialog::accept);
    m_translator = new WindowTranslator(this, QStringLiteral("fSplash"));
    m_translator->retranslate();
}

TfrmSplash::~TfrmSplash() = default;

QStringList TfrmSplash::splashFrames()
{
    QStringList frames;
    const QDir folder(QStringLiteral(":/images/splash"));
    // Sorted by file name, so the frames play in name order.
    for (const QString& name : folder.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        frames << folder.filePath(name);
    return frames;
}

void TfrmSplash::buildSplash()
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_movieArea);
    setFixedSize(MovieSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_frames = splashFrames();
    m_frameTimer = new QTimer(this);
    m_frameTimer->setInterval(FrameIntervalMs);
    connect(m_frameTimer, &QTimer::timeout, this, [this] {
        if (!m_frames.isEmpty())
            showFrame((m_frame + 1) % m_frames.size());
    });
    showFrame(0);
}

void TfrmSplash::showFrame(int index)
{
    m_frame = index;
    if (m_frames.isEmpty())
        return;
    QSvgRenderer renderer(m_frames.at(index));
    // Sized in device pixels, 1600 x 1200 at ratio 2, so the SVG renders sharply while the logical
    // size stays 800 x 600.
    QPixmap pixmap(MovieSize * devicePixelRatioF());
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(MovieSize)));
    painter.end();
    m_movieArea->setPixmap(pixmap);
}

void TfrmSplash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_tmrSplash->start();
    m_frameTimer->start();
}

void TfrmSplash::hideEvent(QHideEvent* event)
{
    m_tmrSplash->stop();
    m_frameTimer->stop();
    QDialog::hideEvent(event);
}

void TfrmSplash::keyPressEvent(QKeyEvent*)
{
    accept();
}

void TfrmSplash::mousePressEvent(QMouseEvent*)
{
    accept();
}
