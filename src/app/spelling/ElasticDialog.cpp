/*
 * Keeps an ElasticLayout in step with the dialog. Once the design is recorded, each resize lays
 * out the controls and then calls Event_Resizing.
 */
#include "ElasticDialog.h"

#include <QResizeEvent>

ElasticDialog::ElasticDialog(QWidget *parent) : QDialog(parent), m_layout(this) {}

void ElasticDialog::recordDesign()
{
    m_layout.record();
    setMinimumSize(m_layout.designSize());
}

void ElasticDialog::growDesign(int points, const QList<QWidget *> &moving)
{
    if (!m_layout.isRecorded())
        return;
    // The scale is read before the design changes. With a design height of 440 in a 660-high
    // window it is 1.5, so growing by 56 gives a height of 744.
    const double ry = verticalScale();
    m_layout.growDesign(points, moving);
    setMinimumSize(m_layout.designSize());
    const int newHeight = qRound(m_layout.designSize().height() * ry);
    // Resizing to the current height would send no resize event, so the layout and hook run
    // directly.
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
    // Before recordDesign there is no design to scale to.
    if (!m_layout.isRecorded())
        return;
    layoutControls();
    Event_Resizing();
}
