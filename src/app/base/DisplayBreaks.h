#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QPlainTextEdit;
class QTextCursor;
class QTextDocument;

// Lines too long for the text area to lay out again at every key are shown in pieces: some of
// their blanks are shown as line breaks. Qt lays out a whole paragraph on every change in it, so
// a key press in one line of 5 MB takes about a second; in pieces of a few thousand characters
// it takes a few milliseconds.
// Only the display changes. A blank and the break that shows it are one character each, so every
// position in the text area is the position in the text itself; whatever is saved, spoken,
// printed, found, checked or copied has its blanks back (restoreBlanks). Deleting such a break
// deletes the blank; typing a line break is a line break of the text.
// One lives as a child of the text area's document, so that whoever reads the text finds it.
class DisplayBreaks : public QObject
{
    Q_OBJECT
public:
    // Lines longer than this are shown in pieces; shorter ones are shown as they are.
    static constexpr qsizetype LongLine = 10000;
    // A piece ends at the last blank before this many characters (or the first after, if none).
    static constexpr qsizetype PieceLength = 2000;

    explicit DisplayBreaks(QTextDocument *document);
    // The document's breaks; null when it has none.
    static DisplayBreaks *of(const QTextDocument *document);

    // Sets `text` as the whole text of `area`, long lines in pieces.
    void setText(QPlainTextEdit *area, const QString &text);
    // Inserts `text` at `cursor` (replacing its selection), long lines in pieces.
    void insert(QTextCursor &cursor, const QString &text);
    // Follows a change of the document: `removed` characters at `from` became `added` ones.
    void textChanged(qsizetype from, qsizetype removed, qsizetype added);
    // Gives back the blanks that are shown as breaks in `text`, a copy of the document's text
    // from position `from` on (line breaks as line feeds).
    void restoreBlanks(QString &text, qsizetype from) const;

    // Positions, ascending, of the breaks that stand for a blank.
    const std::vector<qsizetype> &positions() const { return m_positions; }

    // The positions of the blanks of `text` to show as breaks: in every line longer than
    // LongLine, one blank per piece.
    static std::vector<qsizetype> blanksToBreak(const QString &text);

private:
    std::vector<qsizetype> m_positions;
    // Breaks of a text being inserted at the next change, relative to where it lands.
    std::vector<qsizetype> m_incoming;
    qsizetype m_incomingLength = -1;
    qsizetype m_length = 0; // the document's characters, its closing paragraph mark left out
    bool m_settingText = false;
};

// Gives back the blanks of `text`, a copy of `document`'s text from position `from` on, that
// the text area shows as line breaks. Nothing for a document without such breaks.
void restoreBlanks(const QTextDocument *document, QString &text, qsizetype from = 0);
