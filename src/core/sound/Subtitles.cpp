#include "sound/Subtitles.h"

#include <QFileInfo>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace parlavox {

namespace {

struct Range {
    qsizetype start = 0; // UTF-16 offsets into the text
    qsizetype end = 0;
};

// The sentences of the text as Unicode's sentence rules find them (a line break ends one too),
// without their surrounding blanks; stretches of nothing but blanks are no sentence.
QList<Range> sentencesOf(QStringView text)
{
    QList<Range> sentences;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text.data(), text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = finder.toNextBoundary();
        if (end <= start)
            end = text.size();
        qsizetype a = start, b = end;
        while (a < b && text[a].isSpace())
            ++a;
        while (b > a && text[b - 1].isSpace())
            --b;
        if (a < b)
            sentences.append({a, b});
        start = end;
    }
    return sentences;
}

// The words of a range: what lies between blanks. A word longer than a line is cut into pieces of
// a line each, never inside a surrogate pair.
QList<Range> wordsOf(QStringView text, Range range)
{
    QList<Range> words;
    qsizetype i = range.start;
    while (i < range.end) {
        while (i < range.end && text[i].isSpace())
            ++i;
        const qsizetype start = i;
        while (i < range.end && !text[i].isSpace())
            ++i;
        for (qsizetype at = start; at < i;) {
            qsizetype end = std::min(i, at + subtitleLineCharacters);
            if (end < i && text[end - 1].isHighSurrogate())
                --end;
            words.append({at, end});
            at = end;
        }
    }
    return words;
}

struct CueText {
    Range range;
    QStringList lines;
};

// One sentence laid out in lines of at most subtitleLineCharacters, then in cues of at most
// subtitleCueLines lines; for LRC the whole sentence on one line.
QList<CueText> layOut(QStringView text, Range sentence, SubtitleFormat format)
{
    const QList<Range> words = wordsOf(text, sentence);
    if (words.isEmpty())
        return {};
    struct Line {
        Range range;
        QString text;
    };
    QList<Line> lines;
    for (const Range &w : words) {
        const QStringView word = text.sliced(w.start, w.end - w.start);
        if (!lines.isEmpty()
            && (format == SubtitleFormat::Lrc || lines.last().text.size() + 1 + word.size() <= subtitleLineCharacters)) {
            lines.last().text += u' ' + word.toString();
            lines.last().range.end = w.end;
        } else {
            lines.append({w, word.toString()});
        }
    }
    QList<CueText> cues;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i % subtitleCueLines == 0 || format == SubtitleFormat::Lrc)
            cues.append({lines[i].range, {}});
        cues.last().lines << lines[i].text;
        cues.last().range.end = lines[i].range.end;
    }
    return cues;
}

int64_t toMs(int64_t sample, int sampleRate)
{
    return sampleRate > 0 ? int64_t(std::llround(double(sample) * 1000.0 / sampleRate)) : 0;
}

QString clock(int64_t ms, QChar fractionMark)
{
    ms = std::max<int64_t>(ms, 0);
    return QStringLiteral("%1:%2:%3%4%5")
        .arg(ms / 3600000, 2, 10, QChar(u'0'))
        .arg(ms / 60000 % 60, 2, 10, QChar(u'0'))
        .arg(ms / 1000 % 60, 2, 10, QChar(u'0'))
        .arg(fractionMark)
        .arg(ms % 1000, 3, 10, QChar(u'0'));
}

// LRC counts minutes without hours, and hundredths of a second.
QString lrcClock(int64_t ms)
{
    const int64_t hundredths = (std::max<int64_t>(ms, 0) + 5) / 10;
    return QStringLiteral("[%1:%2.%3]")
        .arg(hundredths / 6000, 2, 10, QChar(u'0'))
        .arg(hundredths / 100 % 60, 2, 10, QChar(u'0'))
        .arg(hundredths % 100, 2, 10, QChar(u'0'));
}

QString escapedForWebVtt(QString line)
{
    return line.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
}

} // namespace

QString subtitleExtension(SubtitleFormat format)
{
    switch (format) {
    case SubtitleFormat::WebVtt:
        return QStringLiteral(".vtt");
    case SubtitleFormat::SubRip:
        return QStringLiteral(".srt");
    case SubtitleFormat::Lrc:
        return QStringLiteral(".lrc");
    case SubtitleFormat::None:
        break;
    }
    return {};
}

std::optional<SubtitleFormat> subtitleFormatNamed(QString name)
{
    if (!name.startsWith(u'.'))
        name.prepend(u'.');
    for (SubtitleFormat f : {SubtitleFormat::WebVtt, SubtitleFormat::SubRip, SubtitleFormat::Lrc}) {
        if (name.compare(subtitleExtension(f), Qt::CaseInsensitive) == 0)
            return f;
    }
    return std::nullopt;
}

QString subtitlePathFor(const QString &soundPath, SubtitleFormat format)
{
    if (format == SubtitleFormat::None)
        return {};
    const QFileInfo info(soundPath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString folder = soundPath.left(soundPath.size() - name.size());
    return folder + base + subtitleExtension(format);
}

QList<SubtitleCue> subtitleCues(QStringView text, std::span<const PcmWord> words, int sampleRate,
                                int64_t totalSamples, SubtitleFormat format)
{
    QList<CueText> laidOut;
    for (const Range &sentence : sentencesOf(text))
        laidOut += layOut(text, sentence, format);

    // The first word the synthesizer reached inside each cue. Words come in the order of the
    // text; the synthesizer's own insertions (reported at the start of a piece) fall behind the
    // cue in hand and are passed over, and so does a word cut across two cues: it is heard from
    // where it begins.
    std::vector<int64_t> starts(size_t(laidOut.size()), -1);
    size_t next = 0;
    for (qsizetype c = 0; c < laidOut.size(); ++c) {
        const Range r = laidOut[c].range;
        while (next < words.size() && words[next].position < r.start)
            ++next;
        if (next < words.size() && words[next].position < r.end)
            starts[size_t(c)] = words[next++].sample;
    }

    // Cues without a word of their own: between their neighbours, by characters.
    const auto n = qsizetype(starts.size());
    for (qsizetype c = 0; c < n; ++c) {
        if (starts[size_t(c)] >= 0)
            continue;
        qsizetype before = c - 1, after = c + 1;
        while (after < n && starts[size_t(after)] < 0)
            ++after;
        const int64_t from = before >= 0 ? starts[size_t(before)] : 0;
        const int64_t to = after < n ? starts[size_t(after)] : totalSamples;
        const qsizetype fromChar = before >= 0 ? laidOut[before].range.start : 0;
        const qsizetype toChar = after < n ? laidOut[after].range.start : text.size();
        const double share = toChar > fromChar ? double(laidOut[c].range.start - fromChar) / double(toChar - fromChar) : 0;
        starts[size_t(c)] = from + int64_t(share * double(std::max<int64_t>(to - from, 0)));
    }
    for (qsizetype c = 1; c < n; ++c)
        starts[size_t(c)] = std::max(starts[size_t(c)], starts[size_t(c - 1)]);

    QList<SubtitleCue> cues;
    cues.reserve(n);
    for (qsizetype c = 0; c < n; ++c) {
        const int64_t end = c + 1 < n ? starts[size_t(c + 1)] : std::max(totalSamples, starts[size_t(c)]);
        cues.append({toMs(starts[size_t(c)], sampleRate), toMs(end, sampleRate), laidOut[c].lines});
    }
    return cues;
}

QByteArray subtitleFileContents(SubtitleFormat format, const QList<SubtitleCue> &cues)
{
    QString out;
    switch (format) {
    case SubtitleFormat::WebVtt:
        out += QStringLiteral("WEBVTT\n");
        for (qsizetype i = 0; i < cues.size(); ++i) {
            out += QStringLiteral("\n%1\n%2 --> %3\n")
                       .arg(i + 1)
                       .arg(clock(cues[i].startMs, u'.'), clock(cues[i].endMs, u'.'));
            for (const QString &line : cues[i].lines)
                out += escapedForWebVtt(line) + u'\n';
        }
        break;
    case SubtitleFormat::SubRip:
        for (qsizetype i = 0; i < cues.size(); ++i) {
            if (i > 0)
                out += u'\n';
            out += QStringLiteral("%1\n%2 --> %3\n")
                       .arg(i + 1)
                       .arg(clock(cues[i].startMs, u','), clock(cues[i].endMs, u','));
            for (const QString &line : cues[i].lines)
                out += line + u'\n';
        }
        break;
    case SubtitleFormat::Lrc:
        for (const SubtitleCue &cue : cues)
            out += lrcClock(cue.startMs) + cue.lines.join(u' ') + u'\n';
        break;
    case SubtitleFormat::None:
        break;
    }
    return out.toUtf8();
}

} // namespace parlavox
