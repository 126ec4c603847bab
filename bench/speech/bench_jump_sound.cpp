// From a command that moves the reading to the first sound of the new place, through a private
// PulseAudio server with a null sink recorded from its monitor: Next Sentence and a click on a
// word while reading, beside starting to read (Read From Start with nothing being read). The new
// place's sound is found in the recording by the engine's own rendering of its first sentence.

#include "BenchReport.h"
#include "PrivateSoundServer.h"
#include "SoundAlignment.h"
#include "SpeechBenchSupport.h"
#include "speech/PcmRenderer.h"
#include "speech/ReadingSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace parlavox;
using namespace speechbench;

namespace {

// A command given at `atMs` that made the reading go on from `place`.
struct Jump {
    double atMs;
    qsizetype place;
};

// Milliseconds from each command to the first sound of its place in `recording`; negative when
// that sound was not found within a second.
std::vector<double> firstSounds(const std::vector<Jump> &jumps, const Recording &recording, const QString &text,
                                const QString &voice, int rate)
{
    std::vector<double> ms;
    for (const Jump &jump : jumps) {
        // The place's first sentence, spoken as the reading speaks it.
        const qsizetype end = text.indexOf(u'.', jump.place);
        const std::vector<int16_t> place =
            render(text.mid(jump.place, end < 0 ? -1 : end + 1 - jump.place), voice, rate);
        const qint64 start = firstSound(place);
        if (start < 0) {
            ms.push_back(-1);
            continue;
        }
        // Its first 200 ms of sound, searched for in the second after the command.
        const qint64 from = recording.sampleAt(jump.atMs), reach = kRecordRate / 2;
        const qint64 at = start + 80 * SoundAlignment::kStep;
        const auto offset = SoundAlignment(place, recording.samples()).offsetAt(at, from + reach - start, reach);
        ms.push_back(offset ? recording.zeroMs() + double(start + *offset) * 1000.0 / kRecordRate - jump.atMs : -1);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    PrivateSoundServer server;
    const bool haveServer = server.start(); // before the application connects to a sound server
    QApplication app(argc, argv);
    bench::NoWaitPlatform noOne;
    if (!haveServer) {
        std::printf("speech_jump_first_sound: no PulseAudio here (scripts/install-deps installs it)\n");
        return 0;
    }

    const QString text = speechbench::document(4000);
    WindowMain window;
    speechbench::prepare(window, text, 0);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    const QString voice = window.reading().chooseVoice();
    const int rate = window.SliderTalkSpeed->value();
    render(text.left(200), voice, rate); // espeak-ng's first rendering after a voice is loaded differs

    QElapsedTimer clock;
    clock.start();
    std::vector<Jump> starts, nexts, clicks;
    const std::unique_ptr<Recording> recording = server.record(clock);
    recording->waitUntilFlowing();
    const int rounds = bench::sized(5, 1);
    QWidget *viewport = window.EditFieldMemo->viewport();
    for (int i = 0; i < rounds; ++i) {
        starts.push_back({clock.nsecsElapsed() / 1e6, 0});
        window.ReadFromStart();
        QTest::qWait(1500);

        nexts.push_back({clock.nsecsElapsed() / 1e6, 0});
        window.NextSentence();
        nexts.back().place = window.reading().Pos();
        QTest::qWait(1500);

        // A word some sentences on, clicked as a person clicks it.
        QTextCursor word(window.EditFieldMemo->document());
        word.setPosition(int(text.indexOf(u"bridge", 300 + 120 * i)));
        const QPoint point = window.EditFieldMemo->cursorRect(word).center() + QPoint(4, 0);
        clicks.push_back({clock.nsecsElapsed() / 1e6, 0});
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        QCoreApplication::processEvents(); // the reading moves after the click's own handling
        clicks.back().place = window.reading().Pos();
        QTest::qWait(1500);
        window.StopReading();
        QTest::qWait(300);
    }
    recording->finish();

    const std::vector<double> start = firstSounds(starts, *recording, text, voice, rate);
    const std::vector<double> next = firstSounds(nexts, *recording, text, voice, rate);
    const std::vector<double> click = firstSounds(clicks, *recording, text, voice, rate);
    auto valid = [](const std::vector<double> &ms) { return std::none_of(ms.begin(), ms.end(), [](double v) { return v < 0; }); };
    std::printf("(%d rounds; places after Next Sentence: %lld, after the click: %lld)\n", rounds,
                static_cast<long long>(nexts.front().place), static_cast<long long>(clicks.front().place));
    const double startMs = bench::median(start);
    const std::string peer = "Read From Start, nothing being read";
    bench::report({"speech_next_sentence_first_sound", bench::median(next), "ms", peer, startMs, "< 100 ms",
                   valid(next) && bench::median(next) < 100});
    bench::report({"speech_click_word_first_sound", bench::median(click), "ms", peer, startMs, "< 100 ms",
                   valid(click) && bench::median(click) < 100});
    window.StopReading();
    return noOne.questionsAsked == 0 ? 0 : 1;
}
