#include "OrthexCheck.h"

#include "ActivityWheel.h"
#include "CheckedTextArea.h"
#include "spelling/Orthex.h"
#include "OrthexInterfaceWnd.h"
#include "spelling/QtText.h"
#include "base/Platform.h"
#include "base/TextAreaText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

using parlavox::spelling::Orthex;
using parlavox::spelling::Text;
using parlavox::spelling::TextView;
using parlavox::spelling::orthex;
using parlavox::spelling::toQString;

namespace {

// How often a long search turns the busy indicator.
constexpr qint64 TurnEveryMs = 80;

} // namespace

// The cleaned text as the person reads it: separators are blanks, and a character the
// dictionary's encoding cannot hold shows as itself rather than as its stand-in.
Text SpellCheckCourse::shown(std::size_t from, std::size_t length)
{
    const Orthex &engine = orthex();
    const Text &original = course().current.text();
    Text out = engine.checkedStringText.substr(from, length);
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] == U'\x1A' && from + i < original.size())
            out[i] = original[from + i];
    return out;
}

// Step 5 of a search: the cleaned text of the first text area, its end and its field count.
void SpellCheckCourse::beginField()
{
    Course &c = course();
    c.current = CheckedTextArea(c.fields.first());
    orthex().beginCheck(c.current.text());
}

// From the current word leftwards to the first misspelled word that is not ignored: true with
// thisWord and its offsets set, false when the text's first word is done. A long search keeps
// the busy indicator turning; nothing else runs meanwhile.
bool SpellCheckCourse::findMisspelledWord(OrthexInterfaceWnd *dialog)
{
    Orthex &engine = orthex();
    const Text &text = engine.checkedStringText;
    QElapsedTimer clock;
    clock.start();
    qint64 turned = 0;
    unsigned visited = 0;
    while (engine.checkedStringWordNum != 0) {
        const std::size_t end = static_cast<std::size_t>(engine.checkedStringWordEnd);
        const std::size_t blank = end == 0 ? Text::npos : text.rfind(U' ', end - 1);
        const std::size_t start = blank == Text::npos ? 0 : blank + 1;
        engine.thisWord.assign(text, start, end - start);
        engine.checkedStringWordStart = static_cast<int>(start);
        if (engine.wordSpelledWrong(engine.thisWord) && !engine.ignoringWord(engine.thisWord))
            return true;
        engine.moveLeft();
        if (dialog && (++visited & 1023) == 0 && clock.elapsed() - turned >= TurnEveryMs) {
            dialog->activityWheel->advance();
            turned = clock.elapsed();
        }
    }
    return false;
}

// Step 7: the word, its context and its suggestions in the dialog; the word selected in the text.
void SpellCheckCourse::showCurrentWord(OrthexInterfaceWnd *dialog)
{
    Orthex &engine = orthex();
    const int start = engine.checkedStringWordStart;
    const int length = static_cast<int>(engine.thisWord.size());
    engine.getSuggestions(engine.thisWord);
    QStringList rows;
    for (const Text &suggestion : engine.Orthex_wordSuggestions)
        rows << toQString(suggestion);
    const orthex_check::Excerpt excerpt = orthex_check::contextExcerpt(engine.checkedStringText.size(), start, length);
    dialog->showWord(toQString(shown(static_cast<std::size_t>(start), static_cast<std::size_t>(length))),
                     QStringLiteral("...") + toQString(shown(excerpt.from, excerpt.count)) + QStringLiteral("..."),
                     rows);
    dialog->toggleControlEnable(true);
    course().current.select(start, length);
}

// A user dictionary that could not be read during the search leaves the check with words it
// would pass reported as misspelled: the check stops there, with what has been changed kept.
bool SpellCheckCourse::stopForUserDictionary()
{
    Course &c = course();
    const std::string error = orthex().userDictError();
    if (error.empty() || error == c.reportedUserDictError)
        return false;
    c.reportedUserDictError = error;
    c.stopped = true;
    platform().showMessage(c.dialog, QString::fromStdString(error) +
                                         QStringLiteral("\n\nThe spell check stops here. Every change made so far "
                                                        "stays in the text."));
    if (c.dialog)
        c.dialog->reject();
    return true;
}

void SpellCheckCourse::moveLeftAndGoOn()
{
    orthex().moveLeft();
    checkSpellingWithDialog();
}

// Whether a word is being shown, so that an action has something to act on.
bool SpellCheckCourse::showingWord()
{
    return course().dialog && !course().fields.isEmpty() && !orthex().checkedStringText.empty();
}

orthex_check::Excerpt orthex_check::contextExcerpt(std::size_t textLength, int wordStart, int length)
{
    // The excerpt starts at the 1-based position wordStart - 20, that is 21 characters before
    // the word; nearer the start of the text it starts at the first character.
    orthex_check::Excerpt e;
    e.from = std::min(static_cast<std::size_t>(std::max(0, wordStart - 21)), textLength);
    e.count = std::min({static_cast<std::size_t>(std::max(0, length)) + 40, textLength, textLength - e.from});
    return e;
}

void SpellCheckCourse::Orthex_checkSpelling()
{
    Course &c = course();
    if (c.dialog)
        return; // a check is under way already
    QWidget *owner = !c.fields.isEmpty() && c.fields.first() ? c.fields.first()->window() : QApplication::activeWindow();
    OrthexInterfaceWnd window(*this, owner);
    c.dialog = &window;
    c.checked = c.fields;
    c.reportedUserDictError = orthex().userDictError();
    c.stopped = false;
    if (window.Event_Open() && !c.stopped)
        platform().execDialog(window);
    // Closing, from any state.
    endSpellCheck();
    for (const QPointer<QPlainTextEdit> &area : std::as_const(c.checked))
        if (area)
            collapseSelection(area);
    c.checked.clear();
    c.dialog = nullptr;
}

void SpellCheckCourse::checkSpellingWithDialog()
{
    Course &c = course();
    OrthexInterfaceWnd *window = c.dialog;
    Orthex &engine = orthex();
    if (!window)
        return;
    if (!engine.isOpen()) {
        window->toggleProgress(false);
        return;
    }
    // Shown and drawn before the search starts, since nothing is drawn while it runs.
    window->toggleProgress(true);
    c.fields.removeAll(nullptr);
    if (!c.fields.isEmpty()) {
        window->toggleControlEnable(false);
        window->replacementEF->clear();
        if (engine.checkedStringText.empty())
            beginField();
        for (;;) {
            if (findMisspelledWord(window)) {
                showCurrentWord(window);
                if (stopForUserDictionary())
                    return;
                window->toggleProgress(false);
                return;
            }
            // This text area is done; the next one, if any, is checked from its last word.
            c.fields.removeFirst();
            c.fields.removeAll(nullptr);
            if (c.fields.isEmpty()) {
                engine.checkedStringText.clear();
                break;
            }
            beginField();
        }
        if (stopForUserDictionary())
            return;
    }
    engine.checkedStringText.clear();
    window->completeSpelling();
    window->toggleProgress(false);
}

void SpellCheckCourse::skipWord()
{
    if (showingWord())
        moveLeftAndGoOn();
}

void SpellCheckCourse::ignoreWord()
{
    if (!showingWord())
        return;
    orthex().ignoreList.push_back(orthex().thisWord);
    moveLeftAndGoOn();
}

void SpellCheckCourse::replaceWord(const QString &text)
{
    if (!showingWord())
        return;
    Orthex &engine = orthex();
    CheckedTextArea &area = course().current;
    area.select(engine.checkedStringWordStart, static_cast<int>(engine.thisWord.size()));
    const auto &rgb = engine.Orthex_textColor;
    area.setSelectionTextColor(QColor(rgb.red, rgb.green, rgb.blue));
    area.setSelectedText(text);
    moveLeftAndGoOn();
}

void SpellCheckCourse::addWord(const QString &word)
{
    if (!showingWord())
        return;
    Orthex &engine = orthex();
    if (!engine.appendToUserDictionary(word.toStdU32String())) {
        // The word is left as it is and the check goes on; the person learns why it will be
        // reported again.
        course().reportedUserDictError = engine.userDictError();
        platform().showMessage(course().dialog, QStringLiteral("The word could not be added to the user dictionary.\n\n") +
                                                    QString::fromStdString(engine.userDictError()));
    }
    replaceWord(word);
}

void SpellCheckCourse::endSpellCheck()
{
    course().fields.clear();
    course().current = CheckedTextArea();
    orthex().endSpellCheck();
}
