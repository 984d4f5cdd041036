/*
 * Plays a five-slide animated introduction in a dialog. A repeating timer calls advance(), which
 * moves m_frame forward and schedules a repaint. paintEvent() then draws the current slide, its
 * translated caption and a row of progress dots, all from m_frame alone. The helpers in the
 * anonymous namespace draw figures, task cards and arrows, each setting the painter state it needs
 * itself. The translator's callback repaints the window, so after a language change the next paint
 * re-reads the caption. Playback stops on the last slide, and the close button accepts the dialog
 * at any point.
 */
#include "ui/windows/fFilm.h"

#include "ui/windows/WindowTranslator.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor Paper(0xf4, 0xf6, 0xfa);
const QColor Ink(0x22, 0x33, 0x55);
const QColor Accent(0x2e, 0x7d, 0x32);
const QColor Warm(0xef, 0x8a, 0x17);

// Height reserved below the stage for the caption; the stage shrinks by this plus the close
// button's height.
constexpr int CaptionHeight = 90;

// Draws a figure centred on at: a head of radius 18 whose centre is 40 above at, a 52×56 rounded
// body starting 18 above at, and the name centred in a 120-wide strip 44 below at.
void person(QPainter& p, QPointF at, const QColor& colour, const QString& name)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(at + QPointF(0, -40), 18, 18);
    QPainterPath body;
    body.addRoundedRect(QRectF(at.x() - 26, at.y() - 18, 52, 56), 16, 16);
    p.drawPath(body);
    p.setPen(Ink);
    p.drawText(QRectF(at.x() - 60, at.y() + 44, 120, 20), Qt::AlignCenter, name);
}

// Draws a white rounded card with an edge of the given colour and the title at its top left; a
// done card also gets a two-stroke check mark in its right-hand 30 pixels.
void card(QPainter& p, QRectF r, const QColor& edge, const QString& title, bool done)
{
    p.setPen(QPen(edge, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 6, 6);
    p.setPen(Ink);
    p.drawText(r.adjusted(8, 4, -8, -4), Qt::AlignLeft | Qt::AlignTop, title);
    if (done) {
        p.setPen(QPen(Accent, 4));
        p.drawLine(QPointF(r.right() - 30, r.center().y()), QPointF(r.right() - 20, r.bottom() - 8));
        p.drawLine(QPointF(r.right() - 20, r.bottom() - 8), QPointF(r.right() - 6, r.top() + 8));
    }
}

// Draws a shaft from from to to, then two 12-pixel strokes starting at to, each turned 25 degrees
// either side of the shaft's reverse direction, so the head sits at to.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.setPen(QPen(colour, 3));
    p.drawLine(from, to);
    const QLineF back(to, from);
    QLineF wing = back;
    wing.setLength(12);
    wing.setAngle(back.angle() + 25);
    p.drawLine(wing);
    wing.setAngle(back.angle() - 25);
    p.drawLine(wing);
}

} // namespace

TfrmFilm::TfrmFilm(const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFilm"));
    setWindowTitle(caption);
    resize(640, 460);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    m_timer = new QTimer(this);
    // This interval matches the 3.5 s default the header states; setFrameInterval() can change it
    // later, even while the timer runs.
    m_timer->setInterval(3500);
    connect(m_timer, &QTimer::timeout, this, &TfrmFilm::advance);
    m_timer->start();
    m_translator = new WindowTranslator(this, QStringLiteral("fFilm"), [this] { update(); });
    m_translator->retranslate();
}

void TfrmFilm::setFrameInterval(int ms)
{
    m_timer->setInterval(ms);
}

QString TfrmFilm::frameCaption(int frame) const
{
    // Captions are keyed from 1: frame 0 reads stFrame1 and frame 4 reads stFrame5.
    return m_translator->text(QStringLiteral("stFrame%1").arg(frame + 1));
}

void TfrmFilm::advance()
{
    // On the last frame (4 when FrameCount is 5) the timer stops and no signal is sent;
    // frameChanged is emitted only for real moves, never for the starting frame 0.
    if (m_frame + 1 >= FrameCount) {
        m_timer->stop();
        return;
    }
    ++m_frame;
    update();
    emit frameChanged(m_frame);
}

void TfrmFilm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Paper);
    // The stage leaves 20 pixels on each side and room below for the caption and button: at the
    // initial 460 height with a 30-pixel button it is 460 − 40 − 90 − 30 = 300 high.
    const QRect stage(20, 20, width() - 40, height() - 40 - CaptionHeight - m_close->height());
    drawSlide(p, stage);
    QFont font = p.font();
    // The caption font is 1.25 times the painter's default size.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    p.setFont(font);
    p.setPen(Ink);
    const QRect captionArea(30, stage.bottom() + 10, width() - 60, CaptionHeight);
    p.drawText(captionArea, Qt::AlignCenter | Qt::TextWordWrap, frameCaption(m_frame));
    // Progress dots.
    for (int i = 0; i < FrameCount; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i == m_frame ? Accent : QColor(0xc5, 0xcc, 0xd8));
        // Dots are 18 pixels apart and centred on the window: with FrameCount 5, i − 2 runs from
        // −2 to 2, giving offsets of −36, −18, 0, 18 and 36 pixels.
        p.drawEllipse(QPointF(width() / 2.0 + (i - FrameCount / 2) * 18, captionArea.bottom() + 6), 5, 5);
    }
}

void TfrmFilm::drawSlide(QPainter& p, const QRect& area) const
{
    // Both figures sit 20 pixels below the stage centre, at 18% and 82% of its width, and the
    // 160×60 task card is centred on the stage.
    const QPointF left(area.left() + area.width() * 0.18, area.center().y() + 20);
    const QPointF right(area.left() + area.width() * 0.82, area.center().y() + 20);
    const QRectF task(area.center().x() - 80, area.center().y() - 30, 160, 60);
    switch (m_frame) {
    case 0: // The program and its two people.
        person(p, left, Ink, QStringLiteral("Ana"));
        person(p, right, Warm, QStringLiteral("Bruno"));
        p.setPen(QPen(Ink, 1, Qt::DashLine));
        p.drawLine(left + QPointF(40, 0), right - QPointF(40, 0));
        break;
    case 1: // A task goes from the initiator to the performer.
        person(p, left, Ink, QStringLiteral("Ana"));
        person(p, right, Warm, QStringLiteral("Bruno"));
        card(p, task, Ink, QStringLiteral("Budget 2027\nFri 17:00"), false);
        arrow(p, left + QPointF(40, -10), task.topLeft() + QPointF(0, 30), Ink);
        arrow(p, task.topRight() + QPointF(0, 30), right + QPointF(-40, -10), Ink);
        break;
    case 2: // More time is asked for and granted.
        person(p, left, Ink, QStringLiteral("Ana"));
        person(p, right, Warm, QStringLiteral("Bruno"));
        card(p, task, Warm, QStringLiteral("Budget 2027\nMon 12:00 ?"), false);
        arrow(p, right + QPointF(-40, -30), task.topRight() + QPointF(0, 10), Warm);
        arrow(p, task.topLeft() + QPointF(0, 10), left + QPointF(40, -30), Warm);
        break;
    case 3: // The task comes back completed with its result.
        person(p, left, Ink, QStringLiteral("Ana"));
        person(p, right, Warm, QStringLiteral("Bruno"));
        card(p, task, Accent, QStringLiteral("Budget 2027\n= 12,400"), true);
        arrow(p, right + QPointF(-40, 0), task.topRight() + QPointF(0, 30), Accent);
        arrow(p, task.topLeft() + QPointF(0, 30), left + QPointF(40, 0), Accent);
        break;
    // Any frame past 3 shows four 300×52 cards, stepped 62 pixels down from 20 below the stage
    // top; the first two are drawn as done.
    default: { // Everything in one list, in sync.
        for (int i = 0; i < 4; ++i)
            card(p, QRectF(area.center().x() - 150, area.top() + 20 + i * 62, 300, 52), i < 2 ? Accent : Ink,
                 QStringLiteral("Task %1").arg(i + 1), i < 2);
        break;
    }
    }
}
