/*
 * Grows a window with the program's base font: follow records the window's layout as its design,
 * and on every Show the filter sizes it by factor and lays its controls out again.
 */
#include "base/ProgramScale.h"

#include <QApplication>
#include <QWidget>
#include <QEvent>

#include <algorithm>

double ProgramScale::factor()
{
    const int base = QApplication::font().pixelSize();
    // A 27-pixel base font gives 27 / 18 = 1.5; a 12-pixel one gives 1.
    return base > DesignBaseFont ? double(base) / DesignBaseFont : 1.0;
}

void ProgramScale::follow(QWidget *window)
{
    new ProgramScale(window);
}

ProgramScale::ProgramScale(QWidget *window) : QObject(window), m_window(window), m_layout(window)
{
    m_layout.record();
    window->installEventFilter(this);
}

bool ProgramScale::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show) {
        const QSize size = m_layout.designSize() * factor();
        if (m_window->size() != size)
            m_window->setFixedSize(size); // the resize lays the controls out below
        m_layout.layout();
    }
    return QObject::eventFilter(watched, event);
}
