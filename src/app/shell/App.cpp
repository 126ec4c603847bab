#include "App.h"

#include "Pictures.h"
#include "WindowMain.h"
#include "speech/NSSpeechSynthesizerMBS.h"

App::App(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Parlavox"));
    setApplicationVersion(QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(BugVersion));
    // The window's own close check decides when the program ends.
    setQuitOnLastWindowClosed(false);
    // The synthesizer and the pictures load on other threads while the main window is built.
    parlavox::NSSpeechSynthesizerMBS::prepare();
    preparePictures({QStringLiteral("Parlavox_Icon_Greenmed.jpg"), QStringLiteral("Parlavox_Icon_GreenSm.jpg")});
}

void App::Event_Open()
{
    WindowMain &window = WindowMain::instance();
    window.raise();
    window.activateWindow();
}
