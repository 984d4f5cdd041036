#include "app/windows/fSplash.h"

#include "ui/windows/WindowTranslator.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

TfrmSplash::TfrmSplash(QWidget* owner, const QString& movieName, int durationMs)
    : QDialog(owner), m_movieName(movieName)
{
    setObjectName(QStringLiteral("frmSplash"));
    m_movieArea = new QLabel(this);
    m_movieArea->setObjectName(QStringLiteral("movieArea"));
    m_movieArea->setFixedSize(MovieSize);
    m_movieArea->setAlignment(Qt::AlignCenter);

    if (isMovieMode()) {
        buildMovieWindow();
    } else {
        buildSplash();
        m_tmrSplash = new QTimer(this);
        m_tmrSplash->setObjectName(QStringLiteral("tmrSplash"));
        m_tmrSplash->setSingleShot(true);
        m_tmrSplash->setInterval(durationMs);
        connect(m_tmrSplash, &QTimer::timeout, this, &QDialog::accept);
    }
    m_translator = new WindowTranslator(this, QStringLiteral("fSplash"));
    m_translator->retranslate();
}

TfrmSplash::~TfrmSplash() = default;

QStringList TfrmSplash::splashFrames()
{
    QStringList frames;
    const QDir folder(QStringLiteral(":/images/splash"));
    for (const QString& name : folder.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        frames << folder.filePath(name);
    return frames;
}

QString TfrmSplash::moviePath(const QString& movieName)
{
    if (movieName.startsWith(QLatin1Char(':')) || QFileInfo(movieName).isAbsolute())
        return movieName;
    return QStringLiteral(":/images/movies/") + movieName;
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

void TfrmSplash::buildMovieWindow()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    m_movieArea->setParent(this);
    m_movieArea->move(10, 10);

    auto* pnlSplash = new QWidget(this);
    pnlSplash->setObjectName(QStringLiteral("pnlSplash"));
    pnlSplash->setGeometry(0, 10 + MovieSize.height(), MovieSize.width() + 20, 50);
    auto* panelLayout = new QHBoxLayout(pnlSplash);
    panelLayout->addStretch();
    m_btnClose = new QPushButton(tr("Close"), pnlSplash);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    panelLayout->addWidget(m_btnClose);
    setFixedSize(MovieSize.width() + 20, MovieSize.height() + 60);

    m_movie = new QMovie(moviePath(m_movieName), QByteArray(), this);
    m_movie->setScaledSize(MovieSize);
    m_movieArea->setMovie(m_movie);
}

void TfrmSplash::showFrame(int index)
{
    m_frame = index;
    if (m_frames.isEmpty())
        return;
    QSvgRenderer renderer(m_frames.at(index));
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
    if (m_tmrSplash)
        m_tmrSplash->start();
    if (m_frameTimer)
        m_frameTimer->start();
    if (m_movie)
        m_movie->start();
}

void TfrmSplash::hideEvent(QHideEvent* event)
{
    if (m_tmrSplash)
        m_tmrSplash->stop();
    if (m_frameTimer)
        m_frameTimer->stop();
    if (m_movie)
        m_movie->stop();
    QDialog::hideEvent(event);
}

void TfrmSplash::keyPressEvent(QKeyEvent* event)
{
    if (isMovieMode()) {
        QDialog::keyPressEvent(event);
        return;
    }
    accept();
}

void TfrmSplash::mousePressEvent(QMouseEvent* event)
{
    if (isMovieMode()) {
        QDialog::mousePressEvent(event);
        return;
    }
    accept();
}
