#pragma once

// The texts the sound benchmarks speak: ordinary sentences drawn from a small vocabulary, the same
// on every run.

#include <QString>
#include <QStringList>

namespace benchtext {

// `words` words in sentences of `sentenceWords` words each.
inline QString makeText(int words, int sentenceWords = 12)
{
    const QStringList vocabulary = QStringLiteral(
        "the quick reader listens while a clear voice speaks every word of this long story about rivers "
        "mountains small towns and people who read better by hearing their texts aloud")
                                       .split(u' ');
    QString text;
    quint32 state = 1;
    for (int i = 0; i < words; ++i) {
        state = state * 1664525u + 1013904223u;
        QString word = vocabulary.at(int((state >> 8) % quint32(vocabulary.size())));
        if (i % sentenceWords == 0)
            word[0] = word[0].toUpper();
        text += word;
        text += (i % sentenceWords == sentenceWords - 1) ? QStringLiteral(". ") : QStringLiteral(" ");
    }
    return text;
}

} // namespace benchtext
