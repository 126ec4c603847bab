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

bool isLetter(QChar c)
{
    return c.isLetter();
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
            if (n >= 2 && (paragraph[n - 1] == u'-' || paragraph[n - 1] == QChar(0x2010)) && isLetter(paragraph[n - 2])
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
