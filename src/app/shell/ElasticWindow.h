#pragma once

#include <QFont>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QTimer>

// A window whose form scales with it. When the window opens, it records the form's design size
// and every control's place, size and font size; after every change of size it places each
// control at its design geometry scaled by the form's width and height ratios, scales fonts by
// the smaller ratio, and then raises Event_Resizing (at every step) and Event_Resized (once the
// size has settled).
class ElasticWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit ElasticWindow(QWidget *parent = nullptr);

    // The area the controls are laid out on; give controls this as their parent.
    QWidget *form() const { return m_form; }

    // Records the design: the form's current size and each child control's geometry and font.
    void recordDesign();
    // Keeps `control`'s font as it is (its owner sets it), while its geometry still scales.
    void keepFontOf(QWidget *control);
    // Lays every recorded control out for the form's current size.
    void layoutControls();

    QSize designSize() const { return m_designSize; }
    QRect designGeometry(QWidget *control) const;
    // A control's design font size in pixels, or -1 when it is not scaled.
    int designFontSize(QWidget *control) const;

protected:
    virtual void Event_Resizing() {}
    virtual void Event_Resized() {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Design {
        QPointer<QWidget> control;
        QRect geometry;
        int fontPixels = -1; // -1: the font is not scaled
    };
    QWidget *m_form;
    QSize m_designSize;
    QList<Design> m_controls;
    QTimer m_settle; // Event_Resized follows once resizing has paused
};
