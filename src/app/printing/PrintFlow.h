#pragma once

#include <QFont>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QPaintDevice;
class QPrinter;

// The text block of every printed page, in printer dots: one inch narrower and one inch
// shorter than the paper, with its top-left corner 18 dots in from the printable area's
// top-left corner (a quarter inch at 72 dots per inch). `paperPoints` is the paper in points
// (cut to whole points), `printableDots` the printable area in dots. Fractions of a dot are cut
// off, as the width is computed in floating point and the height's product in integers.
// The block is shortened where it would reach past the printable area (wide margins set in
// the page set-up), so that no text is cut off at the edge of the paper.
QRect printBlock(QSizeF paperPoints, QSizeF printableDots, int dotsPerInchX, int dotsPerInchY);
QRect printBlock(const QPrinter &printer);

// Flows plain text onto pages: each call draws the next block of lines that fits in a given
// height, until all text is placed. Lines break at word boundaries, or inside a word that is
// wider than the block, so nothing runs past the block's right edge. Paragraphs are laid out
// one at a time, so a long text costs no more memory than its longest paragraph.
class PrintFlow
{
public:
    // `font` is measured on `device` (the printer); `blockWidth` is in the device's dots.
    PrintFlow(const QString &text, const QFont &font, QPaintDevice *device, int blockWidth);
    ~PrintFlow();
    PrintFlow(const PrintFlow &) = delete;
    PrintFlow &operator=(const PrintFlow &) = delete;

    // True when every line has been drawn. A text that is empty, or holds only line breaks,
    // has nothing to place: blank lines at the very end print no page of their own.
    bool allPlaced() const;
    // Draws the next lines with the block's top-left corner at `topLeft`, as many as fit in
    // `blockHeight` dots (always at least one, so a line taller than the block still prints).
    void drawNextBlock(QPainter &painter, QPoint topLeft, int blockHeight);

private:
    bool startNextParagraph();

    QString m_text;
    qsizetype m_end = 0;       // end of the text to print, trailing line breaks left out
    qsizetype m_next = 0;      // start of the paragraph after the current one
    QFont m_font;
    QPaintDevice *m_device;
    int m_blockWidth;
    QTextOption m_option;
    std::unique_ptr<QTextLayout> m_paragraph; // the paragraph being placed, laid out
    int m_line = 0;                           // its next line to draw
};
