#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// A copy of a text that is kept up to date edit by edit. The characters are held around a gap
// that follows the edits, so an edit costs its own length plus the distance from the previous
// one, never a copy of the whole text.
class TextMirror
{
public:
    TextMirror() = default;
    explicit TextMirror(QStringView text);

    qsizetype size() const { return qsizetype(m_chars.size() - gapSize()); }
    char16_t at(qsizetype position) const;
    // `length` characters from `position`; both must lie within the text.
    QString mid(qsizetype position, qsizetype length) const;
    QString toString() const;
    // True when the characters from `position` are those of `text`.
    bool matches(qsizetype position, QStringView text) const;

    // Replaces `removed` characters at `position` with `inserted`.
    void replace(qsizetype position, qsizetype removed, QStringView inserted);
    void assign(QStringView text);

    // Bytes held, the gap included.
    size_t memoryBytes() const { return m_chars.capacity() * sizeof(char16_t); }

private:
    size_t gapSize() const { return m_gapEnd - m_gapStart; }
    void moveGapTo(size_t position);
    void reserveGap(size_t needed);

    std::vector<char16_t> m_chars; // text before the gap, the gap, text after the gap
    size_t m_gapStart = 0;
    size_t m_gapEnd = 0;
};
