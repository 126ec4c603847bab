#pragma once

#include "sound/Subtitles.h"

#include <QString>
#include <QStringList>

namespace parlavox::cli {

// What the program was asked on its command line.
struct CommandLine {
    enum class Action {
        OpenWindow, // the window starts and opens `files`
        Export,
        ListVoices,
        Version,
        Help,
        Invalid, // `error` says why
    };
    Action action = Action::OpenWindow;
    QStringList files; // OpenWindow: the documents to open, the first at start, the others appended

    // Export
    QString input;     // a text file, a folder of text files, or "-" for standard input
    QString output;    // the sound file; empty with --output-dir
    QString outputDir; // where the sound files of a folder (or of one file without OUTPUT) go
    QString format = QStringLiteral("mp3"); // the sound type of names that carry none
    QString voice;     // a voice's name, identifier or language; empty: the default voice
    int rateWpm = 0;   // 50..400; 0: the synthesizer's default
    SubtitleFormat subtitles = SubtitleFormat::None;

    QString error; // Invalid: one line, without the program's name
};

constexpr int minimumRateWpm = 50;
constexpr int maximumRateWpm = 400;

// Reads the arguments that follow the program's name. Options of Qt's own (-platform, -style and
// the like) are left to the window when it starts and are no error there.
CommandLine parseCommandLine(const QStringList &arguments);

// The documents the command line names for the window to open, in order; empty when it names
// none or asks for something else. `arguments` as QCoreApplication::arguments() gives them.
QStringList filesToOpen(const QStringList &arguments);

// The text --help prints.
QString helpText();

} // namespace parlavox::cli
