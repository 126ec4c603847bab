#include "App.h"

#include "WindowMain.h"

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Parlavox"));
    setApplicationVersion(QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(BugVersion));
    // The window's own close check decides when the program ends.
    setQuitOnLastWindowClosed(false);
}

void App::Event_Open()
{
    WindowMain &window = WindowMain::instance();
    window.raise();
    window.activateWindow();
}
