// The synthesizer as the window uses it: real espeak-ng, and a clock instead of a loudspeaker.
#include "speech/EspeakEngine.h"
#include "speech/NSSpeechSynthesizerMBS.h"
#include "speech/PcmRenderer.h"
#include "speech/SpeechAudioOutput.h"
#include "speech/SpeechStream.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>

#include <functional>

using namespace parlavox;

namespace {

// Records the text of each reported word and every finish flag, and can run a hook inside the word
// callback to test calls made from there.
class Recorder : public NSSpeechSynthesizerMBS {
public:
    QStringList words;
    QList<bool> finishes;
    std::function<void()> onWord;

protected:
    void willSpeakWord(qint64 position, qint64 length, const QString &text) override
    {
        // position and length index into the text passed in, so mid() gives the spoken word.
        words << text.mid(position, length);
        if (onWord)
            onWord();
    }
    void didFinishSpeaking(bool finished) override { finishes << finished; }
};

// Runs the event loop until `done` holds; a generous guard keeps a broken build from hanging.
bool runUntil(const std::function<bool()> &done)
{
    // A 60-second guard; events are pumped in 5 ms slices so queued word and finish notifications
    // get delivered.
    QDeadlineTimer guard(60'000);
    while (!done() && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// A clock the test moves by hand.
class HandClock : public SpeechAudioOutput {
public:
    std::shared_ptr<SpeechStream> stream;
    qint64 heardUSecs = 0;

    void start(std::shared_ptr<SpeechStream> s) override { stream = std::move(s); }
    void stop() override {}
    // Each query discards every written but unread sample, so rendering never waits on playback,
    // while the time reported stays whatever the test set.
    qint64 processedUSecs() override
    {
        if (stream)
            stream->skip(stream->writtenSamples() - stream->readSamples());
        return heardUSecs;
    }
    int pollIntervalMs() const override { return 1; }
};

class SpeechSynthesizer : public testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts with this output and gets the default factory back afterwards.
        setSpeechAudioOutputFactory([] { return std::make_unique<FastClockOutput>(2000); });
    }
    void TearDown() override { setSpeechAudioOutputFactory({}); }
};

const QString kLong = QStringLiteral("one two three four five six seven eight nine ten eleven twelve "
                                     "thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty");

} // namespace

TEST_F(SpeechSynthesizer, SpeaksEveryWordInOrderThenFinishesOnce)
{
    Recorder s;
    ASSERT_TRUE(s.startSpeakingString(QStringLiteral("Bright morning light. Café 😀 again")));
    ASSERT_TRUE(runUntil([&] { return !s.finishes.isEmpty(); }));
    // Repeated entries are dropped, so the check is on the order and content of the words.
    s.words.removeDuplicates();
    EXPECT_EQ(s.words.join(u'|'), QStringLiteral("Bright|morning|light|Café|😀|again"));
    // One more pass of events, so a second finish notification would show up.
    QCoreApplication::processEvents();
    EXPECT_EQ(s.finishes, QList<bool>{true});
    EXPECT_FALSE(s.isSpeaking());
}

TEST_F(SpeechSynthesizer, StopThenStartAgainTwice)
{
    Recorder s;
    for (int round = 0; round < 2; ++round) {
        s.words.clear();
        s.finishes.clear();
        // The listener hears one second of the long text, then the stop comes.
        setSpeechAudioOutputFactory([] {
            auto clock = std::make_unique<HandClock>();
            // The clock claims one second heard, so only words starting within that second may be
            // reported.
            clock->heardUSecs = 1'000'000;
            return std::unique_ptr<SpeechAudioOutput>(std::move(clock));
        });
        ASSERT_TRUE(s.startSpeakingString(kLong));
        ASSERT_TRUE(runUntil([&] { return s.words.size() >= 2; }));
        s.stopSpeaking();
        // stopSpeaking delivers finish(false) before it returns.
        EXPECT_EQ(s.finishes, QList<bool>{false}) << "the end event comes with the stop, reporting false";
        const qsizetype heard = s.words.size();
        // kLong has 20 words; fewer means the speech stopped before the end.
        EXPECT_LT(heard, 20);

        setSpeechAudioOutputFactory([] { return std::make_unique<FastClockOutput>(2000); });
        ASSERT_TRUE(s.startSpeakingString(QStringLiteral("alpha beta")));
        ASSERT_TRUE(runUntil([&] { return s.finishes.size() == 2; }));
        EXPECT_EQ(s.finishes, (QList<bool>{false, true}));
        // mid(heard) skips the words of the stopped round.
        EXPECT_EQ(s.words.mid(heard).join(u'|'), QStringLiteral("alpha|beta")) << "nothing of the stopped speech";
    }
}

TEST_F(SpeechSynthesizer, AReplacedSynthesizerFallsSilent)
{
    setSpeechAudioOutputFactory([] {
        auto clock = std::make_unique<HandClock>();
        clock->heardUSecs = 1'000'000; // a second of the long text, then the replacement comes
        return std::unique_ptr<SpeechAudioOutput>(std::move(clock));
    });
    Recorder old;
    ASSERT_TRUE(old.startSpeakingString(kLong));
    ASSERT_TRUE(runUntil([&] { return old.words.size() >= 2; }));
    old.stopSpeaking();
    const QStringList oldWords = old.words;

    setSpeechAudioOutputFactory([] { return std::make_unique<FastClockOutput>(2000); });
    Recorder replacement;
    ASSERT_TRUE(replacement.startSpeakingString(QStringLiteral("fresh start")));
    ASSERT_TRUE(runUntil([&] { return !replacement.finishes.isEmpty(); }));
    // The stopped synthesizer reported nothing more while its replacement spoke.
    EXPECT_EQ(old.finishes, QList<bool>{false});
    EXPECT_EQ(old.words, oldWords);
    EXPECT_EQ(replacement.words.join(u'|'), QStringLiteral("fresh|start"));
}

TEST_F(SpeechSynthesizer, AHandlerThatStopsSpeechEndsItThere)
{
    Recorder s;
    // Stops from inside the second word's callback; no later word may arrive.
    s.onWord = [&] {
        if (s.words.size() == 2)
            s.stopSpeaking();
    };
    ASSERT_TRUE(s.startSpeakingString(kLong));
    ASSERT_TRUE(runUntil([&] { return !s.finishes.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(s.words.size(), 2);
    EXPECT_EQ(s.finishes, QList<bool>{false});
}

TEST_F(SpeechSynthesizer, WordsWaitUntilTheListenerHearsThem)
{
    // Where each word starts in the audio, from the same rendering into memory.
    std::vector<int64_t> starts;
    // Renders kLong straight into memory to learn the sample at which each word starts.
    SynthesisJob job;
    job.text = kLong;
    job.word = [&](const SpokenWord &w) { starts.push_back(w.sample); };
    ASSERT_TRUE(EspeakEngine::instance().render(job).isEmpty());
    ASSERT_GT(starts.size(), 10u);
    const int rate = EspeakEngine::instance().sampleRate();

    // heardUSecs starts at 0, so until the test moves it no word has been heard.
    auto *clock = new HandClock;
    setSpeechAudioOutputFactory([clock] { return std::unique_ptr<SpeechAudioOutput>(clock); });
    Recorder s;
    ASSERT_TRUE(s.startSpeakingString(kLong));
    // Everything is rendered long before the listener has heard more than the first word.
    ASSERT_TRUE(runUntil([&] { return clock->stream && clock->stream->finished(); }));
    QCoreApplication::processEvents();
    const auto heardBy = [&](qint64 usecs) {
        // Counts words whose start, converted to microseconds, lies before the given time.
        return std::count_if(starts.begin(), starts.end(), [&](int64_t at) { return at * 1'000'000 / rate < usecs; });
    };
    EXPECT_EQ(s.words.size(), 0);

    // Halfway into the sixth word: espeak-ng's timing varies by a millisecond between renderings.
    clock->heardUSecs = (starts[5] + starts[6]) / 2 * 1'000'000 / rate;
    ASSERT_TRUE(runUntil([&] { return s.words.size() >= heardBy(clock->heardUSecs); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(s.words.size(), heardBy(clock->heardUSecs));
    EXPECT_TRUE(s.finishes.isEmpty());

    // A thousand seconds, far past the end, so every word and the finish arrive.
    clock->heardUSecs = 1'000'000'000;
    ASSERT_TRUE(runUntil([&] { return !s.finishes.isEmpty(); }));
    EXPECT_EQ(s.words.size(), qsizetype(starts.size()));
}

TEST_F(SpeechSynthesizer, ABeginningIsSpokenOnOnceTheWholeTextArrives)
{
    const QString whole = QStringLiteral("first second third fourth fifth");
    Recorder s;
    ASSERT_TRUE(s.startSpeakingString(whole.left(13), SpokenTextFeed::Part::Beginning)); // "first second "
    QCoreApplication::processEvents(); // a beginning this short waits for the rest
    s.completeSpokenString(whole);
    ASSERT_TRUE(runUntil([&] { return !s.finishes.isEmpty(); }));
    EXPECT_EQ(s.words.join(u'|'), QStringLiteral("first|second|third|fourth|fifth"));
    EXPECT_EQ(s.finishes, QList<bool>{true});
}

TEST_F(SpeechSynthesizer, AStopWhileTheRestIsAwaitedFreesTheEngine)
{
    Recorder s;
    // A beginning with no rest yet; stopping here must still end with finish(false) and leave the
    // engine free for the next start.
    ASSERT_TRUE(s.startSpeakingString(QStringLiteral("waiting for the rest "), SpokenTextFeed::Part::Beginning));
    QCoreApplication::processEvents();
    s.stopSpeaking();
    EXPECT_EQ(s.finishes, QList<bool>{false});
    ASSERT_TRUE(s.startSpeakingString(QStringLiteral("free again")));
    ASSERT_TRUE(runUntil([&] { return s.finishes.size() == 2; }));
    EXPECT_EQ(s.finishes.last(), true);
}

TEST_F(SpeechSynthesizer, RenderingWhileAReadingRunsAnswersAMessageInsteadOfWaiting)
{
    // A reading holds the engine until it has been heard, and here nobody listens: rendering
    // must not wait for it (on the user-interface thread it would wait forever).
    setSpeechAudioOutputFactory([] { return std::make_unique<FastClockOutput>(1); });
    Recorder s;
    ASSERT_TRUE(s.startSpeakingString(kLong));
    qsizetype samples = 0;
    PcmRenderCallbacks callbacks;
    callbacks.audio = [&](std::span<const int16_t> chunk) {
        samples += qsizetype(chunk.size());
        return true;
    };
    const QString refused = renderSpeechToPcm({QStringLiteral("hello"), {}, 0}, callbacks).message();
    EXPECT_FALSE(refused.isEmpty());
    EXPECT_EQ(samples, 0);

    s.stopSpeaking();
    // Once the reading is stopped the engine is free, and rendering produces audio.
    EXPECT_TRUE(renderSpeechToPcm({QStringLiteral("hello"), {}, 0}, callbacks).ok());
    EXPECT_GT(samples, 0);
}

TEST_F(SpeechSynthesizer, AnUnknownVoiceDoesNotStart)
{
    Recorder s;
    // An unknown voice makes the start fail at once, with no finish notification.
    s.voice(QStringLiteral("no/such-voice"));
    EXPECT_FALSE(s.startSpeakingString(QStringLiteral("hello")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.finishes.isEmpty());
    EXPECT_FALSE(s.isSpeaking());
}

TEST(SpeechVoices, IndexesOutsideTheListAreAnErrorTheCallerSees)
{
    const qint64 count = NSSpeechSynthesizerMBS::availableVoicesCount();
    ASSERT_GT(count, 100);
    // Below, exactly at and past the end of the list.
    for (qint64 bad : {qint64(-1), count, count + 7})
        EXPECT_THROW(NSSpeechSynthesizerMBS::availableVoice(bad), OutOfBoundsException) << bad;
    const NSVoiceMBS last = NSSpeechSynthesizerMBS::attributesForVoice(NSSpeechSynthesizerMBS::availableVoice(count - 1));
    EXPECT_FALSE(last.Name().isEmpty());
    EXPECT_TRUE(NSSpeechSynthesizerMBS::attributesForVoice(QStringLiteral("no/such-voice")).isNull());
    // Index 0 is the default voice.
    EXPECT_EQ(NSSpeechSynthesizerMBS::availableVoice(0), NSSpeechSynthesizerMBS::defaultVoice());
}

int main(int argc, char **argv)
{
    // The event loop pumped by runUntil needs a QCoreApplication that exists before any test runs.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
