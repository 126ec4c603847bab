// The command line as a person meets it: the real program run without a display (no DISPLAY, no
// WAYLAND_DISPLAY, no QT_QPA_PLATFORM), its exit status, its one line on standard error, and the
// files it leaves.

#include "CommandLine.h"
#include "SoundProbe.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace {

// Result of one run. When the program cannot be started, runs past the time limit or is ended by a
// signal, runParlavox returns this unchanged, so status stays -1 and no expected exit code can
// match it.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Starts the built program on a copy of the caller's environment and writes the given bytes to its
// standard input. It then waits up to 300000 ms, five minutes, and returns its exit code and both
// outputs.
Outcome runParlavox(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All three display variables are removed, so the run does not depend on the session the tests
    // were started from.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PARLAVOX_BIN_DIR "/parlavox"), arguments);
    if (!p.waitForStarted())
        return {};
    p.write(input);
    // Closing the write channel gives the program end of input even when nothing was written, so
    // an export reading "-" finishes instead of waiting.
    p.closeWriteChannel();
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    // Both outputs are decoded with the locale's encoding, as the program's file paths in them
    // would be.
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// ASSERT_TRUE inside a void helper only returns from the helper on failure; the calling test goes
// on with the file missing. The QFile destructor closes the file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList entriesOf(const QString &folder)
{
    // Hidden entries are listed too, so a leftover hidden temporary file would show when two
    // listings are compared. Leaving out "." and ".." keeps an empty folder's listing empty.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A folder with a short text, a plain file where a folder is expected, and a picture.
class CommandLineFolder : public testing::Test
{
protected:
    // plain.txt is the empty file that unwritable_output uses in place of a folder. The two files
    // in same/ share the stem "notes", which two_texts_of_one_name needs.
    void SetUp() override
    {
        writeFile(path("in.txt"), "Parlavox speaks this text. Then it stops.\n");
        writeFile(path("plain.txt"), "");
        writeFile(path("picture.png"), "\x89PNG");
        QDir(m_dir.path()).mkdir(QStringLiteral("same"));
        writeFile(path("same/notes.text"), "One.");
        writeFile(path("same/notes.txt"), "Two.");
    }
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    // "%d" in an argument stands for the folder.
    QStringList inFolder(const QStringList &arguments) const
    {
        QStringList out;
        for (const QString &a : arguments)
            out << QString(a).replace(QStringLiteral("%d"), m_dir.path());
        return out;
    }
    // QTemporaryDir removes the folder and all its contents when the fixture is destroyed, so no
    // test sees another's files.
    QTemporaryDir m_dir;
};

struct FailureCase {
    const char *name;
    QStringList arguments;
    // Expected exit code: the table uses 2 for a wrong command line, 3 for input that does not
    // exist and 1 for output that cannot be saved.
    int status;
    QString message; // a part of the one line on standard error
};
// gtest prints a failing parameter with this, showing the case's name instead of its raw bytes.
void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

class CommandLineFailures : public CommandLineFolder, public testing::WithParamInterface<FailureCase>
{};

} // namespace

TEST_P(CommandLineFailures, OneClearLineAndNothingWritten)
{
    const FailureCase c = GetParam();
    // Taking the listing before the run lets the last check prove that a refused run left no
    // output file, partial or temporary.
    const QStringList before = entriesOf(m_dir.path());
    const Outcome r = runParlavox(inFolder(c.arguments));
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    EXPECT_EQ(r.out, QString());
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("parlavox: "))) << r.err.toStdString();
    // Exactly one newline means a single line that ends in a newline; a message split over two
    // lines fails, and so does one with no newline at all.
    EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString(c.message).replace(QStringLiteral("%d"), m_dir.path()))) << r.err.toStdString();
    EXPECT_EQ(entriesOf(m_dir.path()), before);
}

// The lambda gives each instance its case name, so every name here must be a valid gtest name of
// letters, digits and underscores. unknown_option_in_an_export shows that an option is refused
// even when it follows a valid --export.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineFailures,
    testing::Values(
        FailureCase{"unknown_option", {"--bogus"}, 2, "unknown option \"--bogus\""},
        FailureCase{"unknown_option_in_an_export", {"--export", "%d/in.txt", "%d/out.mp3", "--speed", "200"}, 2,
                    "unknown option \"--speed\""},
        FailureCase{"missing_file", {"--export", "%d/missing.txt", "%d/out.mp3"}, 3, "%d/missing.txt\" does not exist"},
        FailureCase{"unknown_voice", {"--export", "%d/in.txt", "%d/out.mp3", "--voice", "Elvish"}, 2,
                    "unknown voice \"Elvish\""},
        FailureCase{"rate_below_50", {"--export", "%d/in.txt", "%d/out.mp3", "--rate", "49"}, 2,
                    "from 50 to 400, not \"49\""},
        FailureCase{"rate_above_400", {"--export", "%d/in.txt", "%d/out.mp3", "--rate=401"}, 2,
                    "from 50 to 400, not \"401\""},
        FailureCase{"rate_not_a_number", {"--export", "%d/in.txt", "%d/out.mp3", "--rate", "fast"}, 2,
                    "from 50 to 400, not \"fast\""},
        FailureCase{"rate_without_value", {"--export", "%d/in.txt", "%d/out.mp3", "--rate"}, 2, "--rate needs a value"},
        FailureCase{"unwritable_output", {"--export", "%d/in.txt", "%d/plain.txt/out.mp3"}, 1,
                    "%d/plain.txt/out.mp3\" could not be saved: Not a directory"},
        FailureCase{"output_in_a_missing_folder", {"--export", "%d/in.txt", "%d/gone/out.mp3"}, 1,
                    "%d/gone/out.mp3\" could not be saved"},
        FailureCase{"output_of_no_sound_type", {"--export", "%d/in.txt", "%d/out.docx"}, 2,
                    "\"%d/out.docx\" does not end in a sound type's extension"},
        FailureCase{"unknown_subtitles", {"--export", "%d/in.txt", "%d/out.mp3", "--subtitles", "ass"}, 2,
                    "--subtitles takes vtt, srt or lrc, not \"ass\""},
        FailureCase{"export_without_output", {"--export", "%d/in.txt"}, 2, "--export needs OUTPUT"},
        FailureCase{"folder_without_output_dir", {"--export", "%d", "%d/out.mp3"}, 2, "is a folder: give --output-dir"},
        FailureCase{"folder_of_no_text", {"--export", "%d/empty", "--output-dir", "%d"}, 3, "does not exist"},
        FailureCase{"two_texts_of_one_name", {"--export", "%d/same", "--output-dir", "%d"}, 2,
                    "%d/notes.mp3\" would be written twice, the second time from \"%d/same/notes.txt\""},
        FailureCase{"export_option_without_export", {"--voice", "en-us", "%d/in.txt"}, 2,
                    "--voice applies only to --export"},
        FailureCase{"two_actions", {"--version", "--list-voices"}, 2, "one at a time"}),
    [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST(CommandLine, VersionHelpAndVoices)
{
    const Outcome version = runParlavox({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("Parlavox " PARLAVOX_VERSION "\n"));
    EXPECT_EQ(version.err, QString());

    const Outcome help = runParlavox({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    for (const char *part : {"parlavox [FILE...]", "--export INPUT OUTPUT [--voice NAME] [--rate WPM] [--subtitles vtt|srt|lrc]",
                             "--output-dir DIR", "--list-voices", "--version", "mp3, opus, ogg, flac, wav"})
        EXPECT_TRUE(help.out.contains(QLatin1String(part))) << part;

    const Outcome voices = runParlavox({QStringLiteral("--list-voices")});
    EXPECT_EQ(voices.status, 0);
    // SkipEmptyParts drops the empty piece after the last newline, so only voice lines are
    // counted.
    const QStringList lines = voices.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_GT(lines.size(), 100);
    const QStringList english = lines.filter(QStringLiteral("English (America)"));
    ASSERT_EQ(english.size(), 1);
    // Requiring spaces on both sides matches en-us as a separate column and not as the start of a
    // longer code.
    EXPECT_TRUE(english.first().contains(QStringLiteral(" en-us "))) << english.first().toStdString();
}

TEST_F(CommandLineFolder, ExportsAFileWithVoiceRateAndTimedText)
{
    // The output name "spoken" has no extension. The expected lines below show the program adds
    // .mp3 and names the subtitles after the same stem.
    const Outcome r = runParlavox(inFolder({"--export", "%d/in.txt", "%d/spoken", "--voice", "English (Great Britain)",
                                        "--rate", "250", "--subtitles", "srt"}));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Nothing but the results on a pipe: no progress bar.
    EXPECT_EQ(r.err, QString());
    // Standard output lists each written file on its own line, the sound file before the
    // subtitles.
    EXPECT_EQ(r.out, path("spoken.mp3") + u'\n' + path("spoken.srt") + u'\n');
    const soundprobe::Probe p = soundprobe::probe(path("spoken.mp3"));
    EXPECT_EQ(p.formatName, QStringLiteral("mp3"));
    EXPECT_EQ(p.codecName, QStringLiteral("mp3"));
    EXPECT_GT(p.seconds, 1.0);
    QFile srt(path("spoken.srt"));
    ASSERT_TRUE(srt.open(QIODevice::ReadOnly));
    const QString timed = QString::fromUtf8(srt.readAll());
    // Each sentence must stand between newlines, as the text line of a cue of its own.
    EXPECT_TRUE(timed.contains(QStringLiteral("\nParlavox speaks this text.\n"))) << timed.toStdString();
    EXPECT_TRUE(timed.contains(QStringLiteral("\nThen it stops.\n"))) << timed.toStdString();
}

TEST_F(CommandLineFolder, ReadsStandardInput)
{
    const Outcome r = runParlavox(inFolder({"--export", "-", "%d/piped.wav", "--rate", "60"}),
                              QByteArrayLiteral("Text from a pipe, read slowly."));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, path("piped.wav") + u'\n');
    // The wav output is checked for 16-bit little-endian PCM. The tolerance below accepts a length
    // from 4.5 to 7.5 seconds.
    const soundprobe::Probe p = soundprobe::probe(path("piped.wav"));
    EXPECT_EQ(p.codecName, QStringLiteral("pcm_s16le"));
    // Six words at 60 a minute.
    EXPECT_NEAR(p.seconds, 6.0, 1.5);
}

TEST_F(CommandLineFolder, ExportsEveryTextFileOfAFolder)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("texts")));
    writeFile(path("texts/one.txt"), "The first text.");
    writeFile(path("texts/two.text"), "The second text.");
    writeFile(path("texts/three.png"), "\x89PNG");
    // The output folder sound is not made beforehand, so the program has to create it. three.png
    // must be skipped while .txt and .text files are both read.
    const Outcome r = runParlavox(inFolder({"--export", "%d/texts", "--output-dir", "%d/sound", "--format", "ogg"}));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, path("sound/one.ogg") + u'\n' + path("sound/two.ogg") + u'\n');
    // Comparing the whole listing proves nothing was written for the picture and no other file was
    // left in the output folder.
    EXPECT_EQ(entriesOf(path("sound")), (QStringList{QStringLiteral("one.ogg"), QStringLiteral("two.ogg")}));
    EXPECT_EQ(soundprobe::probe(path("sound/two.ogg")).codecName, QStringLiteral("vorbis"));
}

TEST_F(CommandLineFolder, InterruptedExportLeavesNothing)
{
    QByteArray text;
    // 3000 repeated sentences keep the export running well past the 1.5 s wait below.
    for (int i = 0; i < 3000; ++i)
        text += "This sentence is one of many in a long text. ";
    writeFile(path("long.txt"), text);
    const QStringList before = entriesOf(m_dir.path());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PARLAVOX_BIN_DIR "/parlavox"),
            inFolder({"--export", "%d/long.txt", "%d/long.mp3", "--subtitles", "vtt"}));
    ASSERT_TRUE(p.waitForStarted());
    // Once the export is under way (its temporary file may be unnamed), a termination request.
    QThread::msleep(1500);
    ASSERT_EQ(p.state(), QProcess::Running) << "the export ended too soon to be interrupted";
    // On Unix, terminate sends SIGTERM. A normal exit with code 130 therefore means the program
    // handled the signal and exited itself rather than being killed.
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 130);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("interrupted"))) << err.toStdString();
    // An unchanged listing means neither the partial mp3 nor the vtt was left in the folder.
    EXPECT_EQ(entriesOf(m_dir.path()), before);
}

namespace {

struct OpenCase {
    const char *name;
    QStringList arguments; // after the program's name
    QStringList files;
};
void PrintTo(const OpenCase &c, std::ostream *os) { *os << c.name; }
class FilesToOpen : public testing::TestWithParam<OpenCase>
{};

} // namespace

TEST_P(FilesToOpen, AreHandedToTheWindowInOrder)
{
    // The program name is put first, as argv[0] would be. The table expects Qt's own options and
    // their values, such as "-platform offscreen", to be skipped, and "--" to make later dashed
    // names into files. It expects no files at all with --export or a wrong option.
    EXPECT_EQ(parlavox::cli::filesToOpen(QStringList{QStringLiteral("parlavox")} + GetParam().arguments),
              GetParam().files);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FilesToOpen,
    testing::Values(OpenCase{"none", {}, {}},
                    OpenCase{"several", {"a.txt", "folder/b c.txt", "-"}, {"a.txt", "folder/b c.txt", "-"}},
                    OpenCase{"with_qt_options", {"-platform", "offscreen", "a.txt", "--style=Fusion", "-reverse", "b.txt"},
                             {"a.txt", "b.txt"}},
                    OpenCase{"after_double_dash", {"--", "--odd name.txt"}, {"--odd name.txt"}},
                    OpenCase{"not_with_export", {"--export", "a.txt", "b.mp3"}, {}},
                    OpenCase{"not_with_a_wrong_option", {"--bogus", "a.txt"}, {}}),
    [](const testing::TestParamInfo<OpenCase> &info) { return std::string(info.param.name); });

namespace {

// Runs the program with its standard output and error on a new pseudo-terminal, as in a terminal
// window; answers all it wrote there and its exit status.
std::pair<QByteArray, int> runOnATerminal(const QStringList &arguments)
{
    std::vector<QByteArray> bytes{QByteArrayLiteral(PARLAVOX_BIN_DIR "/parlavox")};
    for (const QString &a : arguments)
        bytes.push_back(QFile::encodeName(a));
    // argv points into the buffers owned by bytes, so bytes must outlive execv. The pointers are
    // taken only after bytes is complete.
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    int terminal = -1;
    // In the child, the pseudo-terminal becomes standard input, output and error. The parent gets
    // its other end in terminal, and a result of -1 means no child was made.
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0)
        return {{}, -1};
    if (child == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit ends the child without running exit handlers or
        // flushing the stdio buffers copied from the parent.
        _exit(127);
    }
    QByteArray seen;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n <= 0)
            break; // EIO once the program has ended and closed its side
        seen.append(buffer, n);
    }
    close(terminal);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which no expected exit code matches.
    return {seen, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

} // namespace

// The progress bar appears on a terminal, is erased when the file is done, and leaves the
// result's line (on a pipe, the tests above see nothing but that line).
TEST_F(CommandLineFolder, ShowsProgressOnATerminal)
{
    QByteArray text;
    // 200 sentences keep the export going long enough for the bar to be drawn before the file is
    // done.
    for (int i = 0; i < 200; ++i)
        text += "A sentence that takes a moment to speak and to encode. ";
    writeFile(path("some.txt"), text);
    const auto [seen, status] = runOnATerminal(inFolder({"--export", "%d/some.txt", "%d/some.flac"}));
    EXPECT_EQ(status, 0) << seen.toStdString();
    EXPECT_TRUE(seen.contains("] some.txt")) << seen.toStdString();
    EXPECT_TRUE(seen.contains(" [#")) << "a bar that fills: " << seen.toStdString();
    // The carriage return and erase-to-end-of-line sequence clear the bar before the result line.
    // The terminal's default output processing turns that line's newline into "\r\n".
    EXPECT_TRUE(seen.endsWith("\r\033[K" + QFile::encodeName(path("some.flac")) + "\r\n")) << seen.toStdString();
}
