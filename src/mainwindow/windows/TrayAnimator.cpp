/*
 * Keeps a tray icon showing one frame of one of three image lists. The constructor loads each list
 * from numbered resources. setImages and setFrame pick the list and a wrapped frame index, and a
 * timer started by start() moves one frame forward on each tick. Every change ends in show(),
 * which sets the icon on the tray only while the tray object still exists.
 */
#include "mainwindow/windows/TrayAnimator.h"

#include <QFile>
#include <QSystemTrayIcon>

namespace {

QList<QIcon> loadFrames(const QString& prefix)
{
    QList<QIcon> frames;
    // Counts up from 0 and stops at the first missing file, so the frames must be numbered without
    // gaps: if normal_0, normal_1 and normal_3 exist, only the first two load.
    for (int i = 0;; ++i) {
        const QString path = QStringLiteral(":/images/tray/%1_%2.svg").arg(prefix).arg(i);
        if (!QFile::exists(path))
            break;
        frames.append(QIcon(path));
    }
    // A list is never left empty, because setFrame takes the list's length as a divisor and
    // currentIcon indexes into the list.
    if (frames.isEmpty())
        frames.append(QIcon(QStringLiteral(":/images/tarvix.svg")));
    return frames;
}

} // namespace

TrayAnimator::TrayAnimator(QSystemTrayIcon* tray, QObject* parent) : QObject(parent), m_tray(tray)
{
    m_frames[int(TrayImages::Normal)] = loadFrames(QStringLiteral("normal"));
    m_frames[int(TrayImages::AnimNew)] = loadFrames(QStringLiteral("new"));
    m_frames[int(TrayImages::AnimLate)] = loadFrames(QStringLiteral("late"));
    m_timer.setInterval(FrameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { setFrame(m_frame + 1); });
    show();
}

int TrayAnimator::frameCount(TrayImages images) const
{
    return int(m_frames[int(images)].size());
}

void TrayAnimator::setImages(TrayImages images)
{
    m_images = images;
    setFrame(m_frame);
}

void TrayAnimator::setFrame(int frame)
{
    const int count = frameCount(m_images);
    // Wraps both ways on a list of 4 frames: 5 gives 1, and -1 gives ((-1 % 4) + 4) % 4 = 3.
    m_frame = ((frame % count) + count) % count;
    show();
}

void TrayAnimator::start()
{
    m_timer.start();
}

void TrayAnimator::stop()
{
    m_timer.stop();
}

QIcon TrayAnimator::currentIcon() const
{
    return m_frames[int(m_images)].at(m_frame);
}

void TrayAnimator::show()
{
    if (m_tray)
        m_tray->setIcon(currentIcon());
}
