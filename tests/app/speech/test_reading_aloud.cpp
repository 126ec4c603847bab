// Reading aloud from the main window with the real espeak-ng and a clock the test moves by hand.
#include "ScriptedPlatform.h"
#include "base/MemoField.h"
#include "shell/WindowMain.h"
#include "speech/MyNSSpeechSynthesizerMBS.h"
#include "speech/NSSpeechSynthesizerMBS.h"
#include "speech/PcmRenderer.h"
#include "speech/SpeechAudioOutput.h"
#include "speech/SpeechStream.h"
#include "speech/ReadingSession.h"

#include <QAction>
#include <QCollator>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace parlavox;

namespace {

// Hears exactly as much as the test says; everything rendered is taken at once so the engine
// never waits.
class HandClock : public SpeechAudioOutput
{
public:
    // Set by start, so processedUSecs can drain whatever the synthesizer writes into it.
    std::shared_ptr<SpeechStream> stream;
    // What the listener has heard so far, in microseconds; only the test changes it, and
    // processedUSecs hands it back unchanged.
    qint64 heardUSecs = 0;

    // Keeps the stream the synthesizer renders into; a later start replaces it.
    void start(std::shared_ptr<SpeechStream> s) override { stream = std::move(s); }
    // Only records that playback was told to stop, which the stop tests read afterwards; the
    // stream is left as it was.
    void stop() override { stopped = true; }
    // Each call counts a look, then skips every sample written but not yet read, so all that was
    // rendered counts as taken at once. The time returned depends only on heardUSecs, never on how
    // much was rendered or skipped.
    qint64 processedUSecs() override
    {
        ++looks;
        if (stream)
            stream->skip(stream->writtenSamples() - stream->readSamples());
        return heardUSecs;
    }
    // A one-millisecond interval makes whatever polls this output look at the clock almost at
    // once, which keeps the waits in hearWord short.
    int pollIntervalMs() const override { return 1; }
    bool stopped = false;
    int looks = 0; // how often the synthesizer has looked at the clock
};

// One word event from a rendering: the position the renderer reported for the word and the time it
// starts.
struct WordStart {
    qsizetype position;
    qint64 usecs; // when the listener hears it
};

// Where each word of `text` starts, from the same voice and rate rendered into memory.
QList<WordStart> wordStarts(const QString &text, const QString &voice, int rate)
{
    // Filled by the word callback in the order the renderer reports words; stays empty if
    // rendering fails.
    QList<WordStart> starts;
    PcmRenderCallbacks callbacks;
    // The samples themselves are dropped; only the word events are wanted here.
    callbacks.audio = [](std::span<const int16_t>) { return true; };
    callbacks.word = [&](const PcmWord &word) {
        // A word's first sample becomes microseconds by multiplying before dividing, so integer
        // division loses nothing: with a sample rate R, a word at sample R/2 starts at 500000.
        starts.append({word.position, word.sample * 1'000'000 / speechSampleRate()});
    };
    // A failed rendering leaves no word starts, which the callers' comparisons show.
    if (const parlavox::Result rendered = renderSpeechToPcm({text, voice, rate}, callbacks); !rendered.ok())
        qWarning("%s", qPrintable(rendered.message()));
    return starts;
}

} // namespace

// Drives a real WindowMain through its menus, slider, voice list, mouse and keys while the
// HandClock outputs decide what counts as heard, so each highlight can be checked word by word.
// init builds a fresh window for every test and cleanup tears it down, while the audio output
// factory is installed once for the whole run.
class TestReadingAloud : public QObject
{
    Q_OBJECT

private:
    // Created before the window in init and released after it in cleanup.
    std::unique_ptr<ScopedScriptedPlatform> person;
    std::unique_ptr<WindowMain> window;
    // Raw pointers, appended by the factory as each output is made; they are only usable while the
    // synthesizer that owns them lives.
    QList<HandClock *> clocks; // one per start of speech, owned by its synthesizer

    // The output of the latest start of speech, or null before any speech has started in this
    // test.
    HandClock *clock() { return clocks.isEmpty() ? nullptr : clocks.last(); }

    // The text of the memo's current selection, empty when the cursor is collapsed.
    QString selected() const { return window->EditFieldMemo->textCursor().selectedText(); }
    int caret() const { return window->EditFieldMemo->textCursor().position(); }
    // Moves the cursor in the default move mode, so any selection collapses at position.
    void setCaret(int position)
    {
        QTextCursor cursor = window->EditFieldMemo->textCursor();
        cursor.setPosition(position);
        window->EditFieldMemo->setTextCursor(cursor);
    }

    // Lets the listener hear into word `index` (halfway to the next: espeak-ng's timing varies by
    // a millisecond from one rendering to the next) and waits until the window has seen it.
    void hearWord(const QList<WordStart> &starts, int index)
    {
        HandClock *c = clock();
        // A word lasts until the next word's start; the last word is given 60 ms. With starts at
        // 400000 and 800000 µs, hearing word 0 sets the clock to 600000; a last word starting at
        // 900000 is heard at 930000.
        const qint64 next = index + 1 < starts.size() ? starts[index + 1].usecs : starts[index].usecs + 60'000;
        c->heardUSecs = (starts[index].usecs + next) / 2;
        // Rendered up to the next word: the words of a group are known once the next is.
        const auto rendered = [&] {
            // Holds once rendering is done or the rendered audio, turned into microseconds as in
            // wordStarts, reaches past the next word's start.
            return c->stream->finished() || c->stream->writtenSamples() * 1'000'000 / speechSampleRate() > next;
        };
        // Waits up to a minute, processing events meanwhile.
        QVERIFY(QTest::qWaitFor(rendered, 60'000));
        // One look at the clock from now on raises every word heard by then.
        const int looked = c->looks;
        QVERIFY(QTest::qWaitFor([&] { return c->looks > looked; }, 60'000));
    }

    void hearAll()
    {
        // A time far past any word, so every remaining word counts as heard and the reading can
        // reach its end.
        clock()->heardUSecs = std::numeric_limits<qint64>::max() / 2;
        // The end handler, with its wait, has run once the synthesizer reports the end.
        QVERIFY(QTest::qWaitFor([&] { return !window->reading().sNS()->isSpeaking(); }, 60'000));
    }

    QList<WordStart> startsFor(const QString &text)
    {
        // Rendered with the first available voice and the slider's current rate, so the timings
        // match what the window speaks only when it reads with that voice at that rate.
        return wordStarts(text, NSSpeechSynthesizerMBS::availableVoice(0), window->SliderTalkSpeed->value());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Every start of speech in any test asks this factory for an output; its pointer goes into
        // clocks before the unique_ptr hands ownership over.
        setSpeechAudioOutputFactory([this] {
            auto c = std::make_unique<HandClock>();
            clocks.append(c.get());
            return std::unique_ptr<SpeechAudioOutput>(std::move(c));
        });
    }
    // An empty factory is put back once all tests have run.
    void cleanupTestCase() { setSpeechAudioOutputFactory({}); }

    // Each test gets a new scripted platform and a shown window with the synthesizer created, the
    // voices listed and the first highlight mode chosen; the restart in
    // theReadingPlaceIsFoundAgainAfterARestart repeats these steps.
    void init()
    {
        person = std::make_unique<ScopedScriptedPlatform>();
        window = std::make_unique<WindowMain>();
        window->showNormal();
        window->CreateSynthesizer();
        window->FillVoiceList();
        window->ListboxHighlightText->setCurrentRow(0);
        // Emptied after the window is built, so clocks holds only outputs started by the test
        // itself and none left dangling from the test before.
        clocks.clear();
    }
    void cleanup()
    {
        // The window goes before the platform it was built under, the reverse of init.
        window.reset();
        person.reset();
    }

    void voiceListFollowsTheSynthesizersOrder()
    {
        // One row per voice the synthesizer offers.
        QCOMPARE(window->ListboxVoices->count(), int(NSSpeechSynthesizerMBS::availableVoicesCount()));
        // Row 0, row 1 and the last row are checked against the name of the voice at the same
        // index.
        for (int row : {0, 1, window->ListboxVoices->count() - 1}) {
            QCOMPARE(window->ListboxVoices->item(row)->text(),
                     NSSpeechSynthesizerMBS::attributesForVoice(NSSpeechSynthesizerMBS::availableVoice(row)).Name());
        }
        // Filling the list selects no row.
        QVERIFY(window->ListboxVoices->selectedItems().isEmpty());
    }

    void voiceListIsSortedByNameAndTypingANameSelectsIt()
    {
        QStringList rest; // after the locale's voice
        // Row 0 is left out: only the rows after it must be in name order.
        for (int row = 1; row < window->ListboxVoices->count(); ++row)
            rest << window->ListboxVoices->item(row)->text();
        QStringList sorted = rest;
        // Collation follows the system locale and ignores case.
        QCollator collator{QLocale(QLocale::system().name())};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // The collator serves as the comparison; if the list was already in order, sorting a copy
        // changes nothing.
        std::stable_sort(sorted.begin(), sorted.end(), collator);
        QCOMPARE(rest, sorted);
        // Every name is also stored without surrounding whitespace.
        for (const QString &name : rest)
            QCOMPARE(name, name.trimmed());

        window->ListboxVoices->setFocus();
        // Typing into the focused list jumps to the first row whose text starts with the typed
        // letters, here a German voice.
        QTest::keyClicks(window->ListboxVoices, QStringLiteral("germ"));
        QVERIFY(window->ListboxVoices->currentItem()->text().startsWith(QStringLiteral("German")));
        // chooseVoice gives the identifier behind the row the search landed on.
        QCOMPARE(window->reading().chooseVoice(),
                 NSSpeechSynthesizerMBS::availableVoice(window->ListboxVoices->currentRow()));
    }

    void readFromStartHighlightsEachWordThenUnlocks()
    {
        // Three words, so the renderer must report exactly three starts.
        const QString text = QStringLiteral("Alpha beta gamma.");
        window->EditFieldMemo->setPlainText(text);
        const auto starts = startsFor(text);
        QCOMPARE(starts.size(), 3);

        window->ReadFromStart(); // no voice row selected: the default voice speaks
        // Str holds the identifier the reading speaks with.
        QCOMPARE(window->reading().Str(), NSSpeechSynthesizerMBS::defaultVoice());
        // The memo is locked while reading and stays locked between words.
        QVERIFY(window->EditFieldMemo->isReadOnly());
        const QStringList words = {QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};
        for (int i = 0; i < 3; ++i) {
            hearWord(starts, i);
            QCOMPARE(selected(), words[i]);
            QVERIFY(window->EditFieldMemo->isReadOnly());
        }
        // After the end the lock is lifted, the highlight is gone and the caret sits at the start
        // of the last word.
        hearAll();
        QVERIFY(!window->EditFieldMemo->isReadOnly());
        QVERIFY(selected().isEmpty());
        QCOMPARE(caret(), int(text.indexOf(u"gamma")));
    }

    void readFromCursorSpeaksFromTheSelectionStartToTheEnd()
    {
        const QString text = QStringLiteral("one two three four five");
        window->EditFieldMemo->setPlainText(text);
        QTextCursor cursor = window->EditFieldMemo->textCursor();
        cursor.setPosition(4);
        cursor.setPosition(13, QTextCursor::KeepAnchor); // "two three"
        window->EditFieldMemo->setTextCursor(cursor);
        window->ListboxVoices->setCurrentRow(0);

        // Timings for the text from the selection start on: "two three four five", four words.
        const auto starts = startsFor(text.mid(4));
        window->ReadFromCursor();
        // Reading starts at the selection's start, offset 4, and the selection collapses there.
        QCOMPARE(window->reading().Pos(), 4);
        QVERIFY(selected().isEmpty());
        QCOMPARE(caret(), 4);
        QCOMPARE(starts.size(), 4);
        hearWord(starts, 0);
        QCOMPARE(selected(), QStringLiteral("two"));
        // Word 3 is "five", past the selection's end at 13: this command reads on to the end of
        // the text.
        hearWord(starts, 3);
        QCOMPARE(selected(), QStringLiteral("five"));
    }

    void highlightModeIsReadAnewAtEveryWord()
    {
        const QString text = QStringLiteral("red orange yellow green blue violet");
        window->EditFieldMemo->setPlainText(text);
        const auto starts = startsFor(text);
        window->ReadFromStart();
        hearWord(starts, 1);
        QCOMPARE(selected(), QStringLiteral("orange"));

        // Choosing no highlighting from the menu also moves the mode list to its row 2.
        window->MenuNoHighlight->trigger();
        QCOMPARE(window->ListboxHighlightText->currentRow(), 2);
        // The next word heard leaves no selection, and the caret stays at the start of "orange",
        // the last word highlighted.
        hearWord(starts, 2);
        QVERIFY(selected().isEmpty());
        QCOMPARE(caret(), int(text.indexOf(u"orange"))); // collapsed, not moved on
        hearWord(starts, 3);
        QCOMPARE(caret(), int(text.indexOf(u"orange")));

        // Back to word highlighting: the list returns to row 0 and the next word heard is selected
        // again.
        window->MenuHighlightText->trigger();
        QCOMPARE(window->ListboxHighlightText->currentRow(), 0);
        hearWord(starts, 4);
        QCOMPARE(selected(), QStringLiteral("blue"));

        window->ListboxHighlightText->clearSelection(); // no mode at all acts as no highlighting
        hearWord(starts, 5);
        QVERIFY(selected().isEmpty());
    }

    void theCaretEndsOnTheLastWordSpokenInEveryMode_data()
    {
        QTest::addColumn<QString>("mode"); // the Highlight menu item
        QTest::addColumn<bool>("stop");    // stopped after the second word, else heard to the end
        // Four modes, each stopped and heard to the end: eight rows.
        for (const char *mode : {"MenuHighlightText", "MenuHighlightScroll", "MenuNoHighlight", "MenuHighlightSentence"}) {
            QTest::addRow("%s stopped", mode) << QString::fromLatin1(mode) << true;
            QTest::addRow("%s to the end", mode) << QString::fromLatin1(mode) << false;
        }
    }
    void theCaretEndsOnTheLastWordSpokenInEveryMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, stop);
        const QString text = QStringLiteral("one two three");
        window->EditFieldMemo->setPlainText(text);
        // Menu items are found by object name, so each row's mode string must match an action's
        // object name.
        window->findChild<QAction *>(mode)->trigger();
        const auto starts = startsFor(text);
        window->ReadFromStart();
        hearWord(starts, 1);
        if (stop)
            window->StopReading();
        else
            hearAll();
        // The caret lands on the start of the last word heard: "two" at 4 when stopped, "three" at
        // 8 at the end.
        QCOMPARE(caret(), int(text.indexOf(stop ? u"two" : u"three")));
        QVERIFY(selected().isEmpty());
        // No sentence tint is left behind either.
        QVERIFY(window->EditFieldMemo->extraSelections().isEmpty());
        QVERIFY(!window->EditFieldMemo->isReadOnly());
    }

    // Every word of the text, each once and in order, whole, whatever the engine groups or splits.
    void everyWordIsHighlightedInOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        // Rows mix plain words, a number, a decimal, a date, a joined emoji, a very long word and
        // a line break; each expects the text's words exactly as written.
        QTest::newRow("grouped words") << QStringLiteral("It is at once the end of it.")
                                       << QStringList{"It", "is", "at", "once", "the", "end", "of", "it"};
        QTest::newRow("number then word") << QStringLiteral("42 and more") << QStringList{"42", "and", "more"};
        QTest::newRow("decimal and comma") << QStringLiteral("Pi is 3.14159, nearly.")
                                           << QStringList{"Pi", "is", "3.14159", "nearly"};
        QTest::newRow("date") << QStringLiteral("On 2024-05-01 we met.") << QStringList{"On", "2024-05-01", "we", "met"};
        QTest::newRow("joined emoji") << QStringLiteral("A family 👨‍👩‍👧 came.")
                                      << QStringList{"A", "family", "👨‍👩‍👧", "came"};
        QTest::newRow("45 letters") << QStringLiteral("The pneumonoultramicroscopicsilicovolcanoconiosis word")
                                    << QStringList{"The", "pneumonoultramicroscopicsilicovolcanoconiosis", "word"};
        QTest::newRow("word before a line break") << QStringLiteral("first line\nsecond")
                                                  << QStringList{"first", "line", "second"};
    }
    void everyWordIsHighlightedInOrder()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        window->EditFieldMemo->setPlainText(text);
        const auto starts = startsFor(text);
        // The rendering must report one start per expected word, so the loop below hears each in
        // turn.
        QCOMPARE(starts.size(), words.size());
        window->ReadFromStart();
        QStringList seen;
        for (int i = 0; i < starts.size(); ++i) {
            // Selections are collected in the order heard, so a word highlighted twice, split or
            // skipped changes the list.
            hearWord(starts, i);
            seen << selected();
        }
        QCOMPARE(seen, words);
    }

    void readFromCursorInsideAWordStartsAtTheWordsStart()
    {
        const QString text = QStringLiteral("read the highlight aloud");
        window->EditFieldMemo->setPlainText(text);
        // Timings start at "highlight", where reading is expected to begin.
        const auto starts = startsFor(text.mid(text.indexOf(u"highlight")));
        // The caret goes to 13, inside "highlight", which starts at 9.
        setCaret(int(text.indexOf(u"light")));
        window->ReadFromCursor();
        // Reading moves back to the word's start, 9, not the caret's 13.
        QCOMPARE(window->reading().Pos(), text.indexOf(u"highlight"));
        hearWord(starts, 0);
        QCOMPARE(selected(), QStringLiteral("highlight"));
    }

    void pauseKeepsThePlaceAndResumeGoesOnFromIt()
    {
        const QString text = QStringLiteral("alpha bravo charlie delta echo");
        window->EditFieldMemo->setPlainText(text);
        const auto starts = startsFor(text);
        window->ReadFromStart();
        // Word 2, "charlie", is being heard when the pause comes.
        hearWord(starts, 2);
        QCOMPARE(selected(), QStringLiteral("charlie"));

        QTest::keyClick(window->EditFieldMemo, Qt::Key_Space); // Space pauses while reading
        QVERIFY(window->reading().isPaused());
        // Pausing ends the speech but keeps the reading, its place and the memo's lock.
        QVERIFY(!window->reading().sNS()->isSpeaking());
        QCOMPARE(window->MenuPause->text(), QStringLiteral("Resume Readin&g"));
        QCOMPARE(caret(), int(text.indexOf(u"charlie")));
        QVERIFY(window->EditFieldMemo->isReadOnly());
        QCOMPARE(window->EditFieldMemo->toPlainText(), text); // the Space went into no text

        // Resuming speaks anew from the paused word, so timings are taken for the text from
        // "charlie"; its word 1 is "delta".
        const auto rest = startsFor(text.mid(text.indexOf(u"charlie")));
        window->MenuPause->trigger();
        QVERIFY(!window->reading().isPaused());
        QCOMPARE(window->MenuPause->text(), QStringLiteral("&Pause Reading"));
        QCOMPARE(window->reading().Pos(), text.indexOf(u"charlie"));
        hearWord(rest, 1);
        QCOMPARE(selected(), QStringLiteral("delta"));
    }

    void sentenceAndParagraphMoves_data()
    {
        QTest::addColumn<QString>("command"); // the Reading menu item
        QTest::addColumn<QString>("from");    // the word being heard
        QTest::addColumn<QString>("to");      // the word reading goes on from; empty: no move
        // The text has two paragraphs, three sentences then two. From "Two" the next sentence
        // starts at "Three"; from "Five", the last sentence, there is nowhere to go.
        QTest::newRow("next sentence") << "MenuNextSentence" << "Two" << "Three";
        QTest::newRow("next sentence at the last") << "MenuNextSentence" << "Five" << "";
        // Previous from the first sentence restarts it, and from the middle of "Three tres trois."
        // it goes to the sentence before, not to the current sentence's start.
        QTest::newRow("previous sentence") << "MenuPreviousSentence" << "Three" << "Two";
        QTest::newRow("previous sentence at the first") << "MenuPreviousSentence" << "One" << "One";
        QTest::newRow("previous sentence from its middle") << "MenuPreviousSentence" << "tres" << "Two";
        // Next paragraph from the first goes to "Four"; from the last there is none. Previous
        // paragraph from the second goes to "One", as it does from within the first.
        QTest::newRow("next paragraph") << "MenuNextParagraph" << "Two" << "Four";
        QTest::newRow("next paragraph at the last") << "MenuNextParagraph" << "Four" << "";
        QTest::newRow("previous paragraph") << "MenuPreviousParagraph" << "Five" << "One";
        QTest::newRow("previous paragraph at the first") << "MenuPreviousParagraph" << "Two" << "One";
    }
    void sentenceAndParagraphMoves()
    {
        QFETCH(QString, command);
        QFETCH(QString, from);
        QFETCH(QString, to);
        const QString text = QStringLiteral("One un. Two deux. Three tres trois.\n\nFour quatre. Five cinq.");
        window->EditFieldMemo->setPlainText(text);
        // Each "from" word occurs once in the text, so indexOf finds the word being heard.
        const qsizetype start = text.indexOf(from);
        // -1 marks the rows where no move is expected.
        const qsizetype target = to.isEmpty() ? -1 : text.indexOf(to);
        // With no target the whole text is rendered only so that there is defined; those rows
        // never hear it.
        const auto there = startsFor(text.mid(qMax<qsizetype>(0, target)));
        const auto here = startsFor(text.mid(start));
        setCaret(int(start));
        window->ReadFromCursor();
        hearWord(here, 0);
        QCOMPARE(selected(), from);
        // Kept to tell whether the command made a new synthesizer.
        MyNSSpeechSynthesizerMBS *before = window->reading().sNS();

        window->findChild<QAction *>(command)->trigger();
        // Where no move is possible the same synthesizer keeps speaking and the reading place
        // stays at the heard word.
        if (to.isEmpty()) {
            QCOMPARE(window->reading().sNS(), before); // reading goes on as it was
            QCOMPARE(window->reading().Pos(), start);
            return;
        }
        // A move restarts speech at the target's offset, and the new speech's first word must be
        // the target.
        QCOMPARE(window->reading().Pos(), target);
        QVERIFY(window->reading().sNS()->isSpeaking());
        hearWord(there, 0);
        QCOMPARE(selected(), to);
    }

    void readSelectionStopsAtTheSelectionsEnd()
    {
        const QString text = QStringLiteral("keep these three words out");
        window->EditFieldMemo->setPlainText(text);
        QTextCursor cursor = window->EditFieldMemo->textCursor();
        cursor.setPosition(int(text.indexOf(u"these")));
        // The selection covers "these three words" and ends before the space ahead of "out".
        cursor.setPosition(int(text.indexOf(u" out")), QTextCursor::KeepAnchor);
        window->EditFieldMemo->setTextCursor(cursor);
        const auto starts = startsFor(QStringLiteral("these three words"));
        window->MenuReadSelection->trigger();
        // Three words, neither "keep" nor "out" among them.
        QCOMPARE(starts.size(), 3);
        hearWord(starts, 2);
        QCOMPARE(selected(), QStringLiteral("words"));
        // Heard to the end, reading stops with the selection: the caret rests on "words" rather
        // than running on to "out".
        hearAll();
        QCOMPARE(caret(), int(text.indexOf(u"words")));
    }

    void aClickOnAWordWhileReadingGoesOnFromThatWord()
    {
        const QString text = QStringLiteral("first second third fourth fifth sixth");
        window->EditFieldMemo->setPlainText(text);
        const auto starts = startsFor(text);
        const auto rest = startsFor(text.mid(text.indexOf(u"fifth")));
        window->ReadFromStart();
        hearWord(starts, 0);
        QTextCursor at(window->EditFieldMemo->document());
        // Two characters into "fifth", so the click lands inside the word, not at its start.
        at.setPosition(int(text.indexOf(u"fifth")) + 2);
        // cursorRect is in viewport coordinates, which is where the click is sent.
        const QPoint point = window->EditFieldMemo->cursorRect(at).center();
        QTest::mouseClick(window->EditFieldMemo->viewport(), Qt::LeftButton, {}, point);
        // The click arrives through events, so the comparison is retried until the reading place
        // becomes the start of "fifth".
        QTRY_COMPARE(window->reading().Pos(), text.indexOf(u"fifth"));
        hearWord(rest, 0);
        QCOMPARE(selected(), QStringLiteral("fifth"));
    }

    void aNewRateOrVoiceActsAtOnceFromTheCurrentWord()
    {
        const QString text = QStringLiteral("red orange yellow green blue violet");
        window->EditFieldMemo->setPlainText(text);
        const auto starts = startsFor(text);
        window->ReadFromStart();
        hearWord(starts, 2);
        // Forty steps faster while "yellow" is heard.
        window->SliderTalkSpeed->setValue(window->SliderTalkSpeed->value() + 40);
        // The new rate reaches the synthesizer at once, and the place stays on "yellow", the
        // current word.
        QCOMPARE(window->reading().sNS()->Rate(), double(window->SliderTalkSpeed->value()));
        QCOMPARE(window->reading().Pos(), text.indexOf(u"yellow"));
        // Choosing another voice also acts at once, from the same word, and speech goes on.
        window->ListboxVoices->setCurrentRow(3);
        QCOMPARE(window->reading().sNS()->voice(), NSSpeechSynthesizerMBS::availableVoice(3));
        QCOMPARE(window->reading().Pos(), text.indexOf(u"yellow"));
        QVERIFY(window->reading().sNS()->isSpeaking());
    }

    // Dragging the speed slider's thumb across many steps restarts the reading once, when it is
    // let go, at the rate it ends on; an arrow key and the menu's step each act at once.
    void aDragOfTheSpeedSliderRestartsTheReadingOnceAtItsEnd()
    {
        const QString text = QStringLiteral("red orange yellow green blue violet");
        window->EditFieldMemo->setPlainText(text);
        const auto starts = startsFor(text);
        window->ReadFromStart();
        hearWord(starts, 1);
        QSlider *slider = window->SliderTalkSpeed;
        const int rate = slider->value();
        const qsizetype started = clocks.size(); // one clock for each start of speech

        // The handle's centre comes from the slider's own style, with an option filled from the
        // slider's state, so the press hits the thumb wherever the style draws it.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = slider->value();
        option.singleStep = slider->singleStep();
        option.pageStep = slider->pageStep();
        const QPoint grip = slider->style()
                                ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
                                .center();
        // Twelve moves of 4 pixels each, 48 pixels in all, drag the thumb rightwards.
        QTest::mousePress(slider, Qt::LeftButton, {}, grip);
        for (int step = 1; step <= 12; ++step)
            QTest::mouseMove(slider, grip + QPoint(4 * step, 0));
        // The drag must have raised the value by at least 12; the message shows the value reached.
        QVERIFY2(slider->value() >= rate + 12, qPrintable(QString::number(slider->value())));
        // No new clock during the drag: moving the thumb starts no speech.
        QCOMPARE(clocks.size(), started);
        QVERIFY(window->reading().sNS()->isSpeaking()); // the reading goes on meanwhile
        QTest::mouseRelease(slider, Qt::LeftButton, {}, grip + QPoint(48, 0));
        // Letting go starts speech exactly once, at the final rate, from "orange", the word being
        // heard.
        QCOMPARE(clocks.size(), started + 1);
        QCOMPARE(window->reading().sNS()->Rate(), double(slider->value()));
        QCOMPARE(window->reading().Pos(), text.indexOf(u"orange"));

        slider->setFocus();
        // An arrow key is a single step and restarts at once, as does the menu's decrease below.
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(clocks.size(), started + 2);
        QCOMPARE(window->reading().sNS()->Rate(), double(slider->value()));
        window->MenuDecreaseSpeed->trigger();
        QCOMPARE(clocks.size(), started + 3);
        QCOMPARE(window->reading().sNS()->Rate(), double(slider->value()));
    }

    void sentenceAndWordTintsTheSentenceAndSelectsTheWord()
    {
        const QString text = QStringLiteral("First part here. Second part now.");
        window->EditFieldMemo->setPlainText(text);
        window->MenuHighlightSentence->trigger();
        // The menu item also selects its entry in the mode list, shown by that entry's text.
        QCOMPARE(window->ListboxHighlightText->currentItem()->text(), QStringLiteral("Highlight Sentence & Word"));
        const auto starts = startsFor(text);
        window->ReadFromStart();
        hearWord(starts, 4); // "part" of the second sentence
        QCOMPARE(selected(), QStringLiteral("part"));
        const auto tints = window->EditFieldMemo->extraSelections();
        // One extra selection tints the whole current sentence, while the real selection holds the
        // word.
        QCOMPARE(tints.size(), 1);
        QCOMPARE(tints[0].cursor.selectedText(), QStringLiteral("Second part now."));

        // In the pixels: the tint behind "now", lighter than the word's selection colour.
        QTextCursor at(window->EditFieldMemo->document());
        // One character into "now"; the pixel is sampled just inside its cursor rectangle in a
        // grab of the viewport.
        at.setPosition(int(text.indexOf(u"now")) + 1);
        const QRect r = window->EditFieldMemo->cursorRect(at);
        const QImage shot = window->EditFieldMemo->viewport()->grab().toImage();
        const QColor behind = shot.pixelColor(r.left() + 1, r.top() + 2);
        const QColor base = window->EditFieldMemo->palette().color(QPalette::Base);
        // The pixel must differ from the plain base colour; the message names the colour found.
        QVERIFY2(behind != base, qPrintable(behind.name()));
    }

    void theReadingPlaceIsFoundAgainAfterARestart()
    {
        // The directory and the file in it are removed when dir goes out of scope at the test's
        // end.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("story.txt"));
        const QString text = QStringLiteral("Once upon a time there was a reader.");
        // Truncates on each write, so a later shorter text replaces the whole file.
        const auto write = [&](const QString &content) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content.toUtf8());
        };
        write(text);
        const auto starts = startsFor(text);
        window->LoadDocument(path);
        window->ReadFromStart();
        // Word 3 is "time", at offset 12.
        hearWord(starts, 3);
        QCOMPARE(selected(), QStringLiteral("time"));
        // Stopping is the last step before the window is thrown away; the place must survive that.
        window->StopReading();

        // A new window set up as in init, then given the same file.
        const auto restart = [&] {
            window.reset();
            window = std::make_unique<WindowMain>();
            window->showNormal();
            window->CreateSynthesizer();
            window->FillVoiceList();
            window->ListboxHighlightText->setCurrentRow(0);
            window->LoadDocument(path);
        };
        restart();
        // After reopening, the caret is back at the start of "time".
        QCOMPARE(caret(), int(text.indexOf(u"time")));
        const auto rest = startsFor(text.mid(text.indexOf(u"time")));
        window->ReadFromCursor(); // goes on from there
        hearWord(rest, 0);
        QCOMPARE(selected(), QStringLiteral("time"));
        window->StopReading();

        write(QStringLiteral("Once upon")); // the file is shorter now
        restart();
        // The place kept from before, 12, lies past the end of the 9-character text, and the caret
        // is expected at 9, the end.
        QCOMPARE(caret(), 9);
    }

    void scrollModeMakesTheLineTheTopLine_data()
    {
        QTest::addColumn<int>("word"); // index of the word heard, from line 40 on
        QTest::addColumn<int>("topLine");
        // Line n reads "line n end": a word that ends its line brings the next line to the top.
        QTest::newRow("first word of a line") << 0 << 40;
        QTest::newRow("middle word of a line") << 1 << 40;
        QTest::newRow("last word of a line") << 2 << 40;
        QTest::newRow("first word of the next line") << 3 << 41;
    }
    void scrollModeMakesTheLineTheTopLine()
    {
        QFETCH(int, word);
        QFETCH(int, topLine);
        QString text;
        for (int n = 0; n < 200; ++n)
            text += QStringLiteral("line %1 end\n").arg(n);
        window->EditFieldMemo->setPlainText(text);
        window->MenuHighlightScroll->trigger();
        const int from = int(text.indexOf(QStringLiteral("line 40 ")));
        const auto starts = startsFor(text.mid(from));
        QTextCursor cursor = window->EditFieldMemo->textCursor();
        cursor.setPosition(from);
        window->EditFieldMemo->setTextCursor(cursor);
        window->ReadFromCursor();
        hearWord(starts, word);
        // The scroll bar's value is expected to equal the number of the line brought to the top.
        QCOMPARE(window->EditFieldMemo->verticalScrollBar()->value(), topLine);
    }

    void scrollModeBeyondTheEndShowsTheLastLine()
    {
        QString text;
        for (int n = 0; n < 200; ++n)
            text += QStringLiteral("line %1 end\n").arg(n);
        // A last line with no newline after it, at the very end of the text.
        text += QStringLiteral("last");
        window->EditFieldMemo->setPlainText(text);
        window->MenuHighlightScroll->trigger();
        QTextCursor cursor = window->EditFieldMemo->textCursor();
        cursor.setPosition(int(text.indexOf(u"last")));
        window->EditFieldMemo->setTextCursor(cursor);
        const auto starts = startsFor(QStringLiteral("last"));
        window->ReadFromCursor();
        hearWord(starts, 0);
        QScrollBar *bar = window->EditFieldMemo->verticalScrollBar();
        // A positive maximum shows the text is taller than the view; the last line cannot come to
        // the top, so the bar must sit at its maximum.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void stopLeavesTheCaretAtTheLastHighlightedWord()
    {
        const QString text = QStringLiteral("first second third fourth fifth sixth");
        window->EditFieldMemo->setPlainText(text);
        const auto starts = startsFor(text);
        window->ReadFromStart();
        hearWord(starts, 2);
        QCOMPARE(selected(), QStringLiteral("third"));
        // Kept to check the stopped speech's output afterwards.
        HandClock *speaking = clock();

        window->StopReading();
        // Stopping reaches the audio output.
        QVERIFY(speaking->stopped);
        QVERIFY(!window->EditFieldMemo->isReadOnly());
        QVERIFY(selected().isEmpty());
        QCOMPARE(caret(), int(text.indexOf(u"third")));
        speaking->heardUSecs = std::numeric_limits<qint64>::max() / 2; // nothing of it moves the caret
        // A short wait gives any late poll a chance to move the caret.
        QTest::qWait(20);
        QCOMPARE(caret(), int(text.indexOf(u"third")));

        const auto rest = startsFor(text.mid(text.indexOf(u"third")));
        window->ReadFromCursor(); // continues from that word
        // Reading restarts at "third", the caret's word.
        QCOMPARE(window->reading().Pos(), text.indexOf(u"third"));
        hearWord(rest, 0);
        QCOMPARE(selected(), QStringLiteral("third"));
    }

    void aNewStartReplacesTheSpeakingSynthesizer()
    {
        const QString text = QStringLiteral("north east south west");
        window->EditFieldMemo->setPlainText(text);
        const auto starts = startsFor(text);
        window->ReadFromStart();
        hearWord(starts, 1);
        QCOMPARE(selected(), QStringLiteral("east"));
        HandClock *first = clock();
        // A guarded pointer, which turns null once the old synthesizer is deleted.
        QPointer<MyNSSpeechSynthesizerMBS> old = window->reading().sNS();

        window->ReadFromStart();
        // Starting again while speaking makes a new synthesizer and stops the old output.
        QVERIFY(window->reading().sNS() != old);
        QVERIFY(first->stopped);
        QVERIFY(window->EditFieldMemo->isReadOnly());
        QCOMPARE(selected(), QStringLiteral("east")); // left alone until the new first word
        first->heardUSecs = std::numeric_limits<qint64>::max() / 2;
        QTest::qWait(20);
        QCOMPARE(selected(), QStringLiteral("east"));
        QVERIFY(old.isNull()); // released
        // The new reading's first word, "north", takes over the selection.
        hearWord(starts, 0);
        QCOMPARE(selected(), QStringLiteral("north"));
    }

    void theChosenVoiceAndRateGoToTheSynthesizer()
    {
        window->EditFieldMemo->setPlainText(QStringLiteral("voice"));
        // Voice row 5 and rate 333 are set before reading starts.
        window->ListboxVoices->setCurrentRow(5);
        window->SliderTalkSpeed->setValue(333);
        window->ReadFromStart();
        QCOMPARE(window->reading().Str(), NSSpeechSynthesizerMBS::availableVoice(5));
        // v() describes the voice in use; its identifier is what the synthesizer speaks with.
        QCOMPARE(window->reading().sNS()->voice(), window->reading().v().Identifier());
        QCOMPARE(window->reading().sNS()->Rate(), 333.0);
    }

    void speedMenuItemsStayWithinTheSlidersRange_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("increase");
        QTest::addColumn<int>("expected");
        // The speed moves one step at a time: 150 goes to 151 or 149, while 400 and 50, the ends
        // these rows expect, stay put.
        QTest::newRow("up from 150") << 150 << true << 151;
        QTest::newRow("down from 150") << 150 << false << 149;
        QTest::newRow("up at 400") << 400 << true << 400;
        QTest::newRow("down at 50") << 50 << false << 50;
    }
    void speedMenuItemsStayWithinTheSlidersRange()
    {
        QFETCH(int, start);
        QFETCH(bool, increase);
        QFETCH(int, expected);
        window->SliderTalkSpeed->setValue(start);
        (increase ? window->MenuIncreaseSpeed : window->MenuDecreaseSpeed)->trigger();
        QCOMPARE(window->SliderTalkSpeed->value(), expected);
        // The speed label follows the slider's value.
        QCOMPARE(window->StaticTextSpeekingSpeedNumber->text(), QString::number(expected));
    }

    void emptyTextFinishesAndUnlocks()
    {
        // An empty memo still starts a reading that must end and unlock.
        window->EditFieldMemo->clear();
        window->ReadFromStart();
        hearAll();
        QVERIFY(!window->EditFieldMemo->isReadOnly());
    }
};

// QTEST_MAIN makes the application and runs every private slot as a test; the .moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestReadingAloud)
#include "test_reading_aloud.moc"
