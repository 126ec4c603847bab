/*
 * Draws a twelve-spoke busy wheel whose darkest spoke is the one at m_phase. advance() moves that
 * phase on by one and draws the widget straight away, so the wheel turns only when the blocking
 * work calls it. paintEvent derives each spoke's opacity from how far it trails the phase.
 */
#include "ActivityWheel.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int SpokeCount = 12;
}

ActivityWheel::ActivityWheel(QWidget *parent) : QWidget(parent)
{
    // The wheel paints only its spokes, so the parent's background has to be drawn first and show
    // between them.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAccessibleName(QStringLiteral("Busy"));
}

void ActivityWheel::advance()
{
    // Wraps from 11 back to 0.
    m_phase = (m_phase + 1) % SpokeCount;
    if (isVisible())
        repaint();
}

void ActivityWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setWidthF(std::max(1.5, side / 10));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < SpokeCount; ++i) {
        // The spoke at the phase is darkest; the ones behind it fade out.
        const int age = (m_phase - i + SpokeCount) % SpokeCount;
        QColor color = pen.color();
        color.setAlphaF(1.0 - age / double(SpokeCount));
        pen.setColor(color);
        painter.setPen(pen);
        painter.save();
        painter.rotate(i * 360.0 / SpokeCount);
        // Each spoke runs upward from 22% to 45% of the shorter side, then is turned by i × 30
        // degrees about the centre.
        painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.45));
        painter.restore();
    }
}
