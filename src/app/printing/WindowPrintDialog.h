#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;

// Asked before every print: the size of the printed letters, 10 to 128 points; its slider opens
// at 12. OK accepts the size shown (chosenSize); closing it any other way (Escape) cancels.
class WindowPrintDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WindowPrintDialog(QWidget *parent);

    // The size chosen, in points.
    int chosenSize() const;

    QLabel *StaticText1 = nullptr;
    QLabel *LabelSelect = nullptr;
    QSlider *SliderFontSize = nullptr;
    QLabel *LabelFontSize = nullptr;
    QPushButton *PushButtonOK = nullptr;

    void SliderFontSize_ValueChanged();
    void PushButtonOK_Action();
};
