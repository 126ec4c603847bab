#include "ElasticDialog.h"

#include <QResizeEvent>

#include <algorithm>

namespace {
// Fonts are kept in pixels: design sizes are points of a 72-per-inch screen, one point a pixel.
int pixelSizeOf(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return qRound(font.pointSizeF() * 96.0 / 72.0);
}
} // namespace

ElasticDialog::ElasticDialog(QWidget *parent) : QDialog(parent) {}

void ElasticDialog::recordDesign()
{
    m_designSize = size();
    setMinimumSize(m_designSize);
    m_controls.clear();
    const auto children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        m_controls.append(Design{child, child->geometry(), pixelSizeOf(child->font())});
}

void ElasticDialog::keepFontOf(QWidget *control)
{
    for (Design &d : m_controls)
        if (d.control == control)
            d.fontPixels = -1;
}

QRect ElasticDialog::designGeometry(QWidget *control) const
{
    for (const Design &d : m_controls)
        if (d.control == control)
            return d.geometry;
    return {};
}

double ElasticDialog::verticalScale() const
{
    return m_designSize.isEmpty() ? 1.0 : double(height()) / m_designSize.height();
}

void ElasticDialog::layoutControls()
{
    if (m_designSize.isEmpty())
        return;
    const double rx = double(width()) / m_designSize.width();
    const double ry = double(height()) / m_designSize.height();
    const double rf = std::min(rx, ry);
    for (const Design &d : std::as_const(m_controls)) {
        if (!d.control)
            continue;
        const QRect g = d.geometry;
        // Edges are rounded, not sizes, so neighbours never overlap or drift apart.
        const int left = qRound(g.left() * rx), top = qRound(g.top() * ry);
        const int right = qRound((g.left() + g.width()) * rx), bottom = qRound((g.top() + g.height()) * ry);
        d.control->setGeometry(left, top, std::max(1, right - left), std::max(1, bottom - top));
        if (d.fontPixels > 0) {
            QFont font = d.control->font();
            font.setPixelSize(std::max(1, qRound(d.fontPixels * rf)));
            d.control->setFont(font);
        }
    }
}

void ElasticDialog::growDesign(int points, const QList<QWidget *> &moving)
{
    if (m_designSize.isEmpty())
        return;
    const double ry = verticalScale();
    m_designSize.rheight() += points;
    for (Design &d : m_controls)
        if (moving.contains(d.control.data()))
            d.geometry.translate(0, points);
    setMinimumSize(m_designSize);
    const int newHeight = qRound(m_designSize.height() * ry);
    if (newHeight == height()) {
        layoutControls();
        Event_Resizing();
    } else {
        resize(width(), newHeight);
    }
}

void ElasticDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_designSize.isEmpty())
        return;
    layoutControls();
    Event_Resizing();
}
