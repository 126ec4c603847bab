// parlavox-screenshot OUT.png: renders the main window's form at its design size, 1000 x 800,
// into a PNG, so anyone can look at the form without a display.

#include "shell/App.h"
#include "shell/WindowMain.h"

#include <QMenuBar>
#include <QPixmap>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: parlavox-screenshot OUT.png\n");
        return 2;
    }
    App app(argc, argv);
    WindowMain &window = app.Event_Open();
    window.showNormal();
    window.form()->resize(1000, 800);
    window.resize(1000, 800 + window.menuBar()->height());
    App::processEvents();
    const QPixmap shot = window.grab();
    if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "parlavox-screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
