#include "CommandLine.h"
#include "CommandLineTool.h"
#include "documents/DocumentSession.h"
#include "shell/App.h"
#include "shell/WindowMain.h"

int main(int argc, char **argv)
{
    // Exporting, listing voices, --version, --help and wrong options need no window and no display.
    if (const std::optional<int> status = parlavox::cli::runWithoutWindow(argc, argv))
        return *status;
    App app(argc, argv);
    WindowMain &window = app.Event_Open();
    // "parlavox FILE...": the first file is opened, the others are added to it as drops are.
    window.documents().OpenFiles(parlavox::cli::filesToOpen(QCoreApplication::arguments()));
    return app.exec();
}
