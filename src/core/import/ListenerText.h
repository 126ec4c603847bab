#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace parlavox::importing {

// Gathers the words of a document as a listener needs them: one paragraph, heading, list item
// or table cell a line, blank lines only where a page or chapter ends (never two in a row, none
// at either end), whitespace runs made one space, soft hyphens dropped, ligatures spelt out.
class ListenerText {
public:
    // Words inside the current paragraph; line breaks in `text` count as spaces.
    void addText(QStringView text);
    // A line end the document asks for inside a paragraph (a <br>): the paragraph goes on on
    // the next line.
    void endLine();
    // Ends the current paragraph (nothing happens when it holds no words).
    void endParagraph();
    // One blank line before whatever comes next, e.g. between pages or chapters.
    void blankLine();

    // Lines already finished by another ListenerText, each added as a paragraph.
    void addLines(const QString &lines);

    // Text set apart from the flow it sits in (a note, a text box inside a paragraph) is kept
    // until the paragraph around it ends and then follows it on lines of its own.
    void beginAside();
    void endAside();

    // The finished text, lines joined by line feeds, with no line feed after the last line.
    QString take();
    // True once a line with words has been written.
    bool hasWords() const { return m_lines > 0; }

private:
    void emitLine(const QString &line);

    QString m_out;
    QString m_line;               // the current paragraph, as found (not yet normalised)
    QStringList m_outerLines;     // paragraphs of the enclosing flows while an aside is open
    QStringList m_asideLines;     // finished lines of asides, waiting for their paragraph to end
    int m_asideDepth = 0;
    qsizetype m_lines = 0;
    bool m_blankPending = false;
};

// The normalised form of one line: whitespace runs as one space, trimmed, soft hyphens and
// zero-width characters dropped, ligatures spelt out, no object replacement characters.
QString listenerLine(QStringView raw);

} // namespace parlavox::importing
