#pragma once

// The course of an interactive spell check: the text areas waiting to be checked, the walk from
// the last word of a text to its first, and the four word actions. The engine (Orthex) decides
// which words are misspelled and what to suggest; this module drives the dialog and edits the
// text areas. A check walks backwards, so a replacement never moves a word still to be checked.

#include "spelling/Utf.h"

#include <QList>
#include <QPointer>
#include <QString>

class QPlainTextEdit;

namespace orthex_check {

// The text areas waiting to be checked; the first is the one being checked.
QList<QPointer<QPlainTextEdit>> &Orthex_fieldsToCheck();

// Creates the dialog and shows it modally; returns when it has closed. The whole check happens
// inside this call.
void Orthex_checkSpelling();

// Finds the next misspelled word, from the current one leftwards, and shows it with its
// suggestions, or shows the finished state.
void checkSpellingWithDialog();

void replaceWord(const QString &text);
void skipWord();
void ignoreWord();
void addWord(const QString &word);

// Nothing is being checked any more: no text areas wait, no text is walked.
void endSpellCheck();

// The part of a text of `textLength` characters that the context line shows for the word at
// `wordStart` (zero-based) of `length` characters: from 21 characters before the word, or from
// the first character when the word is nearer the start, the word's length and 40 more, or
// fewer at the end of the text.
struct Excerpt
{
    std::size_t from = 0, count = 0;
};
Excerpt contextExcerpt(std::size_t textLength, int wordStart, int length);

} // namespace orthex_check
