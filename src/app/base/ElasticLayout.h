#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

// The scaling behind the program's resizable forms. `record` keeps the form's size and each
// direct child control's place, size and font size as the design; `layout` then places every
// control at its design geometry scaled by the form's width and height ratios and scales its
// font by the smaller ratio.
class ElasticLayout
{
public:
    explicit ElasticLayout(QWidget *form) : m_form(form) {}

    void record();
    bool isRecorded() const { return !m_designSize.isEmpty(); }
    // Keeps `control`'s font as it is (its owner sets it), while its geometry still scales.
    void keepFontOf(QWidget *control);
    // Lays every recorded control out for the form's current size.
    void layout();

    QSize designSize() const { return m_designSize; }
    QRect designGeometry(QWidget *control) const;
    // Where `layout` places `control` at the form's current size (its present geometry when the
    // design is not recorded or does not hold it).
    QRect scaledGeometry(QWidget *control) const;
    // A control's design font size in pixels, or -1 when its font is not scaled.
    int designFontSize(QWidget *control) const;
    // Form height over design height: 1 at the design size.
    double verticalScale() const;
    // Makes the design `points` taller (negative: lower) and moves each of `moving` down by
    // `points` in it. The caller resizes the form to match.
    void growDesign(int points, const QList<QWidget *> &moving);

private:
    struct Design {
        QPointer<QWidget> control;
        QRect geometry;
        int fontPixels = -1; // -1: the font is not scaled
    };
    const Design *find(QWidget *control) const;

    QWidget *m_form;
    QSize m_designSize;
    QList<Design> m_controls;
};
