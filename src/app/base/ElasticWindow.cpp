/*
 * Hosts an ElasticLayout on a central form and watches that form's resizes through an event
 * filter. Once the design is recorded, each resize lays the controls out and calls Event_Resizing.
 * Event_Resized follows through a debounce timer.
 */
#include "base/ElasticWindow.h"

#include <QEvent>

ElasticWindow::ElasticWindow(QWidget *parent)
    : QMainWindow(parent), m_form(new QWidget(this)), m_layout(m_form)
{
    m_form->setObjectName(QStringLiteral("form"));
    setCentralWidget(m_form);
    m_form->installEventFilter(this);
    m_settle.setSingleShot(true);
    m_settle.setInterval(150);
    connect(&m_settle, &QTimer::timeout, this, [this] { Event_Resized(); });
}

bool ElasticWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && event->type() == QEvent::Resize && m_layout.isRecorded()) {
        m_layout.layout();
        Event_Resizing();
        // The timer restarts at each resize, so Event_Resized runs once, 150 ms after the last
        // resize.
        m_settle.start();
    }
    return QMainWindow::eventFilter(watched, event);
}
