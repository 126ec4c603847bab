// Reading aloud from the main window: the voice list, reading and stopping, the rate, and the
// highlighting of the spoken word.

#include "AudioSinkOutput.h"
#include "MyNSSpeechSynthesizerMBS.h"
#include "Ticks.h"
#include "shell/MemoField.h"
#include "shell/Platform.h"
#include "shell/WindowMain.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSlider>
#include <QTextBlock>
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

// Starts the window's synthesizer on the text from `from` to the end. Gathering the whole text of
// a document of many megabytes takes longer than speech should take to start, so a long text
// starts with its first part (minutes of speech) and the whole follows once the first words are
// playing.
bool speakFrom(WindowMain &window, qsizetype from)
{
    QTextDocument *document = window.EditFieldMemo->document();
    const qsizetype length = document->characterCount() - 1;
    if (length - from <= kBeginningUnits)
        return window.sNS->startSpeakingString(plainTextRange(document, from, length));

    const QString beginning = plainTextRange(document, from, from + kBeginningUnits);
    if (!window.sNS->startSpeakingString(beginning, SpokenTextFeed::Part::Beginning))
        return false;
    auto changed = std::make_shared<bool>(false);
    const auto watch = QObject::connect(document, &QTextDocument::contentsChanged, window.sNS,
                                        [changed] { *changed = true; });
    QPointer<MyNSSpeechSynthesizerMBS> synthesizer = window.sNS;
    QPointer<QTextDocument> source = document;
    QTimer::singleShot(kGatherAfterMs, window.sNS, [=] {
        QObject::disconnect(watch);
        if (!synthesizer || !synthesizer->isSpeaking() || !source)
            return;
        // Text replaced in between (a file opened): what was spoken stays what was taken.
        synthesizer->completeSpokenString(*changed ? beginning : source->toPlainText().mid(from));
    });
    return true;
}

// A new synthesizer in the place of the old, which is stopped already and goes once control
// is back in the event loop (it may be the one whose event is being handled).
void replaceSynthesizer(WindowMain &window)
{
    if (window.sNS)
        window.sNS->deleteLater();
    window.sNS = new MyNSSpeechSynthesizerMBS(&window);
}

// Steps shared by both ways of reading: a new synthesizer with the chosen voice and rate.
// With no voice row selected, or no voice installed, the default voice speaks.
void prepareSynthesizer(WindowMain &window)
{
    replaceSynthesizer(window);
    const QList<QListWidgetItem *> selected = window.ListboxVoices->selectedItems();
    const int row = selected.isEmpty() ? -1 : window.ListboxVoices->row(selected.first());
    try {
        window.Str = NSSpeechSynthesizerMBS::availableVoice(row);
    } catch (const OutOfBoundsException &) {
        window.Str = NSSpeechSynthesizerMBS::defaultVoice();
    }
    window.v = NSSpeechSynthesizerMBS::attributesForVoice(window.Str);
    window.sNS->voice(window.v.Identifier());
    window.sNS->Rate(double(window.SliderTalkSpeed->value()));
}

} // namespace

void WindowMain::CreateSynthesizer()
{
    installSystemSpeechOutput();
    replaceSynthesizer(*this);
}

void WindowMain::FillVoiceList()
{
    const QString error = NSSpeechSynthesizerMBS::loadError();
    if (!error.isEmpty()) {
        platform().showMessage(this, error);
        return;
    }
    for (qint64 i = 0; i < NSSpeechSynthesizerMBS::availableVoicesCount(); ++i) {
        Str = NSSpeechSynthesizerMBS::availableVoice(i);
        v = NSSpeechSynthesizerMBS::attributesForVoice(Str);
        ListboxVoices->addItem(v.Name());
    }
}

void WindowMain::ReadFromStart()
{
    if (sNS)
        sNS->stopSpeaking();
    prepareSynthesizer(*this);
    Pos = 0;
    EditFieldMemo->setFocus();
    if (speakFrom(*this, 0))
        EditFieldMemo->setReadOnly(true);
    else
        SayWhySpeechCannotStart();
}

void WindowMain::ReadFromCursor()
{
    if (sNS)
        sNS->stopSpeaking();
    // Text-area offsets count UTF-16 units, as the synthesizer's word positions do.
    const qsizetype s = EditFieldMemo->textCursor().selectionStart();
    QTextCursor cursor = EditFieldMemo->textCursor();
    cursor.setPosition(int(s));
    EditFieldMemo->setTextCursor(cursor);
    prepareSynthesizer(*this);
    Pos = s;
    EditFieldMemo->setFocus();
    if (speakFrom(*this, s))
        EditFieldMemo->setReadOnly(true);
    else
        SayWhySpeechCannotStart();
}

void WindowMain::SayWhySpeechCannotStart()
{
    // Without speech data, reading would otherwise do nothing at all.
    if (const QString error = NSSpeechSynthesizerMBS::loadError(); !error.isEmpty())
        platform().showMessage(this, error);
}

void WindowMain::StopReading()
{
    const auto stopAndClear = [this] {
        if (sNS)
            sNS->stopSpeaking();
        CollapseSelectionAndUnlock();
    };
    const qint64 t0 = Ticks();
    stopAndClear();
    WaitUntilTicks(t0 + 15);
    stopAndClear();
}

void WindowMain::CollapseSelection()
{
    QTextCursor cursor = EditFieldMemo->textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.setPosition(cursor.selectionStart());
    EditFieldMemo->setTextCursor(cursor);
}

void WindowMain::CollapseSelectionAndUnlock()
{
    CollapseSelection();
    EditFieldMemo->setReadOnly(false);
}

void WindowMain::SliderTalkSpeed_ValueChanged()
{
    StaticTextSpeekingSpeedNumber->setText(QString::number(SliderTalkSpeed->value()));
    SavePrefs();
}

void WindowMain::_MenuIncreaseSpeed_Action()
{
    SliderTalkSpeed->setValue(SliderTalkSpeed->value() + 1); // the slider holds it within 50..400
    StaticTextSpeekingSpeedNumber->setText(QString::number(SliderTalkSpeed->value()));
}

void WindowMain::_MenuDecreaseSpeed_Action()
{
    SliderTalkSpeed->setValue(SliderTalkSpeed->value() - 1);
    StaticTextSpeekingSpeedNumber->setText(QString::number(SliderTalkSpeed->value()));
}

void WindowMain::_MenuHighlightText_Action()
{
    ListboxHighlightText->setCurrentRow(0);
}

void WindowMain::_MenuHighlightScroll_Action()
{
    ListboxHighlightText->setCurrentRow(1);
}

void WindowMain::_MenuNoHighlight_Action()
{
    ListboxHighlightText->setCurrentRow(2);
}
