// Documents to text beside the standard converters, on the same files in the same run:
//   a 1,000-page PDF beside pdftotext (goal: ratio <= 1.0);
//   a 2 MB EPUB and a 200-page DOCX beside pandoc -t plain (goal: ratio <= 0.5).
// The files are made here: the PDF by Qt's PDF writer, the EPUB and DOCX by pandoc from Markdown.
// Each figure is the median of a few alternating runs.

#include "BenchReport.h"
#include "import/DocumentImport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

using namespace parlavox::importing;

namespace {

// Each round times the import first and then the peer tool, so the two alternate; three rounds
// give the median.
constexpr int Rounds = 3;

// Prose of made-up but pronounceable words, the same in every run.
class Prose {
public:
    // Builds a fixed vocabulary of 3,000 words from seed 16, while sentences draw from a second
    // generator seeded 1816, so the text repeats from run to run as long as the calls come in the
    // same order.
    Prose()
    {
        const char *const syllables[] = {"ka", "lo", "mer", "tan", "si", "vo", "ber", "nu", "ral", "te",
                                         "po", "shi", "den", "qua", "li", "mo", "fa", "zen", "ro", "gi"};
        QRandomGenerator random(16);
        for (int i = 0; i < 3000; ++i) {
            QString word;
            // `s` starts at 1 to 3 and counts down to 0 inclusive, so each word has 2 to 4
            // syllables and is never empty.
            for (int s = 1 + int(random.bounded(3)); s >= 0; --s)
                word += QLatin1String(syllables[random.bounded(20)]);
            m_words.append(word);
        }
    }

    QString sentence()
    {
        QString text;
        // Between 6 and 19 words per sentence.
        const int length = 6 + int(m_random.bounded(14));
        for (int i = 0; i < length; ++i) {
            QString word = m_words[int(m_random.bounded(m_words.size()))];
            if (i == 0)
                word[0] = word[0].toUpper();
            // The last word takes ". " so that sentences can be joined directly; paragraph() trims
            // the trailing space.
            text += word + (i + 1 < length ? QStringLiteral(" ") : QStringLiteral(". "));
        }
        return text;
    }

    QString paragraph()
    {
        QString text;
        // Between 3 and 6 sentences per paragraph.
        for (int i = 3 + int(m_random.bounded(4)); i > 0; --i)
            text += sentence();
        return text.trimmed();
    }

private:
    QStringList m_words;
    QRandomGenerator m_random{1816};
};

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Standard output is discarded; standard error stays readable so a failure can print the
    // tool's message.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Waits with no time limit; a program that fails to start also lands here, because
    // waitForFinished returns false.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// A PDF of `pages` pages of justified-looking prose: lines of about the same width, a gap
// between paragraphs.
void writePdf(const QString &path, int pages, Prose &prose)
{
    QPdfWriter writer(path);
    // At 72 dots per inch the writer's units are points, so the 11-pixel font, 14-unit lines and
    // 20-unit side margins are sized in points.
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(11);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int width = writer.width() - 40, lineHeight = 14;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        int y = 30;
        // Fills a page from y = 30 down to 40 units above the bottom edge, always finishing the
        // current paragraph.
        while (y < writer.height() - 40) {
            const QStringList words = prose.paragraph().split(u' ');
            QString line;
            for (const QString &word : words) {
                const QString longer = line.isEmpty() ? word : line + u' ' + word;
                // A line breaks only once it holds a word, so a single word wider than the page
                // still gets a line of its own.
                if (metrics.horizontalAdvance(longer) > width && !line.isEmpty()) {
                    painter.drawText(20, y, line);
                    y += lineHeight;
                    line = word;
                } else {
                    line = longer;
                }
            }
            painter.drawText(20, y, line);
            // Double line height leaves a blank gap after each paragraph.
            y += lineHeight * 2;
        }
    }
}

// Markdown of chapters, each a heading and paragraphs, until the text reaches `characters`.
QString markdown(qsizetype characters, Prose &prose)
{
    QString text;
    // Adds a heading, then up to 40 paragraphs per chapter; the text can overshoot `characters` by
    // one paragraph or heading.
    for (int chapter = 1; text.size() < characters; ++chapter) {
        text += QStringLiteral("# Chapter %1\n\n").arg(chapter);
        for (int i = 0; i < 40 && text.size() < characters; ++i)
            text += prose.paragraph() + QStringLiteral("\n\n");
    }
    return text;
}

// Returns -1 on failure so that the caller can tell a failed run from a time.
double milliseconds(const std::function<bool()> &work)
{
    QElapsedTimer clock;
    clock.start();
    if (!work())
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

bool compare(const char *name, const QString &path, const QString &peerName, const QString &peer,
             const QStringList &peerArguments, double goal)
{
    std::vector<double> ours, theirs;
    qsizetype characters = 0;
    for (int round = 0; round < Rounds; ++round) {
        const double own = milliseconds([&] {
            const ImportResult result = importDocument(path);
            if (!result.done())
                std::fprintf(stderr, "%s\n", qPrintable(result.message));
            // Overwritten every round, so the printed count is that of the last round.
            characters = result.text.size();
            return result.done();
        });
        const double other = milliseconds([&] { return runTool(peer, peerArguments); });
        // One failed run on either side ends this comparison without a report.
        if (own < 0 || other < 0)
            return false;
        ours.push_back(own);
        theirs.push_back(other);
    }
    std::printf("# %s: %.1f MB file, %lld characters of text\n", name, QFileInfo(path).size() / 1e6,
                static_cast<long long>(characters));
    const double o = bench::median(ours), t = bench::median(theirs);
    // With goal 0.5 the text reads "ratio <= 0.5", and the goal is met when our median is at most
    // half the peer's, e.g. 40 ms beside 100 ms.
    bench::report({name, o, "ms", peerName.toStdString(), t, "ratio <= " + QString::number(goal).toStdString(),
                   o <= goal * t});
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // A GUI application without widgets is enough for fonts, font metrics and QPdfWriter.
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    Prose prose;
    bool ok = true;

    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // The PDF takes the first paragraphs from `prose`, so reordering these steps changes every
    // file's content.
    writePdf(pdf, 1000, prose);
    ok &= compare("1,000-page PDF to text", pdf, QStringLiteral("pdftotext"), QStringLiteral("pdftotext"),
                  {pdf, dir.filePath(QStringLiteral("report.txt"))}, 1.0);

    // About 5 MB of text makes an EPUB of about 2 MB; 200 pages of a letter at 3,000 characters
    // a page make the DOCX.
    const QString bookSource = dir.filePath(QStringLiteral("book.md"));
    const QString letterSource = dir.filePath(QStringLiteral("letter.md"));
    const QString epub = dir.filePath(QStringLiteral("book.epub"));
    const QString docx = dir.filePath(QStringLiteral("letter.docx"));
    ok &= writeText(bookSource, markdown(5'000'000, prose)) && writeText(letterSource, markdown(600'000, prose));
    ok &= runTool(QStringLiteral("pandoc"), {QStringLiteral("--metadata=title:Bench Book"), QStringLiteral("-o"), epub, bookSource});
    ok &= runTool(QStringLiteral("pandoc"), {QStringLiteral("-o"), docx, letterSource});
    // Stops before any timing if a source or converted file could not be made.
    if (!ok)
        return 1;
    // The peer's text goes to the null device, so pandoc converts fully but writes no file.
    const QStringList plain{QStringLiteral("-t"), QStringLiteral("plain"), QStringLiteral("-o"), QProcess::nullDevice()};
    ok &= compare("2 MB EPUB to text", epub, QStringLiteral("pandoc -t plain"), QStringLiteral("pandoc"),
                  QStringList{epub} + plain, 0.5);
    ok &= compare("200-page DOCX to text", docx, QStringLiteral("pandoc -t plain"), QStringLiteral("pandoc"),
                  QStringList{docx} + plain, 0.5);
    return ok ? 0 : 1;
}
