#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QSlider;
class WindowMain;

// Asked before every print: the size of the printed letters, 10 to 128 points. The window is
// made anew for each print and destroyed when it closes, so its slider always opens at 12.
// OK gives the main window its PrintFontSize; closing it any other way (Escape) cancels the print.
class WindowPrintDialog : public QDialog
{
    Q_OBJECT
public:
    // The one print-size window, created when first asked for after the last one closed.
    static WindowPrintDialog &instance();
    // Destroys the window once it has closed, so the next print starts afresh, at 12.
    static void discard();

    QLabel *StaticText1 = nullptr;
    QLabel *LabelSelect = nullptr;
    QSlider *SliderFontSize = nullptr;
    QLabel *LabelFontSize = nullptr;
    QPushButton *PushButtonOK = nullptr;

    void SliderFontSize_ValueChanged();
    void PushButtonOK_Action();

private:
    explicit WindowPrintDialog(WindowMain *main);

    QPointer<WindowMain> m_main;
};
