/*
 * Paints a tool button in two passes. The style first draws the panel and focus frame from an
 * option stripped of its arrow, text and icon. A filled triangle, sized from the button's shorter
 * side, is then drawn centred over it.
 */
#include "DisclosureArrow.h"

#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

DisclosureArrow::DisclosureArrow(QWidget *parent) : QToolButton(parent) {}

void DisclosureArrow::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The style draws the panel (raised under the mouse, pressed) and the focus frame alone.
    option.arrowType = Qt::NoArrow;
    // Both the arrow type and the Arrow feature are cleared so that the style draws no arrow of
    // its own.
    option.features &= ~QStyleOptionToolButton::Arrow;
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    // For a 24 by 24 button the side is 14.4 and the reach is about 6.24, giving a triangle 14.4
    // across and about 12.5 deep.
    const double side = std::min(width(), height()) * ArrowShare;
    const double reach = side * 0.866 / 2; // half the height of an equilateral triangle
    const QPointF c = QRectF(rect()).center();
    QPolygonF triangle;
    // Any arrow type other than RightArrow, Left and Up included, draws the downward triangle.
    if (arrowType() == Qt::RightArrow)
        triangle << c + QPointF(-reach, -side / 2) << c + QPointF(-reach, side / 2) << c + QPointF(reach, 0);
    else
        triangle << c + QPointF(-side / 2, -reach) << c + QPointF(side / 2, -reach) << c + QPointF(0, reach);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // When the button is disabled, the Disabled colour group's button text colour greys the
    // triangle.
    painter.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawPolygon(triangle);
}
