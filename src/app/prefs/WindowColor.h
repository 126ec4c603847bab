#pragma once

#include <QColor>
#include <QDialog>

#include <optional>

class Appearance;
class QPushButton;

// "Color Picker": the three colours of the main window (its background, the text, the text
// area's background), each chosen in the platform's colour picker, and the defaults. Every change
// shows on the main window at once and stays for the run; only OK saves the preferences, the close
// box does not. The window keeps no state of its own: it acts on the settings it is given.
class WindowColor : public QDialog
{
    Q_OBJECT
public:
    WindowColor(Appearance &appearance, QWidget *parent);

    QPushButton *PushButtonWindowColor = nullptr;
    QPushButton *PushButtonFontColor = nullptr;
    QPushButton *PushButtonBackGroundColor = nullptr;
    QPushButton *PushButtonDefaultColors = nullptr;
    QPushButton *PushButtonOk = nullptr;

    void PushButtonWindowColor_Action();
    void PushButtonFontColor_Action();
    void PushButtonBackGroundColor_Action();
    void PushButtonDefaultColors_Action();
    void PushButtonOk_Action();

private:
    // The picker always opens on black, whatever the current colour; nothing when cancelled.
    std::optional<QColor> pickColor();

    Appearance &m_appearance;
};
