#include "CommandLineTool.h"
#include "shell/App.h"

int main(int argc, char **argv)
{
    // Exporting, listing voices, --version, --help and wrong options need no window and no display.
    if (const std::optional<int> status = parlavox::cli::runWithoutWindow(argc, argv))
        return *status;
    // The documents named on the command line: parlavox::cli::filesToOpen(QCoreApplication::arguments()).
    App app(argc, argv);
    app.Event_Open();
    return app.exec();
}
