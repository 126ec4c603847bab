/*
 * Makes a main window whose central form scales its controls. recordDesign stores each direct
 * child's geometry and pixel font size. The form's resize events run layoutControls and
 * Event_Resizing, then restart a single-shot timer. The timer raises Event_Resized once resizing
 * pauses. Nothing scales until recordDesign has run.
 */
#include "ElasticWindow.h"

#include <QEvent>

#include <algorithm>

namespace {
// Fonts are kept in pixels: the design gives sizes in points of a 72-per-inch screen, one
// point a pixel, and a control's height was drawn for that.
int pixelSizeOf(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    // A point-sized font is converted at 96 per inch: 12 points gives 16 pixels.
    return qRound(font.pointSizeF() * 96.0 / 72.0);
}
} // namespace

ElasticWindow::ElasticWindow(QWidget *parent) : QMainWindow(parent), m_form(new QWidget(this))
{
    m_form->setObjectName(QStringLiteral("form"));
    setCentralWidget(m_form);
    m_form->installEventFilter(this);
    m_settle.setSingleShot(true);
    // Each resize restarts the 150 ms timer, so Event_Resized follows only after a pause.
    m_settle.setInterval(150);
    connect(&m_settle, &QTimer::timeout, this, [this] { Event_Resized(); });
}

void ElasticWindow::recordDesign()
{
    m_designSize = m_form->size();
    m_controls.clear();
    // Only direct children are recorded; their own children are left to them. Calling it again
    // replaces the earlier design.
    const auto children = m_form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        m_controls.append(Design{child, child->geometry(), pixelSizeOf(child->font())});
}

void ElasticWindow::keepFontOf(QWidget *control)
{
    // Has effect only after recordDesign, since it marks an already recorded control.
    for (Design &d : m_controls)
        if (d.control == control)
            d.fontPixels = -1;
}

QRect ElasticWindow::designGeometry(QWidget *control) const
{
    for (const Design &d : m_controls)
        if (d.control == control)
            return d.geometry;
    return {};
}

int ElasticWindow::designFontSize(QWidget *control) const
{
    for (const Design &d : m_controls)
        if (d.control == control)
            return d.fontPixels;
    return -1;
}

void ElasticWindow::layoutControls()
{
    if (m_designSize.isEmpty())
        return;
    const double rx = double(m_form->width()) / m_designSize.width();
    const double ry = double(m_form->height()) / m_designSize.height();
    // Fonts follow the smaller ratio, so text never outgrows a control squeezed in one direction.
    const double rf = std::min(rx, ry);
    for (const Design &d : std::as_const(m_controls)) {
        // The QPointer is null once a recorded control has been deleted.
        if (!d.control)
            continue;
        const QRect g = d.geometry;
        // Edges are rounded, not sizes, so neighbours never overlap or drift apart.
        const int left = qRound(g.left() * rx), top = qRound(g.top() * ry);
        // Example: left 775 and width 209 at rx 1.5 give left 1163 and right 1476, so the width is
        // 313.
        const int right = qRound((g.left() + g.width()) * rx), bottom = qRound((g.top() + g.height()) * ry);
        d.control->setGeometry(left, top, std::max(1, right - left), std::max(1, bottom - top));
        if (d.fontPixels > 0) {
            QFont font = d.control->font();
            font.setPixelSize(std::max(1, qRound(d.fontPixels * rf)));
            d.control->setFont(font);
        }
    }
}

bool ElasticWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Resizes before the design is recorded are left alone.
    if (watched == m_form && event->type() == QEvent::Resize && !m_designSize.isEmpty()) {
        layoutControls();
        Event_Resizing();
        m_settle.start();
    }
    return QMainWindow::eventFilter(watched, event);
}
