/*
 * Helpers shared by the spelling tests. runTool starts the built parlavox-dict binary, feeds it
 * standard input, waits for it and returns its exit code with both output streams. Folder owns a
 * temporary directory whose files last as long as the Folder. Folder::dictionary writes a word
 * list there and has the tool build a container from it. u and utf8 convert between UTF-8
 * std::string and the spelling library's text types.
 */
#pragma once

// Fixture dictionaries for the spelling tests: small word lists written to a temporary folder
// and built into containers by the real parlavox-dict tool, run with an argument list.

#include "spelling/Utf.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace spelling_test {

// status is the tool's exit code after a normal exit, and -1 after any other end.
struct ToolRun
{
    int status = -1;
    std::string out;
    std::string err;
};

inline ToolRun runTool(const QStringList &args, const std::string &input = {})
{
    QProcess process;
    process.start(QStringLiteral(PARLAVOX_BIN_DIR "/parlavox-dict"), args);
    // These use EXPECT rather than ASSERT because gtest's fatal assertions can't be used in a
    // function that returns a value, so a failure is recorded and a ToolRun is still returned.
    EXPECT_TRUE(process.waitForStarted());
    process.write(input.data(), static_cast<qint64>(input.size()));
    // Closing standard input marks the end of the input, so a tool that reads until end of file
    // can finish; this happens even when the input is empty.
    process.closeWriteChannel();
    // Waits at most 60000 ms, that is one minute, before the run counts as a failure.
    EXPECT_TRUE(process.waitForFinished(60000));
    ToolRun run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

inline QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

class Folder
{
public:
    std::string path(const std::string &name) const { return m_dir.filePath(q(name)).toStdString(); }

    std::string write(const std::string &name, const std::string &bytes) const
    {
        // The unnamed stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }

    // Builds dictionary `name` from `words` (UTF-8, one per line) with the tool.
    std::string dictionary(const std::string &name, const std::string &encoding,
                           const std::vector<std::string> &words) const
    {
        std::string list;
        for (const std::string &w : words)
            list += w + "\n";
        const std::string listPath = write(name + ".words", list);
        // The tool is run as: build --encoding ENC -o OUT LIST. A nonzero status records a failure
        // showing the tool's stderr, but the path is returned either way, so later checks still
        // run.
        const ToolRun run = runTool({"build", "--encoding", q(encoding), "-o", q(path(name)), q(listPath)});
        EXPECT_EQ(run.status, 0) << run.err;
        return path(name);
    }

    std::string read(const std::string &name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    // QTemporaryDir removes the folder and everything in it when the Folder is destroyed, so every
    // path it returns is valid only while the Folder lives.
    QTemporaryDir m_dir;
};

inline parlavox::spelling::Text u(const std::string &utf8)
{
    return parlavox::spelling::fromUtf8Lenient(utf8);
}

inline std::string utf8(parlavox::spelling::TextView text)
{
    return parlavox::spelling::toUtf8(text);
}

} // namespace spelling_test
