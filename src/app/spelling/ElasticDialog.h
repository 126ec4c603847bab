#pragma once

#include "base/ElasticLayout.h"

#include <QDialog>

// A modal window whose form scales with it, as the main window's does: when the form is
// recorded, every control's place, size and font size is kept as its design; after every change
// of size each control is placed at its design geometry scaled by the window's width and height
// ratios and its font scaled by the smaller ratio, and then Event_Resizing runs.
// Unlike the main window, the design itself may change while the window is open (a part of the
// form folded away), so the window can grow or shrink by design points at its present scale.
class ElasticDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ElasticDialog(QWidget *parent = nullptr);

    // Records the design: the window's current size, which also becomes its minimum, and each
    // child control's geometry and font.
    void recordDesign();
    void keepFontOf(QWidget *control) { m_layout.keepFontOf(control); }
    void layoutControls() { m_layout.layout(); }

    QSize designSize() const { return m_layout.designSize(); }
    QRect designGeometry(QWidget *control) const { return m_layout.designGeometry(control); }
    // Window height over design height: 1 at the design size.
    double verticalScale() const { return m_layout.verticalScale(); }

    // Makes the design `points` taller (negative: lower) and moves each of `moving` down by
    // `points` in it; the window and its minimum follow at the present scale.
    void growDesign(int points, const QList<QWidget *> &moving);

protected:
    void resizeEvent(QResizeEvent *event) override;
    virtual void Event_Resizing() {}

private:
    ElasticLayout m_layout;
};
