#include "base/DisplayBreaks.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

bool endsLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

} // namespace

DisplayBreaks::DisplayBreaks(QTextDocument *document) : QObject(document)
{
    setObjectName(QStringLiteral("DisplayBreaks"));
    m_length = document->characterCount() - 1;
    connect(document, &QTextDocument::contentsChange, this, [this, document](int position, int, int charsAdded) {
        // Changes that reach the end of the document count its closing paragraph mark too: the
        // added span is clipped to the text and the removed count follows from the lengths.
        const qsizetype before = std::exchange(m_length, document->characterCount() - 1);
        const qsizetype added = std::clamp<qsizetype>(charsAdded, 0, m_length - position);
        const qsizetype removed = before - m_length + added;
        if (position < 0 || removed < 0 || position + removed > before) {
            m_positions.clear(); // not a change that can be followed: the text is shown as it is
            return;
        }
        textChanged(position, removed, added);
    });
}

DisplayBreaks *DisplayBreaks::of(const QTextDocument *document)
{
    return document ? document->findChild<DisplayBreaks *>(QStringLiteral("DisplayBreaks"), Qt::FindDirectChildrenOnly)
                    : nullptr;
}

std::vector<qsizetype> DisplayBreaks::blanksToBreak(const QString &text)
{
    std::vector<qsizetype> breaks;
    const qsizetype size = text.size();
    for (qsizetype lineStart = 0; lineStart < size;) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < size && !endsLine(text.at(lineEnd)))
            ++lineEnd;
        if (lineEnd - lineStart > LongLine) {
            for (qsizetype piece = lineStart; lineEnd - piece > PieceLength;) {
                // The last blank within the piece; else the first one after it.
                qsizetype blank = piece + PieceLength;
                while (blank > piece && text.at(blank) != u' ')
                    --blank;
                if (blank == piece) {
                    blank = piece + PieceLength;
                    while (blank < lineEnd && text.at(blank) != u' ')
                        ++blank;
                    if (blank >= lineEnd - 1)
                        break; // no blank left to break at before the line's end
                }
                breaks.push_back(blank);
                piece = blank + 1;
            }
        }
        lineStart = lineEnd + 1;
    }
    return breaks;
}

void DisplayBreaks::setText(QPlainTextEdit *area, const QString &text)
{
    std::vector<qsizetype> breaks = blanksToBreak(text);
    if (breaks.empty()) {
        m_positions.clear();
        area->setPlainText(text);
        return;
    }
    QString shown = text;
    for (qsizetype p : breaks)
        shown[p] = u'\n';
    // The breaks hold before the text is set: whoever follows the change reads the text with them.
    m_positions = std::move(breaks);
    m_settingText = true;
    area->setPlainText(shown);
    m_settingText = false;
}

void DisplayBreaks::insert(QTextCursor &cursor, const QString &text)
{
    m_incoming = blanksToBreak(text);
    if (m_incoming.empty()) {
        cursor.insertText(text);
        return;
    }
    QString shown = text;
    for (qsizetype p : m_incoming)
        shown[p] = u'\n';
    m_incomingLength = shown.size();
    cursor.insertText(shown);
    m_incoming.clear();
    m_incomingLength = -1;
}

void DisplayBreaks::textChanged(qsizetype from, qsizetype removed, qsizetype added)
{
    if (m_settingText)
        return;
    // Breaks in the removed span are gone (a deleted break is a deleted blank); those after it move.
    auto first = std::lower_bound(m_positions.begin(), m_positions.end(), from);
    auto last = std::lower_bound(first, m_positions.end(), from + removed);
    first = m_positions.erase(first, last);
    const qsizetype shift = added - removed;
    for (auto it = first; it != m_positions.end(); ++it)
        *it += shift;
    // A text inserted in pieces brings its own breaks; every other inserted line break is one of the text.
    if (m_incomingLength >= 0 && added >= m_incomingLength) {
        std::vector<qsizetype> incoming;
        incoming.reserve(m_incoming.size());
        for (qsizetype p : m_incoming)
            incoming.push_back(from + p);
        m_positions.insert(first, incoming.begin(), incoming.end());
        m_incoming.clear();
        m_incomingLength = -1;
    }
}

void DisplayBreaks::restoreBlanks(QString &text, qsizetype from) const
{
    const qsizetype to = from + text.size();
    for (auto it = std::lower_bound(m_positions.begin(), m_positions.end(), from);
         it != m_positions.end() && *it < to; ++it)
        text[*it - from] = u' ';
}

void restoreBlanks(const QTextDocument *document, QString &text, qsizetype from)
{
    if (const DisplayBreaks *breaks = DisplayBreaks::of(document))
        breaks->restoreBlanks(text, from);
}
