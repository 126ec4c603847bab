#include "PdfText.h"

#include "ImportFailure.h"
#include "ListenerText.h"

#include <QFile>

#include <poppler-qt6.h>

#include <algorithm>
#include <vector>

namespace parlavox::importing {

namespace {

// One line of a page as Poppler's text layer gives it, in reading order.
struct Line {
    QString text;
    QRectF box;
};

std::vector<Line> pageLines(const Poppler::Page &page)
{
    std::vector<Line> lines;
    Line current;
    for (const std::unique_ptr<Poppler::TextBox> &word : page.textList()) {
        current.text += word->text();
        current.box = current.box.isNull() ? word->boundingBox() : current.box.united(word->boundingBox());
        if (word->nextWord()) {
            if (word->hasSpaceAfter())
                current.text += u' ';
        } else {
            lines.push_back(std::move(current));
            current = Line();
        }
    }
    if (!current.text.isEmpty())
        lines.push_back(std::move(current));
    return lines;
}

// Whether `next` starts a new paragraph after `previous`. Lines of one paragraph follow each other
// closely, in one size, from one left edge; a paragraph's last line usually stops short of the
// right edge that its neighbours reach.
bool startsParagraph(const Line &previous, const Line &next, qreal paragraphRight)
{
    const qreal height = std::max<qreal>(1.0, std::min(previous.box.height(), next.box.height()));
    const qreal taller = std::max(previous.box.height(), next.box.height());
    if (taller > 1.25 * height)
        return true; // another size: a heading and its text
    if (next.box.top() < previous.box.top() - 0.5 * height)
        return true; // back up the page: the next column or a box elsewhere
    if (next.box.top() - previous.box.bottom() > 0.6 * height)
        return true; // more space than between lines
    if (next.box.left() > previous.box.left() + 1.5 * height)
        return true; // first-line indent
    const qreal right = std::max(paragraphRight, next.box.right());
    return previous.box.right() < right - 4 * height; // stops short: the paragraph's last line
}

bool isLetter(QChar c)
{
    return c.isLetter();
}

void addPage(const std::vector<Line> &lines, ListenerText &out)
{
    QString paragraph;
    qreal paragraphRight = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        if (i > 0 && startsParagraph(lines[i - 1], line, paragraphRight)) {
            out.addText(paragraph);
            out.endParagraph();
            paragraph.clear();
            paragraphRight = 0;
        }
        if (!paragraph.isEmpty()) {
            // "exam-" at a line end and "ple" on the next line are one word; "well-" and
            // "Known" or "-" alone keep their hyphen.
            const qsizetype n = paragraph.size();
            const QString next = line.text.trimmed();
            if (n >= 2 && (paragraph[n - 1] == u'-' || paragraph[n - 1] == QChar(0x2010)) && isLetter(paragraph[n - 2])
                && !next.isEmpty() && next[0].isLower())
                paragraph.chop(1);
            else
                paragraph += u' ';
        }
        paragraph += line.text.trimmed();
        paragraphRight = std::max(paragraphRight, line.box.right());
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
        throw ImportFailure{QStringLiteral("it is not a PDF that can be read: the file is damaged or cut short")};
    if (document->isLocked())
        throw ImportFailure{QStringLiteral("the PDF is locked with a password (it is encrypted)")};

    const int pages = document->numPages();
    bool anyWords = false;
    for (int index = 0; index < pages; ++index) {
        job.step(index, pages);
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        if (!page)
            continue;
        const std::vector<Line> lines = pageLines(*page);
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
