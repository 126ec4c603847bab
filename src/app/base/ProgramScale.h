#pragma once

#include "base/ElasticLayout.h"

#include <QObject>

class QWidget;

// A fixed-size window drawn at the program's design scale grows with the program's base font:
// each time it is shown it is laid out as much larger than its design as the base font (which
// grows with the main window) is larger than its design size, and never smaller than its design.
class ProgramScale : public QObject
{
    Q_OBJECT
public:
    // The program's base font at the design size, in pixels.
    static constexpr int DesignBaseFont = 18;
    // The base font over its design size; 1 at the design size, never less.
    static double factor();

    // Records `window`'s present size and the places, sizes and fonts of its controls as its
    // design; the window keeps the object.
    static void follow(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ProgramScale(QWidget *window);

    QWidget *m_window;
    ElasticLayout m_layout;
};
