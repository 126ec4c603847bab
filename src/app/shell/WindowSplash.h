#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

// The splash shown while the program opens: the name, the icon, the version and the maker's
// address. It closes itself at the seventh tick of its one-second timer and takes no input.
class WindowSplash : public QWidget
{
    Q_OBJECT
public:
    explicit WindowSplash(QWidget *parent);

    int CloseTime = 0; // timer ticks counted since the splash opened
    QTimer Timer1;
    QLabel *StaticText1 = nullptr;
    QLabel *Canvas1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;

    void Event_Open();
    void Timer1_Action();

protected:
    void showEvent(QShowEvent *event) override;
};
