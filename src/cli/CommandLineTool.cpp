/*
 * Carries out the command-line actions that need no window. runWithoutWindow parses argv and
 * answers nullopt for the window; otherwise it makes a QCoreApplication and hands the line to
 * runCommandLine. An export resolves the voice and turns its input (a file, standard input or a
 * folder's text files) into tasks whose sound paths are all fixed and checked before anything is
 * spoken. It then speaks each task on a worker thread while this thread polls for progress and
 * interruption.
 */
#include "CommandLineTool.h"

#include "TerminalProgress.h"

#include "document/FileTypesMain.h"
#include "document/TextFile.h"
#include "sound/FileTypesSound.h"
#include "sound/SoundExporter.h"
#include "speech/EspeakEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <future>
#include <thread>

namespace parlavox::cli {

namespace {

// Set by SIGINT and SIGTERM; the export in progress is cancelled, which removes its files.
std::atomic<bool> g_interrupted{false};
// A signal handler may only touch lock-free atomics, so this stops the build where
// std::atomic<bool> would need a lock.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onInterrupt(int)
{
    // The handler only sets the flag; exportOne's polling loop turns it into a stop request.
    g_interrupted.store(true);
}

void printLine(std::FILE *stream, const QString &line)
{
    // The newline is added before conversion to the locale's encoding, and the flush sends each
    // line to a pipe at once.
    std::fputs((line + u'\n').toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Every failure is one line on standard error, with the program's name first.
int failure(int status, const QString &message)
{
    // Line breaks and runs of spaces fold into single spaces and trailing periods go, so "Cannot
    // read.\n" prints as "parlavox: Cannot read".
    QString line = message.simplified();
    while (line.endsWith(u'.'))
        line.chop(1);
    printLine(stderr, QStringLiteral("parlavox: ") + line);
    return status;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The voice a person named: its identifier, its name or its language, letter case ignored.
const SpeechVoice *findVoice(const QList<SpeechVoice> &voices, const QString &wanted)
{
    // Fields are the outer loop, so an identifier match anywhere beats a name or language match:
    // "en" picks the voice identified "en" over an earlier voice of language "en".
    for (auto field : {&SpeechVoice::identifier, &SpeechVoice::name, &SpeechVoice::language}) {
        for (const SpeechVoice &v : voices) {
            if ((v.*field).compare(wanted, Qt::CaseInsensitive) == 0)
                return &v;
        }
    }
    return nullptr;
}

int listVoices()
{
    const EspeakEngine &engine = EspeakEngine::instance();
    if (!engine.loadError().isEmpty())
        return failure(ExitNotWritten, engine.loadError());
    // Widths are measured first; the negative field widths below pad on the right, so names of 7
    // and 5 letters both take 7 columns.
    qsizetype nameWidth = 0, languageWidth = 0;
    for (const SpeechVoice &v : engine.voices()) {
        nameWidth = std::max(nameWidth, v.name.size());
        languageWidth = std::max(languageWidth, v.language.size());
    }
    for (const SpeechVoice &v : engine.voices())
        printLine(stdout, QStringLiteral("%1  %2  %3").arg(v.name, -int(nameWidth)).arg(v.language, -int(languageWidth)).arg(v.identifier));
    return ExitDone;
}

struct ExportTask {
    QString input; // a file, or "-"
    QString output;
};

// The sound file for `name`: kept when it ends in a sound type's extension, given `format`'s when
// it has none; empty (with `error` set) when it ends in another.
QString soundPathFor(const QString &name, const QString &format, QString *error)
{
    if (FileTypesSound::typeOfPath(name))
        return name;
    const QFileInfo info(name);
    // Any other extension, as in "talk.txt", is refused; a name without one, such as "out", gets
    // the format's extension.
    if (!info.suffix().isEmpty() && !info.completeBaseName().isEmpty()) {
        QStringList extensions;
        for (const FileTypesSound::FileType &t : FileTypesSound::members())
            extensions << t.extension;
        *error = QStringLiteral("\"%1\" does not end in a sound type's extension (%2)")
                     .arg(shown(name), extensions.join(QStringLiteral(", ")));
        return {};
    }
    // `format` must name a known sound type, since typeOfExtension's answer is dereferenced.
    return FileTypesSound::withExtension(name, *FileTypesSound::typeOfExtension(format));
}

// Speaks one text into its file; answers the exit status, having printed the result or the failure.
int exportOne(const ExportTask &task, const QString &text, const SpeechVoice &voice, const CommandLine &line,
              TerminalProgress &progress)
{
    SoundExportRequest request{text, voice.identifier, task.output, line.rateWpm, line.subtitles};
    // Shared with the worker's callback; total starts at the text's length so the bar has a
    // denominator before the first report.
    std::atomic<qint64> done{0}, total{text.size()};
    std::stop_source stop;
    std::promise<SoundExportResult> promise;
    std::future<SoundExportResult> result = promise.get_future();
    // The worker is declared last, so its destructor joins it before the locals its lambda refers
    // to are destroyed.
    std::jthread worker([&] {
        promise.set_value(exportSpeechToSound(
            request,
            [&](qsizetype d, qsizetype t) {
                // Runs on the worker thread and only stores; this thread reads the values when it
                // redraws.
                done = d;
                total = t;
            },
            stop.get_token()));
    });
    const QString label = task.input == u'-' ? QStringLiteral("standard input") : QFileInfo(task.input).fileName();
    // Every 100 ms this checks the interrupt flag and redraws; repeated request_stop calls do no
    // harm.
    while (result.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        if (g_interrupted.load())
            stop.request_stop();
        progress.update(label, done.load(), total.load());
    }
    // The bar is erased before any result or failure line is printed, so neither lands on the
    // bar's line.
    progress.clear();
    const SoundExportResult r = result.get();
    switch (r.outcome) {
    case SoundExportResult::Outcome::Saved:
        // Standard output receives only the written paths, the subtitle file's on its own line.
        printLine(stdout, shown(task.output));
        if (line.subtitles != SubtitleFormat::None)
            printLine(stdout, shown(subtitlePathFor(task.output, line.subtitles)));
        return ExitDone;
    case SoundExportResult::Outcome::Cancelled:
        return failure(ExitInterrupted, QStringLiteral("interrupted; \"%1\" was not saved").arg(shown(task.output)));
    case SoundExportResult::Outcome::Failed:
        break;
    }
    return failure(ExitNotWritten, r.message);
}

int exportTexts(const CommandLine &line)
{
    const EspeakEngine &engine = EspeakEngine::instance();
    if (!engine.loadError().isEmpty())
        return failure(ExitNotWritten, engine.loadError());
    const SpeechVoice *voice = line.voice.isEmpty() ? findVoice(engine.voices(), engine.defaultVoiceIdentifier())
                                                    : findVoice(engine.voices(), line.voice);
    // Without a voice asked for, finding none means none is installed (status 1); a named voice
    // that is missing is a usage error (status 2).
    if (!voice) {
        if (line.voice.isEmpty())
            return failure(ExitNotWritten, QStringLiteral("no voice of the speech synthesizer espeak-ng is installed"));
        return failure(ExitUsage, QStringLiteral("unknown voice \"%1\" (parlavox --list-voices lists the voices)").arg(line.voice));
    }

    QList<ExportTask> tasks;
    const QFileInfo input(line.input);
    QString error;
    if (line.input != u'-' && !input.exists())
        return failure(ExitInputMissing, QStringLiteral("\"%1\" does not exist").arg(shown(line.input)));
    if (line.input != u'-' && input.isDir()) {
        if (line.outputDir.isEmpty())
            return failure(ExitUsage, QStringLiteral("\"%1\" is a folder: give --output-dir DIR for its sound files")
                                          .arg(shown(line.input)));
        const QDir folder(line.input);
        const QStringList names = folder.entryList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QString &name : names) {
            if (FileTypesMain::Text().matches(name))
                tasks.append({folder.filePath(name), QString()});
        }
        if (tasks.isEmpty())
            return failure(ExitInputMissing, QStringLiteral("the folder \"%1\" holds no text file (%2)")
                                                 .arg(shown(line.input), FileTypesMain::Text().extensions));
    } else {
        // A single file or standard input keeps --output's name, empty when --output-dir is given.
        tasks.append({line.input, line.output});
    }

    if (!line.outputDir.isEmpty()) {
        if (!QDir().mkpath(line.outputDir) || !QFileInfo(line.outputDir).isDir())
            return failure(ExitNotWritten, QStringLiteral("the folder \"%1\" could not be made").arg(shown(line.outputDir)));
        // The output becomes the folder plus the input's name without its last extension:
        // "notes.txt" gives "DIR/notes", completed below.
        for (ExportTask &task : tasks)
            task.output = QDir(line.outputDir).filePath(QFileInfo(task.input).completeBaseName());
    }
    QSet<QString> outputs;
    for (ExportTask &task : tasks) {
        // All names are completed and checked before the first file is spoken, so a bad name or a
        // clash ends with status 2.
        task.output = soundPathFor(task.output, line.format, &error);
        if (task.output.isEmpty())
            return failure(ExitUsage, error);
        // "notes.txt" and "notes.text" of one folder would both become "notes.mp3".
        if (outputs.contains(task.output))
            return failure(ExitUsage, QStringLiteral("\"%1\" would be written twice, the second time from \"%2\"")
                                          .arg(shown(task.output), shown(task.input)));
        outputs.insert(task.output);
    }

    // Handlers go in only now, so an interrupt before speaking starts ends the program the default
    // way.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    TerminalProgress progress;
    // Statuses compare as numbers, so 3 outranks 2 and 1.
    int worst = ExitDone;
    for (const ExportTask &task : tasks) {
        QString text;
        if (task.input == u'-') {
            QFile in;
            if (!in.open(stdin, QIODevice::ReadOnly))
                return failure(ExitInputMissing, QStringLiteral("standard input could not be read"));
            text = decodeText(in.readAll());
        } else {
            const TextFileRead read = readTextFile(task.input);
            if (!read.ok()) {
                // An unreadable file is reported and skipped; the remaining tasks still run and
                // status 3 is kept.
                worst = std::max(worst, failure(ExitInputMissing, read.error));
                continue;
            }
            text = read.text;
        }
        const int status = exportOne(task, text, *voice, line, progress);
        // An interruption stops the remaining tasks at once.
        if (status == ExitInterrupted)
            return status;
        worst = std::max(worst, status);
    }
    return worst;
}

} // namespace

int runCommandLine(const CommandLine &line)
{
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(helpText().toLocal8Bit().constData(), stdout);
        return ExitDone;
    case CommandLine::Action::Version:
        printLine(stdout, QStringLiteral("Parlavox %1").arg(QStringLiteral(PARLAVOX_VERSION)));
        return ExitDone;
    case CommandLine::Action::ListVoices:
        return listVoices();
    case CommandLine::Action::Export:
        return exportTexts(line);
    case CommandLine::Action::Invalid:
        return failure(ExitUsage, line.error);
    case CommandLine::Action::OpenWindow:
        break;
    }
    return failure(ExitUsage, QStringLiteral("the window cannot start from here"));
}

std::optional<int> runWithoutWindow(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = parseCommandLine(arguments);
    if (line.action == CommandLine::Action::OpenWindow)
        return std::nullopt;
    // Made only after parsing, so the window path can still build its own QApplication.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Parlavox"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PARLAVOX_VERSION));
    return runCommandLine(line);
}

} // namespace parlavox::cli
