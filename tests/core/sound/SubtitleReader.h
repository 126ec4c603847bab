#pragma once

// Reads WebVTT, SubRip and LRC files back, as a player would, for the tests and the benchmark of
// the timed text. Written apart from the program's writer, from the formats' rules.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace subtitlereader {

struct Cue {
    qint64 startMs = 0;
    qint64 endMs = -1; // -1: the format has no end (LRC)
    QStringList lines;
    QString text() const { return lines.join(u' '); }
};

struct File {
    QString error; // empty when the whole file was understood
    std::vector<Cue> cues;
};

inline qint64 msOf(const QRegularExpressionMatch &m, int first)
{
    return ((m.captured(first).toLongLong() * 60 + m.captured(first + 1).toLongLong()) * 60
            + m.captured(first + 2).toLongLong())
               * 1000
           + m.captured(first + 3).toLongLong();
}

// WebVTT (`webVtt` true) or SubRip: blocks separated by blank lines, each an optional number, a
// timing line and the text lines.
inline File readBlocks(const QString &contents, bool webVtt)
{
    File file;
    QStringList blocks = contents.split(QRegularExpression(QStringLiteral("\\n\\s*\\n")), Qt::SkipEmptyParts);
    if (webVtt) {
        if (blocks.isEmpty() || !blocks.first().startsWith(QLatin1String("WEBVTT"))) {
            file.error = QStringLiteral("no WEBVTT header");
            return file;
        }
        blocks.removeFirst();
    }
    const QRegularExpression timing(webVtt ? QStringLiteral("^(\\d\\d+):(\\d\\d):(\\d\\d)\\.(\\d\\d\\d) --> "
                                                            "(\\d\\d+):(\\d\\d):(\\d\\d)\\.(\\d\\d\\d)$")
                                           : QStringLiteral("^(\\d\\d+):(\\d\\d):(\\d\\d),(\\d\\d\\d) --> "
                                                            "(\\d\\d+):(\\d\\d):(\\d\\d),(\\d\\d\\d)$"));
    for (const QString &block : blocks) {
        QStringList lines = block.split(u'\n', Qt::SkipEmptyParts);
        if (!lines.isEmpty() && !lines.first().contains(QLatin1String("-->")))
            lines.removeFirst(); // the cue's number or name
        const QRegularExpressionMatch m = lines.isEmpty() ? QRegularExpressionMatch() : timing.match(lines.first());
        if (!m.hasMatch()) {
            file.error = QStringLiteral("no timing line in block: ") + block;
            return file;
        }
        Cue cue{msOf(m, 1), msOf(m, 5), lines.mid(1)};
        if (webVtt) {
            for (QString &line : cue.lines)
                line.replace(QLatin1String("&lt;"), QLatin1String("<"))
                    .replace(QLatin1String("&gt;"), QLatin1String(">"))
                    .replace(QLatin1String("&amp;"), QLatin1String("&"));
        }
        file.cues.push_back(cue);
    }
    return file;
}

// LRC: one "[mm:ss.xx]text" line per cue.
inline File readLrc(const QString &contents)
{
    File file;
    const QRegularExpression line(QStringLiteral("^\\[(\\d\\d+):(\\d\\d)\\.(\\d\\d)\\](.*)$"));
    for (const QString &l : contents.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = line.match(l);
        if (!m.hasMatch()) {
            file.error = QStringLiteral("not an LRC line: ") + l;
            return file;
        }
        file.cues.push_back(Cue{(m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 1000
                                    + m.captured(3).toLongLong() * 10,
                                -1,
                                {m.captured(4)}});
    }
    return file;
}

// By the file's extension: .vtt, .srt or .lrc.
inline File read(const QString &path, const QString &contents)
{
    if (path.endsWith(QLatin1String(".vtt")))
        return readBlocks(contents, true);
    if (path.endsWith(QLatin1String(".srt")))
        return readBlocks(contents, false);
    return readLrc(contents);
}

} // namespace subtitlereader
