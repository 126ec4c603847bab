/*
 * Works out where text goes on a printed page and flows plain text onto it one paragraph at a
 * time. printBlock gives the block's rectangle, whose width the caller passes to PrintFlow. The
 * constructor trims trailing line breaks and lays out the first paragraph. Each drawNextBlock
 * draws lines until the height is used, calling startNextParagraph whenever a paragraph runs out.
 * allPlaced turns true once no paragraph is left, and the caller starts a new page between calls.
 */
#include "PrintFlow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {
// The block stands this many dots in from the printable area's top-left corner.
constexpr int BlockOffset = 18;
// Printed pages keep one inch of paper (72 points) beside and below the block.
constexpr int InchInPoints = 72;
} // namespace

QRect printBlock(QSizeF paperPoints, QSizeF printableDots, int dotsPerInchX, int dotsPerInchY)
{
    const int pageWidth = int(paperPoints.width());
    const int pageHeight = int(paperPoints.height());
    // Example: Letter paper, 612 × 792 points at 72 dots per inch, gives width 72 × 540 / 72 = 540
    // and height 72 × 720 / 72 = 720.
    int width = int(dotsPerInchX * (double(pageWidth - InchInPoints) / InchInPoints));
    int height = int(double(dotsPerInchY * (pageHeight - InchInPoints)) / InchInPoints);
    // With a printable area of 576 × 756 dots, the limits are 558 and 738, so the block stays 540
    // × 720. The floor of 1 keeps the block non-empty on tiny paper.
    width = std::min(width, int(printableDots.width()) - BlockOffset);
    height = std::min(height, int(printableDots.height()) - BlockOffset);
    return QRect(BlockOffset, BlockOffset, std::max(width, 1), std::max(height, 1));
}

QRect printBlock(const QPrinter &printer)
{
    const QPageLayout page = printer.pageLayout();
    // The paper is measured in points and the printable area in pixels at the printer's
    // resolution, so both follow setResolution.
    return printBlock(page.fullRect(QPageLayout::Point).size(),
                      page.paintRectPixels(printer.resolution()).size(), printer.logicalDpiX(),
                      printer.logicalDpiY());
}

PrintFlow::PrintFlow(const QString &text, const QFont &font, QPaintDevice *device, int blockWidth)
    : m_text(text), m_font(font), m_device(device), m_blockWidth(blockWidth)
{
    // Trailing CR and LF are left out, so "a\n\n" ends at 1 and prints no blank page after its
    // text.
    m_end = m_text.size();
    while (m_end > 0 && (m_text.at(m_end - 1) == QLatin1Char('\n') || m_text.at(m_end - 1) == QLatin1Char('\r')))
        --m_end;
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_option.setUseDesignMetrics(true);
    // Tab stops are eight spaces apart, as measured on the printer.
    m_option.setTabStopDistance(QFontMetricsF(m_font, m_device).horizontalAdvance(QLatin1Char(' ')) * 8);
    // For an empty text no paragraph is made, so allPlaced is true at once.
    startNextParagraph();
}

PrintFlow::~PrintFlow() = default;

bool PrintFlow::allPlaced() const
{
    return !m_paragraph;
}

bool PrintFlow::startNextParagraph()
{
    // Cleared first, so that when the text runs out allPlaced turns true.
    m_paragraph.reset();
    if (m_next >= m_end)
        return false;
    qsizetype stop = m_text.indexOf(QLatin1Char('\n'), m_next);
    // A newline inside the trimmed tail still ends the paragraph at m_end.
    if (stop < 0 || stop > m_end)
        stop = m_end;
    qsizetype length = stop - m_next;
    if (length > 0 && m_text.at(m_next + length - 1) == QLatin1Char('\r'))
        --length; // a line break written as CR LF
    m_paragraph = std::make_unique<QTextLayout>(m_text.mid(m_next, length), m_font, m_device);
    // After the last paragraph m_next is m_end + 1, so the next call finds nothing.
    m_next = stop + 1;
    m_paragraph->setTextOption(m_option);
    m_paragraph->setCacheEnabled(true);
    m_paragraph->beginLayout();
    qreal y = 0;
    // Lines are stacked at their y offsets within the paragraph; drawNextBlock moves them onto the
    // page.
    for (QTextLine line = m_paragraph->createLine(); line.isValid(); line = m_paragraph->createLine()) {
        line.setLineWidth(m_blockWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    m_paragraph->endLayout();
    m_line = 0;
    return true;
}

void PrintFlow::drawNextBlock(QPainter &painter, QPoint topLeft, int blockHeight)
{
    qreal used = 0;
    while (m_paragraph) {
        while (m_line < m_paragraph->lineCount()) {
            const QTextLine line = m_paragraph->lineAt(m_line);
            // The used > 0 check lets the first line always go onto a page. A line that does not
            // fit is not counted, so it opens the next block.
            if (used > 0 && used + line.height() > blockHeight)
                return;
            // Subtracting the line's paragraph offset puts it right below the lines already drawn
            // on this page.
            line.draw(&painter, QPointF(topLeft.x(), topLeft.y() + used - line.y()));
            used += line.height();
            ++m_line;
        }
        // The next paragraph goes on at the same height, and the loop ends when none is left.
        startNextParagraph();
    }
}
