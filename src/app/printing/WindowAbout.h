#pragma once

#include <QCursor>
#include <QDialog>

class QLabel;
class QPushButton;

// The program's name and version, and its maker's name and web address; the address is a link
// that opens the maker's page in the web browser. OK, Return and the close button close it.
class WindowAbout : public QDialog
{
    Q_OBJECT
public:
    explicit WindowAbout(QWidget *parent);

    QCursor MC; // the cursor the link label had before the pointer entered it

    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *Canvas1 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText6 = nullptr;
    QPushButton *PushButton1 = nullptr;

    void StaticText6_MouseEnter();
    void StaticText6_MouseExit();
    // Opens the maker's page; answers false, so the press is not followed further.
    bool StaticText6_MouseDown(int x, int y);
    void PushButton1_Action();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
