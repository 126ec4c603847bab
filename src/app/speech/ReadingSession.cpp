#include "speech/ReadingSession.h"

#include "AudioSinkOutput.h"
#include "MyNSSpeechSynthesizerMBS.h"
#include "Ticks.h"
#include "prefs/Appearance.h"
#include "base/Platform.h"
#include "base/TextAreaText.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

using parlavox::NSSpeechSynthesizerMBS;
using parlavox::OutOfBoundsException;
using parlavox::SpokenTextFeed;

namespace {

// Texts longer than this start speaking with their first part while the rest is gathered.
constexpr qsizetype kBeginningUnits = 16384;
constexpr int kGatherAfterMs = 300;

// The document's text in [from, to) as toPlainText() gives it: line and paragraph separators as
// line feeds, no-break spaces as blanks. Offsets are the text area's (UTF-16 units).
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

} // namespace

ReadingSession::ReadingSession(QPlainTextEdit *text, Appearance &appearance, QWidget *window, QObject *parent)
    : QObject(parent), m_text(text), m_appearance(appearance), m_window(window)
{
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
bool ReadingSession::speakFrom(qsizetype from)
{
    QTextDocument *document = m_text->document();
    const qsizetype length = document->characterCount() - 1;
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
        synthesizer->completeSpokenString(*changed ? beginning : source->toPlainText().mid(from));
    });
    return true;
}

void ReadingSession::ReadFromStart()
{
    if (m_synthesizer)
        m_synthesizer->stopSpeaking();
    prepareSynthesizer();
    m_pos = 0;
    m_text->setFocus();
    if (speakFrom(0))
        m_text->setReadOnly(true);
    else
        sayWhySpeechCannotStart();
}

void ReadingSession::ReadFromCursor()
{
    if (m_synthesizer)
        m_synthesizer->stopSpeaking();
    // Text-area offsets count UTF-16 units, as the synthesizer's word positions do.
    const qsizetype s = m_text->textCursor().selectionStart();
    QTextCursor cursor = m_text->textCursor();
    cursor.setPosition(int(s));
    m_text->setTextCursor(cursor);
    prepareSynthesizer();
    m_pos = s;
    m_text->setFocus();
    if (speakFrom(s))
        m_text->setReadOnly(true);
    else
        sayWhySpeechCannotStart();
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
        CollapseSelectionAndUnlock();
    };
    const qint64 t0 = Ticks();
    stopAndClear();
    WaitUntilTicks(t0 + 15);
    stopAndClear();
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

void ReadingSession::didFinishSpeaking(bool finishedSpeaking)
{
    if (!finishedSpeaking)
        return; // stopped: StopReading does its own clearing
    const qint64 t0 = Ticks();
    CollapseSelectionAndUnlock();
    WaitUntilTicks(t0 + 5);
    CollapseSelectionAndUnlock();
}

void ReadingSession::willSpeakWord(qint64 Position, qint64 Length)
{
    if (Position < 0)
        return;
    const HighlightMode mode = m_appearance.highlightMode();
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
        // One place beyond the character after the word: a word that ends its line by one
        // blank or line break brings the next line to the top.
        const qint64 k = m_pos + Position + Length + 1;
        m_text->verticalScrollBar()->setValue(lineOfOffset(m_text, k));
    }
}
