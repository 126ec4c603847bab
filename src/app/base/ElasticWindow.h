#pragma once

#include "base/ElasticLayout.h"

#include <QMainWindow>
#include <QTimer>

// A main window whose form scales with it (see ElasticLayout). When the window opens it records
// the form's design; after every change of size it lays the controls out and then raises
// Event_Resizing (at every step) and Event_Resized (once the size has settled).
class ElasticWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit ElasticWindow(QWidget *parent = nullptr);

    // The area the controls are laid out on; give controls this as their parent.
    QWidget *form() const { return m_form; }

    void recordDesign() { m_layout.record(); }
    void keepFontOf(QWidget *control) { m_layout.keepFontOf(control); }
    void layoutControls() { m_layout.layout(); }
    QSize designSize() const { return m_layout.designSize(); }
    QRect designGeometry(QWidget *control) const { return m_layout.designGeometry(control); }
    QRect scaledGeometry(QWidget *control) const { return m_layout.scaledGeometry(control); }
    int designFontSize(QWidget *control) const { return m_layout.designFontSize(control); }

protected:
    virtual void Event_Resizing() {}
    virtual void Event_Resized() {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_form;
    ElasticLayout m_layout;
    QTimer m_settle; // Event_Resized follows once resizing has paused
};
