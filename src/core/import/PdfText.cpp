#include "PdfText.h"

#include "ImportFailure.h"
#include "ImportJob.h"
#include "ListenerText.h"

#include <QFile>
#include <QThread>

#include <poppler-qt6.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <thread>
#include <vector>

namespace parlavox::importing {

namespace {

// One line of a page as Poppler's text layer gives it, in reading order.
struct Line {
    QString text;
    QRectF box;
};

// Pages are read on up to this many threads at once.
constexpr int MaxThreads = 4;

// Words far apart on one line (more than this many times the line's height) stand in columns,
// as table cells do, and become lines of their own.
constexpr qreal ColumnGap = 1.5;

std::vector<Line> pageLines(const Poppler::Page &page)
{
    std::vector<Line> lines;
    Line current;
    QRectF lastWord;
    const auto finish = [&] {
        if (!current.text.isEmpty())
            lines.push_back(std::move(current));
        current = Line();
    };
    for (const std::unique_ptr<Poppler::TextBox> &word : page.textList()) {
        const QRectF box = word->boundingBox();
        if (!current.text.isEmpty() && box.left() - lastWord.right() > ColumnGap * std::max(box.height(), lastWord.height()))
            finish();
        if (!current.text.isEmpty() && current.text.back() != u' ' && lastWord.right() < box.left())
            current.text += u' ';
        current.text += word->text();
        current.box = current.box.isNull() ? box : current.box.united(box);
        lastWord = box;
        if (word->nextWord()) {
            if (word->hasSpaceAfter())
                current.text += u' ';
        } else {
            finish();
        }
    }
    finish();
    return lines;
}

// The right edge of the column a line stands in: the furthest right any line reaches that
// shares some of its width.
std::vector<qreal> columnRights(const std::vector<Line> &lines)
{
    std::vector<qreal> rights(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        qreal right = lines[i].box.right();
        for (const Line &other : lines)
            if (other.box.left() < lines[i].box.right() && other.box.right() > lines[i].box.left())
                right = std::max(right, other.box.right());
        rights[i] = right;
    }
    return rights;
}

// Whether `next` starts a new paragraph after `previous`. Lines of one paragraph follow each other
// closely, in one size, from one left edge, and all but the last reach the column's right edge.
bool startsParagraph(const Line &previous, qreal previousColumnRight, const Line &next)
{
    const qreal height = std::max<qreal>(1.0, std::min(previous.box.height(), next.box.height()));
    const qreal taller = std::max(previous.box.height(), next.box.height());
    if (taller > 1.25 * height)
        return true; // another size: a heading and its text
    if (next.box.top() < previous.box.bottom() - 0.5 * height)
        return true; // beside or above: the next cell or column
    if (next.box.top() - previous.box.bottom() > 0.6 * height)
        return true; // more space than between lines
    if (next.box.left() > previous.box.left() + 1.5 * height)
        return true; // first-line indent
    return previous.box.right() < previousColumnRight - 4 * height; // stops short: a last line
}

void addPage(const std::vector<Line> &lines, ListenerText &out)
{
    const std::vector<qreal> rights = columnRights(lines);
    QString paragraph;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString text = lines[i].text.trimmed();
        if (i > 0 && startsParagraph(lines[i - 1], rights[i - 1], lines[i])) {
            out.addText(paragraph);
            out.endParagraph();
            paragraph.clear();
        }
        if (!paragraph.isEmpty()) {
            // "exam-" at a line end and "ple" on the next line are one word; "well-" before
            // "Known", or a dash standing alone, keep their hyphen.
            const qsizetype n = paragraph.size();
            const QChar last = paragraph[n - 1];
            if (last == QChar(0x00AD)) // a soft hyphen: the typesetter's own break, always joined
                paragraph.chop(1);
            else if (n >= 2 && (last == u'-' || last == QChar(0x2010)) && paragraph[n - 2].isLetter()
                     && !text.isEmpty() && text[0].isLower())
                paragraph.chop(1);
            else
                paragraph += u' ';
        }
        paragraph += text;
    }
    out.addText(paragraph);
    out.endParagraph();
}

} // namespace

void readPdf(const QString &path, ListenerText &out, ImportJob &job)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportFailure{file.exists() ? QStringLiteral("the file cannot be read") : QStringLiteral("the file does not exist")};
    file.close();
    // Poppler reports every oddity of a damaged file on stderr; the person gets one message instead.
    static const bool quiet = [] {
        Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant());
        return true;
    }();
    Q_UNUSED(quiet);
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document)
        throw ImportFailure{QStringLiteral("the PDF is damaged or cut short, or it is no PDF at all")};
    if (document->isLocked())
        throw ImportFailure{QStringLiteral("the PDF is locked with a password (it is encrypted)")};

    // Pages are read in parallel, a run of pages on each core, each run through a document of
    // its own (a Poppler document is not shared between threads); the lines are joined in page
    // order afterwards.
    const int pages = document->numPages();
    const int workers = std::clamp(std::min(QThread::idealThreadCount(), MaxThreads), 1, std::max(1, pages / 16));
    std::vector<std::vector<Line>> pageText(static_cast<size_t>(std::max(pages, 0)));
    std::atomic_int pagesRead = 0;
    std::atomic_bool failed = false;
    const auto readRun = [&](Poppler::Document &source, int first, int end) {
        try {
            for (int index = first; index < end && !failed && !job.cancelled(); ++index) {
                if (const std::unique_ptr<Poppler::Page> page = source.page(index))
                    pageText[static_cast<size_t>(index)] = pageLines(*page);
                ++pagesRead;
            }
        } catch (...) { // out of memory on one page: the whole import fails below
            failed = true;
        }
    };
    std::vector<std::unique_ptr<Poppler::Document>> copies;
    std::vector<std::thread> threads;
    const struct Joiner {
        std::vector<std::thread> &threads;
        ~Joiner()
        {
            for (std::thread &thread : threads)
                thread.join();
        }
    } joiner{threads};
    for (int worker = 1; worker < workers; ++worker) {
        std::unique_ptr<Poppler::Document> copy = Poppler::Document::load(path);
        if (!copy || copy->isLocked())
            break; // the remaining pages are read on this thread
        copies.push_back(std::move(copy));
    }
    const int runs = static_cast<int>(copies.size()) + 1;
    const auto runBegin = [&](int run) { return static_cast<int>(qint64(pages) * run / runs); };
    for (int run = 1; run < runs; ++run)
        threads.emplace_back(readRun, std::ref(*copies[static_cast<size_t>(run - 1)]), runBegin(run), runBegin(run + 1));
    {
        // This thread reads the first run and reports progress for all of them.
        for (int index = 0; index < runBegin(1) && !failed && !job.cancelled(); ++index) {
            if (const std::unique_ptr<Poppler::Page> page = document->page(index))
                pageText[static_cast<size_t>(index)] = pageLines(*page);
            ++pagesRead;
            job.step(pagesRead, pages);
        }
        while (pagesRead < pages && !failed && !job.cancelled()) {
            job.step(pagesRead, pages);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    for (std::thread &thread : threads)
        thread.join();
    threads.clear();
    job.checkCancel();
    if (failed)
        throw std::bad_alloc();

    bool anyWords = false;
    for (const std::vector<Line> &lines : pageText) {
        anyWords = anyWords || !lines.empty();
        addPage(lines, out);
        out.blankLine();
    }
    job.step(pages, pages);
    if (!anyWords)
        throw ImportFailure{pages > 0 ? QStringLiteral("the PDF has no text layer: its pages look scanned (pictures of "
                                                       "pages), so there are no words to read")
                                      : QStringLiteral("the PDF has no pages")};
}

} // namespace parlavox::importing
