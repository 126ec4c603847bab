/*
 * Keeps a form's recorded design and scales it to the form's current size. record must run first:
 * it keeps the form size and each direct child's geometry and pixel font size. layout then places
 * each control at scaledGeometry and scales its font by the smaller ratio, unless keepFontOf has
 * marked it. Before record, the queries fall back to the present geometry, an empty rectangle, -1
 * or 1.
 */
#include "base/ElasticLayout.h"

#include <algorithm>

namespace {
// Fonts are kept in pixels: design sizes are points of a 72-per-inch screen, one point a pixel.
int pixelSizeOf(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    // A font sized in points is converted at 96 pixels per inch, so 12 points give 16 pixels.
    return qRound(font.pointSizeF() * 96.0 / 72.0);
}
} // namespace

void ElasticLayout::record()
{
    m_designSize = m_form->size();
    m_controls.clear();
    const auto children = m_form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        m_controls.append(Design{child, child->geometry(), pixelSizeOf(child->font())});
}

void ElasticLayout::keepFontOf(QWidget *control)
{
    for (Design &d : m_controls)
        if (d.control == control)
            d.fontPixels = -1;
}

const ElasticLayout::Design *ElasticLayout::find(QWidget *control) const
{
    for (const Design &d : m_controls)
        if (d.control == control)
            return &d;
    return nullptr;
}

QRect ElasticLayout::designGeometry(QWidget *control) const
{
    const Design *d = find(control);
    return d ? d->geometry : QRect();
}

int ElasticLayout::designFontSize(QWidget *control) const
{
    const Design *d = find(control);
    return d ? d->fontPixels : -1;
}

double ElasticLayout::verticalScale() const
{
    // A recorded design always has a positive height, so this never divides by zero.
    return isRecorded() ? double(m_form->height()) / m_designSize.height() : 1.0;
}

QRect ElasticLayout::scaledGeometry(QWidget *control) const
{
    const Design *d = find(control);
    if (!isRecorded() || !d)
        return control->geometry();
    const double rx = double(m_form->width()) / m_designSize.width();
    const double ry = double(m_form->height()) / m_designSize.height();
    const QRect g = d->geometry;
    // Edges are rounded, not sizes, so neighbours never overlap or drift apart.
    const int left = qRound(g.left() * rx), top = qRound(g.top() * ry);
    const int right = qRound((g.left() + g.width()) * rx), bottom = qRound((g.top() + g.height()) * ry);
    // Example: left 10 and width 15 at ratio 1.5 give edges 15 and qRound(37.5) = 38, so the width
    // is 23. The minimum of 1 keeps a tiny control from vanishing.
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

void ElasticLayout::layout()
{
    if (!isRecorded())
        return;
    // One ratio serves both directions. A form twice as wide at the design height keeps ratio 1,
    // so the text still fits the controls' height.
    const double rf = std::min(double(m_form->width()) / m_designSize.width(),
                               double(m_form->height()) / m_designSize.height());
    for (const Design &d : std::as_const(m_controls)) {
        // The QPointer is null once a recorded control has been deleted.
        if (!d.control)
            continue;
        d.control->setGeometry(scaledGeometry(d.control));
        if (d.fontPixels > 0) {
            QFont font = d.control->font();
            font.setPixelSize(std::max(1, qRound(d.fontPixels * rf)));
            d.control->setFont(font);
        }
    }
}

void ElasticLayout::growDesign(int points, const QList<QWidget *> &moving)
{
    if (!isRecorded())
        return;
    m_designSize.rheight() += points;
    for (Design &d : m_controls)
        if (moving.contains(d.control.data()))
            d.geometry.translate(0, points);
}
