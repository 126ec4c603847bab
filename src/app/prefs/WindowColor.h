#pragma once

#include <QColor>
#include <QDialog>
#include <QPointer>

#include <optional>

class QPushButton;
class WindowMain;

// "Color Picker": the three colours of the main window (its background, the text, the text
// area's background), each chosen in the platform's colour picker, and the defaults. Every change
// shows on the main window at once and stays for the run; only OK saves the preferences, the close
// box does not. The window keeps no state of its own.
class WindowColor : public QDialog
{
    Q_OBJECT
public:
    // The one colour window, over the main window that exists now.
    static WindowColor &instance();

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
    explicit WindowColor(WindowMain *main);
    // The picker always opens on black, whatever the current colour; nothing when cancelled.
    std::optional<QColor> pickColor();

    QPointer<WindowMain> m_main;
};
