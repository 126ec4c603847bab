// Saving speech to an .mp3 file from the command line: `parlavox --export` of a text of 50,000
// words, beside `espeak-ng --stdout` piped into `ffmpeg -c:a libmp3lame` for the same text, voice,
// rate and bit rate, alternately in the same run. Both are whole programs started from scratch.
//
//   bench_cli_export_mp3 [WORDS [ROUNDS]]   (defaults: 50000 words, 1 round)

#include "BenchReport.h"
#include "BenchText.h"
#include "SpeechPipeline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int rateWpm = 175;
const QString voice = QStringLiteral("gmw/en-US");

double timeParlavox(const QString &textFile, const QString &path)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    p.start(QStringLiteral(PARLAVOX_BIN_DIR "/parlavox"),
            {QStringLiteral("--export"), textFile, path, QStringLiteral("--voice"), voice, QStringLiteral("--rate"),
             QString::number(rateWpm)});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "parlavox --export failed\n");
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

double timePipeline(const QString &textFile, const QString &path)
{
    return benchtext::timeSpeechPipeline(textFile, {QStringLiteral("-v"), voice, QStringLiteral("-s"), QString::number(rateWpm)},
                                         {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                                          QStringLiteral("64k"), path});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int words = argc > 1 ? std::atoi(argv[1]) : bench::sized(50000, 500);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;

    QTemporaryDir dir;
    const QString textFile = dir.filePath(QStringLiteral("text.txt"));
    QFile file(textFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(benchtext::makeText(words).toUtf8()) < 0)
        return 1;
    file.close();

    std::vector<double> ours, peers;
    for (int r = 0; r < rounds; ++r) {
        const double our = timeParlavox(textFile, dir.filePath(QStringLiteral("parlavox.mp3")));
        const double peer = timePipeline(textFile, dir.filePath(QStringLiteral("pipeline.mp3")));
        if (our < 0 || peer < 0)
            return 1;
        ours.push_back(our);
        peers.push_back(peer);
    }
    const double ourMedian = bench::median(ours), peerMedian = bench::median(peers);
    bench::report({"cli_export_mp3_" + std::to_string(words) + "_words", ourMedian, "s",
                   "espeak-ng --stdout | ffmpeg -c:a libmp3lame", peerMedian, "ratio <= 0.8",
                   ourMedian <= 0.8 * peerMedian});
    return 0;
}
