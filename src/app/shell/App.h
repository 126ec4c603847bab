#pragma once

#include <QApplication>
#include <QPointer>

class WindowMain;

// The application object: the program's version data and its start.
class App : public QApplication
{
    Q_OBJECT
public:
    App(int &argc, char **argv);

    // The application has started: shows the main window (creating it, with its opening
    // sequence, on first use) and answers it.
    WindowMain &Event_Open();

    static constexpr int MajorVersion = 1;
    static constexpr int MinorVersion = 8;
    static constexpr int BugVersion = 0;
    static constexpr const char *ShortVersion = "1.8";

private:
    QPointer<WindowMain> m_window;
};
