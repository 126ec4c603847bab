#include "speech/ReadingSession.h"

#include "AudioSinkOutput.h"
#include "MyNSSpeechSynthesizerMBS.h"
#include "Ticks.h"
#include "prefs/Appearance.h"
#include "base/DisplayBreaks.h"
#include "base/Platform.h"
#include "base/TextAreaText.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

using parlavox::NSSpeechSynthesizerMBS;
using parlavox::OutOfBoundsException;
using parlavox::SpokenTextFeed;

namespace {

// Texts longer than this start speaking with their first part while the rest is gathered.
constexpr qsizetype kBeginningUnits = 16384;
constexpr int kGatherAfterMs = 300;

// The document's text in [from, to) as toPlainText() gives it: line and paragraph separators as
// line feeds, no-break spaces as blanks, and blanks shown as breaks as blanks. Offsets are the
// text area's (UTF-16 units).
QString plainTextRange(QTextDocument *document, qsizetype from, qsizetype to)
{
    QTextCursor cursor(document);
    cursor.setPosition(int(from));
    cursor.setPosition(int(to), QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    }
    restoreBlanks(document, text, from);
    return text;
}

// The view's line (wrapped lines counted) that holds offset `k`; beyond the end, the last line.
int lineOfOffset(const QPlainTextEdit *edit, qint64 k)
{
    const QTextDocument *document = edit->document();
    const int position = int(qBound(qint64(0), k, qint64(document->characterCount() - 1)));
    const QTextBlock block = document->findBlock(position);
    int line = block.firstLineNumber();
    if (const QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine textLine = layout->lineForTextPosition(position - block.position());
        if (textLine.isValid())
            line += textLine.lineNumber();
    }
    return line;
}

bool isGap(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control;
}

// The start of the word that holds `offset` (the offset itself when it is not inside a word).
qsizetype wordStartAt(const QTextDocument *document, qsizetype offset)
{
    const qsizetype length = document->characterCount() - 1;
    offset = qBound(qsizetype(0), offset, length);
    while (offset > 0 && offset < length && !isGap(document->characterAt(int(offset)))
           && !isGap(document->characterAt(int(offset - 1))))
        --offset;
    return offset;
}

// The first character at or after `offset` that is not blank; the text's length when none is.
qsizetype skipBlanks(const QString &text, qsizetype offset)
{
    while (offset < text.size() && isGap(text[offset]))
        ++offset;
    return offset;
}

// The start of the line of `text` (the text's own paragraph, blanks shown as breaks given back)
// that holds `offset`.
qsizetype lineStartAt(const QString &text, qsizetype offset)
{
    return offset <= 0 ? 0 : text.lastIndexOf(u'\n', offset - 1) + 1;
}

// The start of the sentence that holds `offset`.
qsizetype sentenceStartAt(QTextBoundaryFinder &finder, const QString &text, qsizetype offset)
{
    finder.setPosition(offset);
    qsizetype start = offset;
    if (!finder.isAtBoundary() || offset == text.size())
        start = finder.toPreviousBoundary();
    return qMax<qsizetype>(0, start);
}

} // namespace

ReadingSession::ReadingSession(QPlainTextEdit *text, Appearance &appearance, QWidget *window, QObject *parent)
    : QObject(parent), m_text(text), m_appearance(appearance), m_window(window)
{
    m_text->installEventFilter(this);
    m_viewport = m_text->viewport();
    m_viewport->installEventFilter(this);
}

ReadingSession::~ReadingSession() = default;

MyNSSpeechSynthesizerMBS *ReadingSession::sNS() const
{
    return m_synthesizer;
}

void ReadingSession::CreateSynthesizer()
{
    installSystemSpeechOutput();
    replaceSynthesizer();
}

void ReadingSession::FillVoiceList()
{
    const QString error = NSSpeechSynthesizerMBS::loadError();
    if (!error.isEmpty()) {
        platform().showMessage(m_window, error);
        return;
    }
    QStringList names;
    for (qint64 i = 0; i < NSSpeechSynthesizerMBS::availableVoicesCount(); ++i) {
        m_voiceIdentifier = NSSpeechSynthesizerMBS::availableVoice(i);
        m_voice = NSSpeechSynthesizerMBS::attributesForVoice(m_voiceIdentifier);
        names << m_voice.Name();
    }
    m_appearance.setVoiceNames(names);
}

// A new synthesizer in the place of the old, which is stopped already and goes once control
// is back in the event loop (it may be the one whose event is being handled).
void ReadingSession::replaceSynthesizer()
{
    if (m_synthesizer)
        m_synthesizer->deleteLater();
    m_synthesizer = new MyNSSpeechSynthesizerMBS(this, this);
}

QString ReadingSession::chooseVoice()
{
    try {
        m_voiceIdentifier = NSSpeechSynthesizerMBS::availableVoice(m_appearance.voiceRow());
    } catch (const OutOfBoundsException &) {
        m_voiceIdentifier = NSSpeechSynthesizerMBS::defaultVoice();
    }
    m_voice = NSSpeechSynthesizerMBS::attributesForVoice(m_voiceIdentifier);
    return m_voice.Identifier();
}

// Steps shared by both ways of reading: a new synthesizer with the chosen voice and rate.
void ReadingSession::prepareSynthesizer()
{
    replaceSynthesizer();
    m_synthesizer->voice(chooseVoice());
    m_synthesizer->Rate(double(m_appearance.talkSpeed()));
}

// Starts the synthesizer on the text from `from` to the end. Gathering the whole text of a
// document of many megabytes takes longer than speech should take to start, so a long text
// starts with its first part (minutes of speech) and the whole follows once the first words are
// playing.
bool ReadingSession::speakFrom(qsizetype from, qsizetype to)
{
    QTextDocument *document = m_text->document();
    const qsizetype textLength = document->characterCount() - 1;
    const qsizetype length = to < 0 ? textLength : qBound(from, to, textLength);
    if (length - from <= kBeginningUnits)
        return m_synthesizer->startSpeakingString(plainTextRange(document, from, length));

    const QString beginning = plainTextRange(document, from, from + kBeginningUnits);
    if (!m_synthesizer->startSpeakingString(beginning, SpokenTextFeed::Part::Beginning))
        return false;
    auto changed = std::make_shared<bool>(false);
    const auto watch = QObject::connect(document, &QTextDocument::contentsChanged, m_synthesizer,
                                        [changed] { *changed = true; });
    QPointer<MyNSSpeechSynthesizerMBS> synthesizer = m_synthesizer;
    QPointer<QTextDocument> source = document;
    QTimer::singleShot(kGatherAfterMs, m_synthesizer, [=] {
        QObject::disconnect(watch);
        if (!synthesizer || !synthesizer->isSpeaking() || !source)
            return;
        // Text replaced in between (a file opened): what was spoken stays what was taken.
        if (*changed) {
            synthesizer->completeSpokenString(beginning);
            return;
        }
        QString whole = source->toPlainText().mid(from, length - from);
        restoreBlanks(source, whole, from);
        synthesizer->completeSpokenString(whole);
    });
    return true;
}

void ReadingSession::readRange(qsizetype from, qsizetype to)
{
    if (m_synthesizer)
        m_synthesizer->stopSpeaking();
    setPaused(false);
    prepareSynthesizer();
    m_pos = from;
    m_end = to;
    m_lastWord = -1;
    m_text->setFocus();
    if (speakFrom(from, to))
        m_text->setReadOnly(true);
    else
        sayWhySpeechCannotStart();
    Q_EMIT readingChanged();
}

void ReadingSession::ReadFromStart()
{
    readRange(0, -1);
}

void ReadingSession::ReadFromCursor()
{
    // Text-area offsets count UTF-16 units, as the synthesizer's word positions do.
    const qsizetype from = wordStartAt(m_text->document(), m_text->textCursor().selectionStart());
    QTextCursor cursor = m_text->textCursor();
    cursor.setPosition(int(from));
    m_text->setTextCursor(cursor);
    readRange(from, -1);
}

void ReadingSession::ReadSelection()
{
    const QTextCursor cursor = m_text->textCursor();
    if (!cursor.hasSelection()) {
        ReadFromCursor();
        return;
    }
    readRange(cursor.selectionStart(), cursor.selectionEnd());
}

bool ReadingSession::isReading() const
{
    return m_synthesizer && m_synthesizer->isSpeaking();
}

qsizetype ReadingSession::currentPlace() const
{
    if (isReading() || m_paused)
        return m_lastWord >= 0 ? m_lastWord : m_pos;
    return m_text->textCursor().selectionStart();
}

void ReadingSession::setPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    Q_EMIT pausedChanged(paused);
}

void ReadingSession::PauseReading()
{
    if (m_paused) {
        readRange(m_lastWord >= 0 ? m_lastWord : m_pos, m_end);
        return;
    }
    if (!isReading())
        return;
    m_synthesizer->stopSpeaking();
    caretOnLastWord();
    setPaused(true); // the text stays locked: Space goes on
    Q_EMIT placeReached(m_lastWord >= 0 ? m_lastWord : m_pos);
}

void ReadingSession::moveTo(qsizetype place)
{
    if (place < 0)
        return;
    if (isReading()) {
        readRange(place, m_end >= 0 && place >= m_end ? -1 : m_end);
    } else if (m_paused) {
        m_lastWord = place;
        caretOnLastWord();
    } else {
        QTextCursor cursor = m_text->textCursor();
        cursor.setPosition(int(place));
        m_text->setTextCursor(cursor);
    }
}

void ReadingSession::PreviousSentence()
{
    QString text = m_text->document()->toPlainText();
    restoreBlanks(m_text->document(), text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    const qsizetype current = skipBlanks(text, sentenceStartAt(finder, text, currentPlace()));
    // Back past sentences of blanks alone (empty lines) to one with words.
    qsizetype target = current;
    for (qsizetype start = current; start > 0;) {
        start = sentenceStartAt(finder, text, start - 1);
        if (skipBlanks(text, start) < current) {
            target = skipBlanks(text, start);
            break;
        }
    }
    moveTo(target);
}

void ReadingSession::NextSentence()
{
    QString text = m_text->document()->toPlainText();
    restoreBlanks(m_text->document(), text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    finder.setPosition(currentPlace());
    const qsizetype next = finder.toNextBoundary();
    if (next < 0)
        return;
    const qsizetype target = skipBlanks(text, next);
    if (target < text.size())
        moveTo(target);
}

void ReadingSession::PreviousParagraph()
{
    QString text = m_text->document()->toPlainText();
    restoreBlanks(m_text->document(), text);
    const qsizetype current = lineStartAt(text, currentPlace());
    // Back past empty lines to one with words; without one, to the start of this one.
    qsizetype target = current;
    for (qsizetype start = current; start > 0;) {
        const qsizetype end = start - 1; // the line end before `start`
        start = lineStartAt(text, end);
        if (skipBlanks(text, start) < end) {
            target = start;
            break;
        }
    }
    const qsizetype targetEnd = text.indexOf(u'\n', target);
    moveTo(std::min(skipBlanks(text, target), targetEnd < 0 ? text.size() : targetEnd));
}

void ReadingSession::NextParagraph()
{
    QString text = m_text->document()->toPlainText();
    restoreBlanks(m_text->document(), text);
    for (qsizetype end = text.indexOf(u'\n', currentPlace()); end >= 0;) {
        const qsizetype start = end + 1;
        end = text.indexOf(u'\n', start);
        if (skipBlanks(text, start) < (end < 0 ? text.size() : end)) {
            moveTo(skipBlanks(text, start));
            return;
        }
    }
}

void ReadingSession::readFromWordAt(qsizetype offset)
{
    if (isReading())
        readRange(wordStartAt(m_text->document(), offset), -1);
}

void ReadingSession::settingsChanged()
{
    if (isReading())
        readRange(currentPlace(), m_end);
}

bool ReadingSession::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress && (isReading() || m_paused)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            PauseReading();
            return true;
        }
    }
    // The viewport kept from the start: while the text area is being destroyed it still sends
    // events, and is no text area any more.
    if (watched == m_viewport && event->type() == QEvent::MouseButtonRelease && isReading()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const int offset = m_text->cursorForPosition(mouse->position().toPoint()).position();
            // After the event: the text area's own handling of the click comes first.
            QTimer::singleShot(0, this, [this, offset] { readFromWordAt(offset); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void ReadingSession::sayWhySpeechCannotStart()
{
    // Without speech data, reading would otherwise do nothing at all.
    if (const QString error = NSSpeechSynthesizerMBS::loadError(); !error.isEmpty())
        platform().showMessage(m_window, error);
}

void ReadingSession::StopReading()
{
    const auto stopAndClear = [this] {
        if (m_synthesizer)
            m_synthesizer->stopSpeaking();
        caretOnLastWord();
        m_text->setReadOnly(false);
    };
    const bool wasReading = isReading() || m_paused;
    setPaused(false);
    const qint64 t0 = Ticks();
    stopAndClear();
    WaitUntilTicks(t0 + 15);
    stopAndClear();
    if (wasReading)
        Q_EMIT placeReached(m_lastWord >= 0 ? m_lastWord : m_pos);
    Q_EMIT readingChanged();
}

void ReadingSession::CollapseSelection()
{
    collapseSelection(m_text);
}

void ReadingSession::CollapseSelectionAndUnlock()
{
    CollapseSelection();
    m_text->setReadOnly(false);
}

void ReadingSession::showSentence(qsizetype offset)
{
    QList<QTextEdit::ExtraSelection> tints;
    if (offset >= 0) {
        const QTextBlock block = m_text->document()->findBlock(int(offset));
        const QString text = block.text();
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
        const qsizetype start = sentenceStartAt(finder, text, offset - block.position());
        finder.setPosition(start);
        qsizetype end = finder.toNextBoundary();
        if (end < 0)
            end = text.size();
        while (end > start && isGap(text[end - 1]))
            --end; // the blanks after the sentence stay untinted
        // The selection colour, a quarter strong over the text's background.
        const QPalette palette = m_text->palette();
        const QColor word = palette.color(QPalette::Highlight);
        const QColor base = palette.color(QPalette::Base);
        const auto mix = [](int a, int b) { return (a + 3 * b) / 4; };
        QTextEdit::ExtraSelection tint;
        tint.format.setBackground(QColor(mix(word.red(), base.red()), mix(word.green(), base.green()),
                                         mix(word.blue(), base.blue())));
        tint.cursor = QTextCursor(m_text->document());
        tint.cursor.setPosition(int(block.position() + start));
        tint.cursor.setPosition(int(block.position() + end), QTextCursor::KeepAnchor);
        tints << tint;
    }
    if (!tints.isEmpty() || !m_text->extraSelections().isEmpty())
        m_text->setExtraSelections(tints);
}

void ReadingSession::caretOnLastWord()
{
    showSentence(-1);
    QTextCursor cursor = m_text->textCursor();
    const qsizetype end = m_text->document()->characterCount() - 1;
    cursor.setPosition(int(qBound<qsizetype>(0, m_lastWord >= 0 ? m_lastWord : m_pos, end)));
    m_text->setTextCursor(cursor);
}

void ReadingSession::didFinishSpeaking(bool finishedSpeaking)
{
    Q_EMIT readingChanged();
    if (!finishedSpeaking)
        return; // stopped: StopReading does its own clearing
    const qint64 t0 = Ticks();
    caretOnLastWord();
    m_text->setReadOnly(false);
    WaitUntilTicks(t0 + 5);
    caretOnLastWord();
    Q_EMIT placeReached(m_lastWord >= 0 ? m_lastWord : m_pos);
}

void ReadingSession::willSpeakWord(qint64 Position, qint64 Length)
{
    if (Position < 0)
        return;
    m_lastWord = m_pos + Position;
    const HighlightMode mode = m_appearance.highlightMode();
    showSentence(mode == HighlightMode::SentenceAndWord ? m_lastWord : -1);
    const qint64 end = m_text->document()->characterCount() - 1; // the text's length
    if (mode == HighlightMode::NoHighlight) {
        if (m_text->textCursor().hasSelection())
            CollapseSelection();
        return;
    }
    QTextCursor cursor = m_text->textCursor();
    cursor.setPosition(int(qBound<qint64>(0, m_pos + Position, end)));
    cursor.setPosition(int(qBound<qint64>(0, m_pos + Position + Length, end)), QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
    if (mode == HighlightMode::TextAndScroll) {
        // The word's own line at the top, also for the last word of a line.
        m_text->verticalScrollBar()->setValue(lineOfOffset(m_text, m_pos + Position));
    }
}
