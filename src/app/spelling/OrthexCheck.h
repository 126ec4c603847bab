#pragma once

// The course of an interactive spell check: the text areas waiting to be checked, the walk from
// the last word of a text to its first, and the four word actions. The engine (Orthex) decides
// which words are misspelled and what to suggest; the course drives the dialog and edits the
// text areas. A check walks backwards, so a replacement never moves a word still to be checked.

#include "CheckedTextArea.h"
#include "spelling/Utf.h"

#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

#include <string>

class OrthexInterfaceWnd;

// One course of checks, owned by the spell-check session: the dialog it shows and the state of
// the check under way. The dialog is handed the course and routes its buttons here.
class SpellCheckCourse
{
public:
    // The text areas waiting to be checked; the first is the one being checked.
    QList<QPointer<QPlainTextEdit>> &Orthex_fieldsToCheck() { return m_course.fields; }

    // Creates the dialog and shows it modally; returns when it has closed. The whole check
    // happens inside this call.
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

private:
    struct Course
    {
        QList<QPointer<QPlainTextEdit>> fields;
        QPointer<OrthexInterfaceWnd> dialog;
        CheckedTextArea current;                 // the first of `fields`, as its check began
        QList<QPointer<QPlainTextEdit>> checked; // every text area given to this check
        std::string reportedUserDictError;       // told the person already; not a reason to stop
        bool stopped = false;                    // stopped by a problem, not by the person
    };
    Course &course() { return m_course; }

    parlavox::spelling::Text shown(std::size_t from, std::size_t length);
    void beginField();
    bool findMisspelledWord(OrthexInterfaceWnd *dialog);
    void showCurrentWord(OrthexInterfaceWnd *dialog);
    bool stopForUserDictionary();
    void moveLeftAndGoOn();
    bool showingWord();

    Course m_course;
};

namespace orthex_check {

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
