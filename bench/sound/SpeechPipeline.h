#pragma once

// The peer of the sound-export benchmarks: `espeak-ng --stdout` piped into `ffmpeg`, both started
// from scratch, as a person would save speech to a file without Parlavox.

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <cstdio>

namespace benchtext {

// Seconds for `espeak-ng <espeakOptions> --stdout -f textFile | ffmpeg -f wav -i - <encoding...>`,
// or -1 when either fails.
inline double timeSpeechPipeline(const QString &textFile, const QStringList &espeakOptions,
                                 const QStringList &encoding)
{
    QProcess speak, encode;
    speak.setStandardOutputProcess(&encode);
    encode.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    encode.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                                       QStringLiteral("-f"), QStringLiteral("wav"), QStringLiteral("-i"),
                                                       QStringLiteral("-")}
                                               + encoding);
    speak.start(QStringLiteral("espeak-ng"),
                espeakOptions + QStringList{QStringLiteral("--stdout"), QStringLiteral("-f"), textFile});
    const bool ok = speak.waitForFinished(-1) && encode.waitForFinished(-1) && speak.exitCode() == 0
                    && encode.exitCode() == 0;
    if (!ok) {
        std::fprintf(stderr, "espeak-ng | ffmpeg failed\n");
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

} // namespace benchtext
