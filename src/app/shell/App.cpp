#include "App.h"

#include "base/Pictures.h"
#include "WindowMain.h"
#include "speech/NSSpeechSynthesizerMBS.h"

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Parlavox"));
    setApplicationVersion(QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(BugVersion));
    // The desktop matches the window to the installed launcher (its icon and name) by this.
    setDesktopFileName(QStringLiteral(PARLAVOX_APP_ID));
    // The window's own close check decides when the program ends.
    setQuitOnLastWindowClosed(false);
    // The synthesizer and the pictures load on other threads while the main window is built.
    parlavox::NSSpeechSynthesizerMBS::prepare();
    preparePictures({QStringLiteral("Parlavox_Icon_Greenmed.jpg"), QStringLiteral("Parlavox_Icon_GreenSm.jpg")});
}

WindowMain &App::Event_Open()
{
    if (!m_window) {
        m_window = new WindowMain;
        m_window->Event_Open();
    }
    m_window->raise();
    m_window->activateWindow();
    return *m_window;
}
