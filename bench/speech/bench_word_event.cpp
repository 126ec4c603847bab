// The user-interface thread's cost of one word event in "Highlight Text & Scroll" on a 10 MB
// document (the handler and the repaint it causes), beside the same on a 1 KB document.

#include "BenchReport.h"
#include "SpeechBenchSupport.h"
#include "speech/MyNSSpeechSynthesizerMBS.h"
#include "speech/ReadingSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdio>

namespace {

// The window's synthesizer with its word event open to the benchmark.
class OpenSynthesizer : public MyNSSpeechSynthesizerMBS
{
public:
    using MyNSSpeechSynthesizerMBS::MyNSSpeechSynthesizerMBS;
    using MyNSSpeechSynthesizerMBS::willSpeakWord;
};

// Median milliseconds per word event over `count` consecutive words from the middle of the text.
double measure(qsizetype bytes, int count)
{
    const QString text = speechbench::document(bytes);
    WindowMain window;
    speechbench::prepare(window, text, 1);
    OpenSynthesizer synthesizer(&window.reading());
    window.reading().setPos(0);

    static const QRegularExpression word(QStringLiteral("\\w+"));
    auto it = word.globalMatch(text, text.size() / 2 > 600 ? text.size() / 2 : 0);
    std::vector<double> samples;
    QElapsedTimer clock;
    for (int i = 0; i < count + 5 && it.hasNext(); ++i) {
        const QRegularExpressionMatch m = it.next();
        clock.start();
        synthesizer.willSpeakWord(m.capturedStart(), m.capturedLength(), text);
        QCoreApplication::processEvents(); // the repaint belongs to the event's cost
        if (i >= 5) // the first words lay out the view
            samples.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("(%lld bytes: %zu word events)\n", static_cast<long long>(bytes), samples.size());
    return bench::median(samples);
}

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    bench::NoWaitPlatform noOne;
    const double small = measure(1024, bench::sized(120, 20));
    const double large = measure(bench::sized(10 * 1024 * 1024, 100 * 1024), bench::sized(300, 20));
    bench::report({"speech_word_event_scroll_10MB", large, "ms", "same on 1KB", small, "< 2 ms", large < 2});
    return noOne.questionsAsked == 0 ? 0 : 1;
}
