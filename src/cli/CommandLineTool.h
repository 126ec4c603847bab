#pragma once

#include "CommandLine.h"

#include <optional>

namespace parlavox::cli {

// The exit status of the command line; helpText() explains them to people.
enum ExitStatus : int {
    ExitDone = 0,
    ExitNotWritten = 1,  // a sound file could not be written or spoken
    ExitUsage = 2,       // an unknown option, a wrong value, an unknown voice
    ExitInputMissing = 3,
    ExitInterrupted = 130, // Ctrl+C or a termination request; nothing was left behind
};

// Runs what the command line asks when that needs no window (exporting, listing voices, version,
// help, a wrong option), with a QCoreApplication of its own and no display, and answers the exit
// status; answers nullopt when the window is to start. Call it before any QApplication exists.
std::optional<int> runWithoutWindow(int argc, char **argv);

// Carries out `line` (not OpenWindow); a QCoreApplication must exist.
int runCommandLine(const CommandLine &line);

} // namespace parlavox::cli
