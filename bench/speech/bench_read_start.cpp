// The time from ReadFromStart to the first word event and to the first audio the output receives,
// for a 1 KB and a 10 MB document, beside `espeak-ng --stdout` reaching its first byte for the
// same text, voice and rate, measured alternately in the same run.

#include "BenchReport.h"
#include "SpeechBenchSupport.h"
#include "speech/NSSpeechSynthesizerMBS.h"
#include "speech/SpeechAudioOutput.h"
#include "speech/SpeechStream.h"
#include "documents/DocumentSession.h"
#include "speech/ReadingSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextDocumentLayout>
#include <QProcess>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QElapsedTimer g_clock;
double g_firstAudioMs = -1;

// Hears everything at once, and notes when the first audio arrived.
class TimingOutput : public parlavox::SpeechAudioOutput
{
public:
    void start(std::shared_ptr<parlavox::SpeechStream> stream) override { m_stream = std::move(stream); }
    void stop() override { m_stream.reset(); }
    qint64 processedUSecs() override
    {
        if (!m_stream)
            return m_heard;
        const qint64 got = m_stream->skip(m_stream->writtenSamples() - m_stream->readSamples());
        if (got > 0 && g_firstAudioMs < 0)
            g_firstAudioMs = g_clock.nsecsElapsed() / 1e6;
        m_heard += got * 1'000'000 / m_stream->sampleRate();
        return m_heard;
    }
    int pollIntervalMs() const override { return 0; }

private:
    std::shared_ptr<parlavox::SpeechStream> m_stream;
    qint64 m_heard = 0;
};

struct Start {
    double firstWordMs;
    double firstAudioMs;
};

Start measureOurs(WindowMain &window)
{
    window.reading().sNS()->stopSpeaking();
    window.CollapseSelectionAndUnlock();
    // Settle: layout and painting of a freshly shown document are not part of starting to read.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    double firstWord = -1;
    const auto connection = QObject::connect(window.EditFieldMemo, &QPlainTextEdit::selectionChanged, &window, [&] {
        if (firstWord < 0)
            firstWord = g_clock.nsecsElapsed() / 1e6;
    });
    g_firstAudioMs = -1;
    g_clock.start();
    window.ReadFromStart();
    while (firstWord < 0 && g_clock.elapsed() < 30'000)
        QCoreApplication::processEvents();
    QObject::disconnect(connection);
    window.reading().sNS()->stopSpeaking();
    return {firstWord, g_firstAudioMs};
}

double measurePeer(const QString &file, const QString &voice, int rate)
{
    QProcess espeak;
    QElapsedTimer clock;
    clock.start();
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("--stdout"), QStringLiteral("-v"), voice,
                                               QStringLiteral("-s"), QString::number(rate), QStringLiteral("-f"), file});
    double ms = -1;
    while (espeak.waitForReadyRead(30'000)) {
        if (espeak.bytesAvailable() > 0) {
            ms = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    espeak.kill();
    espeak.waitForFinished(5'000);
    return ms;
}

// One document, with its file for the peer. The program has one window, which acts on word
// events, so the documents take turns in it.
struct Case {
    Case(qsizetype bytes, QPlainTextEdit *view)
        : text(speechbench::document(bytes)), file(dir.filePath(QStringLiteral("text.txt")))
    {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(text.toUtf8());
        out.close();
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setDefaultFont(view->font());
        document.setPlainText(text);
    }
    QString text;
    QTemporaryDir dir;
    QString file;
    QTextDocument document;
    std::vector<double> words, audio, peer;
};

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    parlavox::setSpeechAudioOutputFactory([] { return std::make_unique<TimingOutput>(); });

    bench::NoWaitPlatform noOne;
    // Both sizes in turn, so that the load of a shared machine falls on both alike.
    WindowMain window;
    speechbench::prepare(window, QString(), 0);
    Case small(1024, window.EditFieldMemo), large(bench::sized(10 * 1024 * 1024, 100 * 1024), window.EditFieldMemo);
    const QString voice = parlavox::NSSpeechSynthesizerMBS::availableVoice(0);
    const int rate = window.SliderTalkSpeed->value();
    const int kRuns = bench::sized(15, 2);
    for (int i = -1; i < kRuns; ++i) { // the first round warms up fonts, layout and the engine
        for (Case *c : {&small, &large}) {
            window.EditFieldMemo->setDocument(&c->document);
            const Start s = measureOurs(window);
            const double p = measurePeer(c->file, voice, rate);
            if (i < 0)
                continue;
            if (s.firstWordMs < 0 || s.firstAudioMs < 0)
                std::printf("no word event within 30 s\n");
            c->words.push_back(s.firstWordMs);
            c->audio.push_back(s.firstAudioMs);
            c->peer.push_back(p);
        }
    }
    window.reading().sNS()->stopSpeaking();
    window.EditFieldMemo->setDocument(nullptr); // its own again: the cases' documents go first
    window.documents().setTextChange(false);
    std::printf("(%d runs of each)\n", kRuns);
    const double word[] = {bench::median(small.words), bench::median(large.words)};
    const double audio[] = {bench::median(small.audio), bench::median(large.audio)};
    const double peer[] = {bench::median(small.peer), bench::median(large.peer)};

    const char *sizes[] = {"1KB", "10MB"};
    for (int i = 0; i < 2; ++i) {
        const bool scaleOk = i == 0 || word[1] <= 2 * word[0];
        bench::report({std::string("speech_start_first_word_") + sizes[i], word[i], "ms",
                       std::string("espeak-ng --stdout first byte ") + sizes[i], peer[i],
                       i == 0 ? "< 50 ms" : "< 50 ms and <= 2x the 1KB figure", word[i] >= 0 && word[i] < 50 && scaleOk});
    }
    for (int i = 0; i < 2; ++i) {
        const bool scaleOk = i == 0 || audio[1] <= 2 * audio[0];
        bench::report({std::string("speech_start_first_audio_") + sizes[i], audio[i], "ms",
                       std::string("espeak-ng --stdout first byte ") + sizes[i], peer[i],
                       i == 0 ? "< 50 ms" : "< 50 ms and <= 2x the 1KB figure", audio[i] >= 0 && audio[i] < 50 && scaleOk});
    }
    return noOne.questionsAsked == 0 ? 0 : 1;
}
