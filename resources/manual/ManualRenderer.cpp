// Lays out the user guide, written in Markdown, as a PDF in large clear type: a title page, a
// contents list with page numbers, every chapter on a page of its own, and a footer with the
// page number. Run by the build on the offscreen platform; it needs no display.
//
//   parlavox_manual_renderer [--version X.Y] <guide.md> <output.pdf>
//
// The guide's first "#" heading and the paragraphs after it make the title page; every "##"
// heading starts a chapter and every "###" heading a section, both listed in the contents.
// "{{version}}" in the text stands for the version given on the command line.

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QAbstractTextDocumentLayout>

#include <QFontMetricsF>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Layout resolution in dots per inch. Text lengths in QTextFormat (margins, padding, borders)
// are in device dots, so everything below is written in points and converted with dots().
constexpr int Dpi = 144;
constexpr qreal dots(qreal points) { return points * Dpi / 72.0; }
// Fixed table widths are taken in pixels of 96 per inch and scaled to the device by the layout.
constexpr qreal tableLength(qreal deviceDots) { return deviceDots * 96.0 / Dpi; }

// Page: A4 with margins wide enough to hold a book comfortably.
constexpr qreal MarginLeftPt = 60, MarginRightPt = 54, MarginTopPt = 54, MarginBottomPt = 72;
constexpr qreal FooterGapPt = 22; // from the bottom of the text block to the footer's baseline

// Type sizes in points: the users of this program read large print.
constexpr qreal BodyPt = 16, TablePt = 15, FooterPt = 11;
constexpr qreal TitlePt = 60, SubtitlePt = 28, ChapterPt = 28, SectionPt = 21;

const QColor HeadingColor(0x1a, 0x3d, 0x6e);
const QColor RuleColor(0x8a, 0x8a, 0x8a);
const QColor HeaderRowColor(0xe8, 0xee, 0xf4);
const QString FontFamily = QStringLiteral("DejaVu Sans");

// A letter spacing too small to see switches off ligatures, so that "fi" stays two letters for
// text search, copying and screen readers.
constexpr qreal NoLigatureSpacing = 0.02;

void setPlainLetters(QTextCharFormat &format)
{
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(NoLigatureSpacing);
}

// The document's pages are whole sheets of paper, with the margins kept by the root frame on
// every page. So whatever belongs to one page lies off the paper while another page is drawn,
// and no line is written twice into the file (a clip hides text from the eye, not from a PDF
// reader or a screen reader).
qreal textWidth(const QTextDocument &doc)
{
    return doc.pageSize().width() - dots(MarginLeftPt + MarginRightPt);
}

qreal textHeight(const QTextDocument &doc)
{
    return doc.pageSize().height() - dots(MarginTopPt + MarginBottomPt);
}

struct Heading {
    int level = 0;
    QString title;
};

// Thrown on any failure; main() reports it, and the unfinished output file is discarded.
struct Failure {
    QString message;
};

[[noreturn]] void fail(const QString &message)
{
    throw Failure{message};
}

void setBlockFont(QTextBlock block, qreal points, bool bold, const QColor &color)
{
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontFamilies({FontFamily});
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setForeground(color);
    setPlainLetters(format);
    cursor.setCharFormat(format);
    cursor.setBlockCharFormat(format);
}

// The width a cell's text needs on one line, in device dots.
qreal naturalWidth(const QTextTableCell &cell, const QFont &defaultFont, QPaintDevice *device)
{
    qreal widest = 0;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        qreal line = 0;
        for (QTextBlock::iterator f = it.currentBlock().begin(); !f.atEnd(); ++f)
            line += QFontMetricsF(f.fragment().charFormat().font().resolve(defaultFont), device)
                        .horizontalAdvance(f.fragment().text());
        widest = std::max(widest, line);
    }
    return widest;
}

// Reference tables read best when names and keys stay on one line: every column but the last
// gets the width of its widest cell, and the last column the rest, as long as the others leave
// it room enough. Otherwise the layout shares the width out by itself.
void fitColumns(QTextTable *table, const QTextDocument &doc)
{
    const qreal tableWidth = textWidth(doc);
    // Padding and borders, and some room to spare for rounding in the table's own layout.
    const qreal padding = 2 * table->format().cellPadding() + 2 * table->format().border() + dots(8);
    QList<qreal> needed;
    qreal used = 0;
    for (int column = 0; column + 1 < table->columns(); ++column) {
        qreal widest = 0;
        for (int row = 0; row < table->rows(); ++row)
            widest = std::max(widest, naturalWidth(table->cellAt(row, column), doc.defaultFont(),
                                                   doc.documentLayout()->paintDevice()));
        needed << widest + padding;
        used += widest + padding;
    }
    if (used > tableWidth * 0.62)
        return;
    QList<QTextLength> widths;
    for (qreal width : needed)
        widths << QTextLength(QTextLength::FixedLength, tableLength(width));
    widths << QTextLength(QTextLength::FixedLength, tableLength(tableWidth - used - padding));
    QTextTableFormat format = table->format();
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
}

void styleTable(QTextTable *table, const QTextDocument &doc)
{
    QTextTableFormat format = table->format();
    format.setWidth(QTextLength(QTextLength::FixedLength, tableLength(textWidth(doc))));
    format.setBorder(dots(0.75));
    format.setBorderBrush(RuleColor);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(dots(5));
    format.setHeaderRowCount(1); // repeated at the top of a page when a table breaks
    format.setTopMargin(dots(4));
    format.setBottomMargin(dots(12));
    table->setFormat(format);
    for (int column = 0; column < table->columns(); ++column) {
        QTextTableCell cell = table->cellAt(0, column);
        QTextCharFormat cellFormat = cell.format();
        cellFormat.setBackground(HeaderRowColor);
        cell.setFormat(cellFormat);
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(bold);
    }
}

// Fonts, spacing and page breaks for every block; answers the headings in order.
std::vector<Heading> styleDocument(QTextDocument &doc)
{
    std::vector<Heading> headings;
    bool titlePage = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        const int level = format.headingLevel();
        const bool inTable = QTextCursor(block).currentTable() != nullptr;
        if (level == 2)
            titlePage = false;
        if (inTable) {
            QTextCursor cursor(block);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat size;
            size.setFontPointSize(TablePt);
            setPlainLetters(size);
            cursor.mergeCharFormat(size);
            format.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
            QTextCursor(block).setBlockFormat(format);
            continue;
        }
        if (titlePage) {
            format.setAlignment(Qt::AlignHCenter);
            if (level == 1) {
                // A first block's top margin counts for nothing, so a fixed line height
                // brings the title down the page.
                format.setLineHeight(dots(220), QTextBlockFormat::FixedHeight);
                format.setBottomMargin(dots(36));
                setBlockFont(block, TitlePt, true, HeadingColor);
            } else {
                format.setBottomMargin(dots(18));
                setBlockFont(block, SubtitlePt, false, Qt::black);
            }
        } else if (level == 2) {
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            format.setTopMargin(0);
            format.setBottomMargin(dots(18));
            setBlockFont(block, ChapterPt, true, HeadingColor);
            headings.push_back({2, block.text()});
        } else if (level >= 3) {
            format.setTopMargin(dots(20));
            format.setBottomMargin(dots(8));
            setBlockFont(block, SectionPt, true, HeadingColor);
            headings.push_back({3, block.text()});
        } else {
            const bool listItem = block.textList() != nullptr;
            format.setLineHeight(130, QTextBlockFormat::ProportionalHeight);
            format.setTopMargin(0);
            format.setBottomMargin(dots(listItem ? 5 : 10));
        }
        QTextCursor(block).setBlockFormat(format);
    }
    for (QTextFrame *frame : doc.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            styleTable(table, doc);
            fitColumns(table, doc);
        }
    return headings;
}

QTextBlock firstChapter(const QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() == 2)
            return block;
    return {};
}

// Inserts the contents after the title page: a borderless table of titles and page numbers,
// the numbers first as placeholders. Answers the table.
QTextTable *insertContents(QTextDocument &doc, const std::vector<Heading> &headings)
{
    const QTextBlock chapter = firstChapter(doc);
    if (!chapter.isValid() || headings.empty())
        return nullptr;
    QTextCursor cursor(chapter.previous());
    cursor.movePosition(QTextCursor::EndOfBlock);

    QTextBlockFormat title;
    title.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    title.setBottomMargin(dots(18));
    QTextCharFormat titleChars;
    titleChars.setFontFamilies({FontFamily});
    titleChars.setFontPointSize(ChapterPt);
    titleChars.setFontWeight(QFont::Bold);
    titleChars.setForeground(HeadingColor);
    setPlainLetters(titleChars);
    cursor.insertBlock(title, titleChars);
    cursor.insertText(QStringLiteral("Contents"));

    QTextTableFormat format;
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(dots(2));
    format.setWidth(QTextLength(QTextLength::FixedLength, tableLength(textWidth(doc))));
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, tableLength(textWidth(doc) * 0.86)),
                                      QTextLength(QTextLength::FixedLength, tableLength(textWidth(doc) * 0.12))});
    QTextTable *table = cursor.insertTable(int(headings.size()), 2, format);
    for (int row = 0; row < int(headings.size()); ++row) {
        const Heading &heading = headings[size_t(row)];
        const bool chapterEntry = heading.level == 2;
        QTextCharFormat chars;
        chars.setFontFamilies({FontFamily});
        chars.setFontPointSize(chapterEntry ? BodyPt + 1 : BodyPt);
        chars.setFontWeight(chapterEntry ? QFont::Bold : QFont::Normal);
        chars.setForeground(Qt::black);
        setPlainLetters(chars);
        for (int column = 0; column < 2; ++column) {
            QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
            QTextBlockFormat entry;
            entry.setTopMargin(chapterEntry ? dots(8) : 0);
            entry.setLeftMargin(column == 0 && !chapterEntry ? dots(28) : 0);
            entry.setAlignment(column == 0 ? Qt::AlignLeft : Qt::AlignRight);
            cell.setBlockFormat(entry);
            cell.setBlockCharFormat(chars);
            cell.insertText(column == 0 ? heading.title : QStringLiteral("00"), chars);
        }
    }
    return table;
}

// The page of a block's first line. A block's own top can stay at the foot of one page while
// the layout pushes its first line on to the next, so the line is what counts.
int pageOf(const QTextDocument &doc, const QTextBlock &block)
{
    qreal top = doc.documentLayout()->blockBoundingRect(block).top();
    if (block.layout() && block.layout()->lineCount() > 0)
        top += block.layout()->lineAt(0).y();
    return int((top + 1) / doc.pageSize().height()) + 1;
}

// A section heading never stays alone at the foot of a page: it moves to the next page with
// the text it introduces. Answers whether anything moved.
bool keepHeadingsWithText(QTextDocument &doc)
{
    bool moved = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() < 3 || !block.next().isValid())
            continue;
        int nextPage = pageOf(doc, block.next());
        QTextTable *table = QTextCursor(block.next()).currentTable();
        if (table)
            nextPage = int((doc.documentLayout()->frameBoundingRect(table).top() + 1) / doc.pageSize().height()) + 1;
        if (pageOf(doc, block) != nextPage) {
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
            if (table) { // the heading's break now carries the table along
                QTextTableFormat tableFormat = table->format();
                tableFormat.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
                table->setFormat(tableFormat);
            }
            moved = true;
        }
    }
    return moved;
}

// A table that fits on a page is not split across two: it starts on the next page instead.
// Answers whether anything moved.
bool keepTablesTogether(QTextDocument &doc)
{
    bool moved = false;
    const qreal pageHeight = doc.pageSize().height();
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        const QRectF box = doc.documentLayout()->frameBoundingRect(table);
        const int first = int((box.top() + 1) / pageHeight), last = int((box.bottom() - 1) / pageHeight);
        if (first != last && box.height() < textHeight(doc) * 0.95) {
            QTextTableFormat format = table->format();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            table->setFormat(format);
            moved = true;
        }
    }
    return moved;
}

// Each move pushes later text down, which can leave another table or heading astride a page
// break; a few rounds settle it.
void keepTogether(QTextDocument &doc)
{
    for (int round = 0; round < 5; ++round) {
        const bool tables = keepTablesTogether(doc);
        const bool headings = keepHeadingsWithText(doc);
        if (!tables && !headings)
            return;
    }
}

void fillPageNumbers(QTextDocument &doc, QTextTable *contents)
{
    if (!contents)
        return;
    std::vector<QTextBlock> targets;
    const int afterContents = contents->lastPosition();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.position() > afterContents && block.blockFormat().headingLevel() >= 2)
            targets.push_back(block);
    if (int(targets.size()) != contents->rows())
        fail(QStringLiteral("the contents and the headings do not match"));
    std::vector<int> pages;
    for (const QTextBlock &target : targets)
        pages.push_back(pageOf(doc, target));
    for (int row = 0; row < contents->rows(); ++row) {
        QTextTableCell cell = contents->cellAt(row, 1);
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        cursor.insertText(QString::number(pages[size_t(row)]));
    }
}

void paint(QTextDocument &doc, QPdfWriter &writer, const QString &footerTitle)
{
    const qreal pageHeight = doc.pageSize().height();
    const int pageCount = doc.pageCount();
    const QRectF paper = writer.pageLayout().fullRectPixels(Dpi);
    QFont footerFont(FontFamily);
    footerFont.setPointSizeF(FooterPt);
    footerFont.setLetterSpacing(QFont::AbsoluteSpacing, NoLigatureSpacing);

    QPainter painter(&writer);
    if (!painter.isActive())
        fail(QStringLiteral("cannot write the PDF file"));
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            writer.newPage();
        painter.save();
        painter.translate(0, -page * pageHeight);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * pageHeight, doc.pageSize().width(), pageHeight);
        painter.setClipRect(context.clip);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();

        if (page == 0)
            continue; // the title page has no footer
        const qreal baseline = paper.height() - dots(MarginBottomPt) + dots(FooterGapPt) + dots(FooterPt);
        const qreal left = dots(MarginLeftPt), right = paper.width() - dots(MarginRightPt);
        painter.setPen(QPen(RuleColor, dots(0.5)));
        painter.drawLine(QPointF(left, baseline - dots(FooterPt) - dots(6)),
                         QPointF(right, baseline - dots(FooterPt) - dots(6)));
        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        const QRectF band(left, baseline - dots(FooterPt) - dots(2), right - left, dots(FooterPt) * 1.6);
        painter.drawText(band, Qt::AlignLeft | Qt::AlignTop, footerTitle);
        painter.drawText(band, Qt::AlignRight | Qt::AlignTop,
                         QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount));
    }
}

} // namespace

namespace {

void render(const QStringList &arguments)
{
    QStringList args = arguments;
    QString version = QStringLiteral("1.8");
    if (args.size() >= 2 && args.front() == QLatin1String("--version")) {
        version = args.at(1);
        args = args.mid(2);
    }
    if (args.size() != 2)
        fail(QStringLiteral("usage: parlavox_manual_renderer [--version X.Y] <guide.md> <output.pdf>"));

    QFile source(args.at(0));
    if (!source.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(args.at(0), source.errorString()));
    QString markdown = QString::fromUtf8(source.readAll());
    markdown.replace(QLatin1String("{{version}}"), version);

    QSaveFile output(args.at(1));
    QDir().mkpath(QFileInfo(args.at(1)).absolutePath());
    if (!output.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write %1: %2").arg(args.at(1), output.errorString()));

    QPdfWriter writer(&output);
    writer.setResolution(Dpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    writer.setTitle(QStringLiteral("Parlavox %1 User Guide").arg(version));
    writer.setCreator(QStringLiteral("Parlavox"));

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer); // fonts measured at the writer's resolution
    doc.setUseDesignMetrics(true);
    QFont body(FontFamily);
    body.setPointSizeF(BodyPt);
    body.setLetterSpacing(QFont::AbsoluteSpacing, NoLigatureSpacing);
    doc.setDefaultFont(body);
    doc.setDocumentMargin(0);
    const QRectF paper = writer.pageLayout().fullRectPixels(Dpi);
    doc.setPageSize(paper.size());
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    if (doc.isEmpty())
        fail(QStringLiteral("%1 holds no text").arg(args.at(0)));
    QTextFrameFormat margins = doc.rootFrame()->frameFormat();
    margins.setLeftMargin(dots(MarginLeftPt));
    margins.setRightMargin(dots(MarginRightPt));
    margins.setTopMargin(dots(MarginTopPt));
    margins.setBottomMargin(dots(MarginBottomPt));
    doc.rootFrame()->setFrameFormat(margins);

    const std::vector<Heading> headings = styleDocument(doc);
    QTextTable *contents = insertContents(doc, headings);
    keepTogether(doc);
    fillPageNumbers(doc, contents);

    paint(doc, writer, QStringLiteral("Parlavox %1 User Guide").arg(version));
    if (!output.commit())
        fail(QStringLiteral("cannot write %1: %2").arg(args.at(1), output.errorString()));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        render(app.arguments().mid(1));
    } catch (const Failure &failure) {
        std::fprintf(stderr, "parlavox_manual_renderer: %s\n", qPrintable(failure.message));
        return 1;
    }
    return 0;
}
