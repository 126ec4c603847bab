// Saving speech to an .m4a file: a text of 50,000 words exported by Parlavox (synthesis and AAC
// encoding overlapping on two threads), beside `espeak-ng --stdout` piped into `ffmpeg` for the same
// text, voice, rate and bit rate, alternately in the same run. Also the longest wait between two
// progress updates as the user-interface thread receives them.
//
//   bench_sound_export [WORDS [ROUNDS]]   (defaults: 50000 words, 1 round; each round takes minutes)

#include "BenchReport.h"
#include "BenchText.h"
#include "SpeechPipeline.h"
#include "sound/SoundExportJob.h"
#include "speech/NSSpeechSynthesizerMBS.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace parlavox;

namespace {

// seconds stays at -1 when the export did not end as Saved; main treats that as failure.
struct OurRun {
    double seconds = -1;
    double longestGapMs = 0;
};

OurRun exportWithParlavox(const QString &text, const QString &voice, const QString &path)
{
    SoundExportJob job;
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0;
    OurRun run;
    // The loop is the context object, so the handler runs on the loop's thread, the user-interface
    // thread, and measures gaps as that thread receives them. Because last starts at 0, the first
    // gap runs from start() to the first update.
    QObject::connect(&job, &SoundExportJob::progressChanged, &loop, [&](int) {
        const qint64 now = clock.nsecsElapsed();
        run.longestGapMs = std::max(run.longestGapMs, (now - last) / 1e6);
        last = now;
    });
    // Connected before start(), so a finished signal sent early still reaches the loop and stops
    // it.
    QObject::connect(&job, &SoundExportJob::finished, &loop, &QEventLoop::quit);
    clock.start();
    job.start({text, voice, path});
    loop.exec();
    // The time covers everything from start() until finished quits the loop.
    run.seconds = clock.nsecsElapsed() / 1e9;
    const SoundExportResult result = job.result();
    if (result.outcome != SoundExportResult::Outcome::Saved) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(result.message));
        run.seconds = -1;
    }
    return run;
}

double exportWithPipeline(const QString &textFile, const QString &voice, const QString &path)
{
    // AAC at 64 kbit/s in ffmpeg's ipod muxer, the MP4 container used for .m4a files.
    return benchtext::timeSpeechPipeline(textFile, {QStringLiteral("-v"), voice},
                                         {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
                                          QStringLiteral("64k"), QStringLiteral("-f"), QStringLiteral("ipod"), path});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // std::atoi returns 0 for an argument that is not a number, which gives an empty text.
    const int words = argc > 1 ? std::atoi(argv[1]) : bench::sized(50000, 500);
    // Rounds are at least 1, so gaps is never empty when std::max_element reads it below.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;

    QTemporaryDir dir;
    const QString text = benchtext::makeText(words);
    const QString textFile = dir.filePath(QStringLiteral("text.txt"));
    QFile file(textFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return 1;
    file.close();
    // Voice 0 is used by both sides.
    const QString voice = NSSpeechSynthesizerMBS::availableVoice(0);

    std::vector<double> ours, peers, gaps;
    for (int r = 0; r < rounds; ++r) {
        const OurRun run = exportWithParlavox(text, voice, dir.filePath(QStringLiteral("parlavox.m4a")));
        const double peer = exportWithPipeline(textFile, voice, dir.filePath(QStringLiteral("pipeline.m4a")));
        // A failure on either side ends the program with 1 before anything is reported.
        if (run.seconds < 0 || peer < 0)
            return 1;
        ours.push_back(run.seconds);
        peers.push_back(peer);
        gaps.push_back(run.longestGapMs);
    }

    const double ourMedian = bench::median(ours), peerMedian = bench::median(peers);
    bench::report({"sound_export_m4a_" + std::to_string(words) + "_words", ourMedian, "s",
                   "espeak-ng --stdout | ffmpeg", peerMedian, "ratio <= 1", ourMedian <= peerMedian});
    const double gap = *std::max_element(gaps.begin(), gaps.end());
    // The peer column holds the 250 ms limit itself; for example, a longest gap of 180 ms meets
    // the goal.
    bench::report({"sound_export_longest_progress_gap", gap, "ms", "the 250 ms limit", 250, "ratio <= 1",
                   gap <= 250});
    return 0;
}
