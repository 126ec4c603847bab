#pragma once

#include "Version.h"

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

    static constexpr int MajorVersion = parlavox::version::major;
    static constexpr int MinorVersion = parlavox::version::minor;
    static constexpr int BugVersion = parlavox::version::patch;
    static constexpr const char *ShortVersion = parlavox::version::shortText;

private:
    QPointer<WindowMain> m_window;
};
