/*
 * Turns the program's arguments into a CommandLine of one action and its values, or into an
 * Invalid one with a one-line error. parseCommandLine makes one pass over the arguments: it sorts
 * them into positional files, the four action flags and the export-only values, and passes Qt's
 * own window options through. After that pass the combinations are checked in a fixed order.
 * filesToOpen and helpText both use this parser's rules: the first picks out the files to open in
 * the window, and the second fills in the usage text with the sound types and the rate range.
 */
#include "CommandLine.h"

#include "sound/FileTypesSound.h"

#include <QSet>

namespace parlavox::cli {

namespace {

// Qt's own options for a window program; those that take a value list it with "=".
const QSet<QString> &qtOptions()
{
    // Built once on first use. An entry ending in "=" is an option followed by a value, and the
    // parser then also skips that value.
    static const QSet<QString> options{
        QStringLiteral("platform="), QStringLiteral("platformpluginpath="), QStringLiteral("platformtheme="),
        QStringLiteral("plugin="), QStringLiteral("qwindowgeometry="), QStringLiteral("qwindowicon="),
        QStringLiteral("qwindowtitle="), QStringLiteral("display="), QStringLiteral("geometry="),
        QStringLiteral("style="), QStringLiteral("stylesheet="), QStringLiteral("session="),
        QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
        QStringLiteral("dograb"), QStringLiteral("sync"), QStringLiteral("qmljsdebugger="),
    };
    return options;
}

CommandLine invalid(const QString &error)
{
    // Only the action and the error are set; the other fields keep their defaults.
    CommandLine line;
    line.action = CommandLine::Action::Invalid;
    line.error = error;
    return line;
}

QString rateError(const QString &value)
{
    // For example, "--rate fast" gives the range from minimumRateWpm to maximumRateWpm together
    // with "fast".
    return QStringLiteral("--rate takes words per minute from %1 to %2, not \"%3\"")
        .arg(minimumRateWpm)
        .arg(maximumRateWpm)
        .arg(value);
}

QStringList soundExtensions()
{
    QStringList list;
    for (const FileTypesSound::FileType &t : FileTypesSound::members())
        list << t.extension.mid(1);
    return list;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    bool exportAsked = false, listVoices = false, version = false, help = false;
    QStringList positional;
    QStringList exportOnly; // options that mean something only with --export
    bool optionsEnded = false;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // A lone "-" is a positional argument (standard input for --export), as is anything after
        // "--" and anything not starting with "-".
        if (optionsEnded || arg == u'-' || !arg.startsWith(u'-')) {
            positional << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // "--rate=200" and "--rate 200" alike.
        QString name = arg;
        QString value;
        bool valueAttached = false;
        // Only a long option is split at "=", and only when the "=" is not the first character, so
        // "--rate=200" gives the name "--rate" and the value "200". A single-dash argument stays
        // whole.
        if (const qsizetype eq = arg.indexOf(u'='); eq > 0 && arg.startsWith(QLatin1String("--"))) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
            valueAttached = true;
        }
        // Takes the value after "=" or else consumes the next argument, whatever it looks like, so
        // in "--voice --rate" the voice becomes "--rate". It is false only when no argument
        // follows.
        const auto takeValue = [&](QString *out) {
            if (valueAttached) {
                *out = value;
                return true;
            }
            if (i + 1 >= arguments.size())
                return false;
            *out = arguments[++i];
            return true;
        };
        // A flag given a value, as in "--help=yes", is an error and not a flag.
        const auto flag = [&](bool *out) {
            if (valueAttached)
                return false;
            *out = true;
            return true;
        };

        if (name == QLatin1String("--export")) {
            if (!flag(&exportAsked))
                return invalid(QStringLiteral("--export takes no value after \"=\"; write --export INPUT OUTPUT"));
        } else if (name == QLatin1String("--list-voices")) {
            if (!flag(&listVoices))
                return invalid(QStringLiteral("--list-voices takes no value"));
        } else if (name == QLatin1String("--version")) {
            if (!flag(&version))
                return invalid(QStringLiteral("--version takes no value"));
        } else if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            if (!flag(&help))
                return invalid(QStringLiteral("--help takes no value"));
        } else if (name == QLatin1String("--voice") || name == QLatin1String("--rate")
                   || name == QLatin1String("--subtitles") || name == QLatin1String("--output-dir")
                   || name == QLatin1String("--format")) {
            QString v;
            if (!takeValue(&v))
                return invalid(QStringLiteral("%1 needs a value").arg(name));
            // Recorded even when the value later turns out wrong; the list is used only after the
            // loop, to reject these options without --export.
            exportOnly << name;
            if (name == QLatin1String("--voice")) {
                if (v.trimmed().isEmpty())
                    return invalid(QStringLiteral("--voice needs a voice's name"));
                // The name is stored trimmed, so " Alex " and "Alex" are the same voice.
                line.voice = v.trimmed();
            } else if (name == QLatin1String("--rate")) {
                bool ok = false;
                const int rate = v.trimmed().toInt(&ok);
                // toInt fails on an empty or non-numeric value, and the range check rejects the
                // rest. For example, "200" passes when it lies between minimumRateWpm and
                // maximumRateWpm.
                if (!ok || rate < minimumRateWpm || rate > maximumRateWpm)
                    return invalid(rateError(v));
                line.rateWpm = rate;
            } else if (name == QLatin1String("--subtitles")) {
                const std::optional<SubtitleFormat> format = subtitleFormatNamed(v.trimmed());
                if (!format || v.trimmed().isEmpty())
                    return invalid(QStringLiteral("--subtitles takes vtt, srt or lrc, not \"%1\"").arg(v));
                line.subtitles = *format;
            } else if (name == QLatin1String("--format")) {
                // The trimmed value must name a known sound type. It is stored lower case without
                // dots, so "MP3" is kept as "mp3".
                if (!FileTypesSound::typeOfExtension(v.trimmed()) || v.trimmed().isEmpty())
                    return invalid(QStringLiteral("--format takes one of %1, not \"%2\"")
                                       .arg(soundExtensions().join(QStringLiteral(", ")), v));
                line.format = v.trimmed().toLower().remove(u'.');
            } else {
                // The folder is neither trimmed nor checked here; only an empty value is rejected.
                if (v.isEmpty())
                    return invalid(QStringLiteral("--output-dir needs a folder"));
                line.outputDir = v;
            }
        } else {
            // Qt's own options ("-platform offscreen", "--style=Fusion") reach the window.
            const QString bare = name.mid(name.startsWith(QLatin1String("--")) ? 2 : 1);
            if (qtOptions().contains(bare) && !valueAttached)
                continue;
            // The value of an option that takes one is skipped when it comes as the next argument.
            // If the option is the last argument, the increment just ends the loop.
            if (qtOptions().contains(bare + u'=')) {
                if (!valueAttached)
                    ++i; // its value
                continue;
            }
            // The error quotes the argument as given, including any "=value".
            return invalid(QStringLiteral("unknown option \"%1\" (parlavox --help lists the options)").arg(arg));
        }
    }

    // Each flag counts once, however often it is repeated, so "--help --help" is not an error.
    const int actions = int(exportAsked) + int(listVoices) + int(version) + int(help);
    if (actions > 1)
        return invalid(QStringLiteral("--export, --list-voices, --version and --help go one at a time"));
    // Help is checked before the export-only rule, so "--help --rate 200" still gives help.
    if (help) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (!exportAsked && !exportOnly.isEmpty())
        return invalid(QStringLiteral("%1 applies only to --export").arg(exportOnly.first()));
    // "--version file.txt" is rejected and not taken as a file to open.
    if (version || listVoices) {
        if (!positional.isEmpty())
            return invalid(QStringLiteral("%1 takes no file, but \"%2\" was given")
                               .arg(version ? QStringLiteral("--version") : QStringLiteral("--list-voices"),
                                    positional.first()));
        line.action = version ? CommandLine::Action::Version : CommandLine::Action::ListVoices;
        return line;
    }
    if (!exportAsked) {
        // No action flag: the window is opened with the positional files, and the action stays at
        // its default.
        line.files = positional;
        return line;
    }

    line.action = CommandLine::Action::Export;
    // From here the action is Export, though each failure below still returns an Invalid line.
    if (positional.isEmpty())
        return invalid(QStringLiteral("--export needs INPUT and OUTPUT (or --output-dir DIR)"));
    if (positional.size() > 2)
        return invalid(QStringLiteral("--export takes INPUT and OUTPUT, but \"%1\" follows them").arg(positional[2]));
    line.input = positional[0];
    // value() gives an empty OUTPUT when only INPUT was given, so --output-dir can stand in for
    // it.
    line.output = positional.value(1);
    if (line.input.isEmpty())
        return invalid(QStringLiteral("--export needs a non-empty INPUT"));
    if (line.output.isEmpty() && line.outputDir.isEmpty())
        return invalid(QStringLiteral("--export needs OUTPUT after \"%1\" (or --output-dir DIR)").arg(line.input));
    if (!line.output.isEmpty() && !line.outputDir.isEmpty())
        return invalid(QStringLiteral("give either OUTPUT or --output-dir, not both"));
    // Standard input has no file name to give a sound file in DIR, so it needs an explicit OUTPUT.
    if (line.input == u'-' && line.output.isEmpty())
        return invalid(QStringLiteral("standard input (\"-\") needs OUTPUT, a file name"));
    return line;
}

QStringList filesToOpen(const QStringList &arguments)
{
    // The first argument, the program itself, is dropped. Any other action, or an invalid line,
    // gives no files to open.
    const CommandLine line = parseCommandLine(arguments.mid(1));
    return line.action == CommandLine::Action::OpenWindow ? line.files : QStringList();
}

QString helpText()
{
    // %1 is filled with the sound types and %2 and %3 with the rate range, so the text matches
    // what the parser accepts.
    return QStringLiteral(
               "Usage:\n"
               "  parlavox [FILE...]\n"
               "      Starts the window with the first text file open; the others are appended.\n"
               "  parlavox --export INPUT OUTPUT [--voice NAME] [--rate WPM] [--subtitles vtt|srt|lrc]\n"
               "  parlavox --export INPUT --output-dir DIR [--format TYPE] [--voice NAME] [...]\n"
               "      Speaks INPUT into a sound file, without a window or a display.\n"
               "      INPUT is a text file, \"-\" for standard input, or a folder: every text file\n"
               "      in it becomes a sound file of the same name in DIR.\n"
               "      The extension of OUTPUT chooses the sound type: %1.\n"
               "      A name without one takes --format's (default mp3).\n"
               "      --voice NAME       a voice's name, identifier or language (--list-voices)\n"
               "      --rate WPM         words per minute, %2 to %3 (default: the voice's own)\n"
               "      --subtitles TYPE   also writes the text timed to the speech beside the\n"
               "                         sound file: WebVTT (vtt), SubRip (srt) or LRC (lrc)\n"
               "      The written files' names go to standard output, one a line; a terminal\n"
               "      shows the progress on standard error.\n"
               "  parlavox --list-voices    each voice's name, language and identifier\n"
               "  parlavox --version\n"
               "  parlavox --help\n"
               "\n"
               "Exit status: 0 done; 1 a file could not be written or spoken; 2 a wrong option,\n"
               "value or voice; 3 INPUT is missing or unreadable; 130 interrupted. Every failure\n"
               "is one line on standard error, and no partly written file is left.\n")
        .arg(soundExtensions().join(QStringLiteral(", ")))
        .arg(minimumRateWpm)
        .arg(maximumRateWpm);
}

} // namespace parlavox::cli
