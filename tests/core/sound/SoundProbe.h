/*
 * Helpers that run ffprobe and ffmpeg as child processes and turn what they print into plain
 * values the sound-export tests can compare. probe reads the container, codec, sample rate,
 * channels and duration from ffprobe's JSON, and decode collects raw 16-bit mono samples from
 * ffmpeg's standard output. loudness reduces decoded samples to an envelope of window RMS values,
 * and correlation scores how closely two such envelopes rise and fall together. The 441-sample
 * window is 20 ms only for samples decoded at 22050 Hz. The two process helpers each start and
 * wait for their own QProcess, so no state is shared between calls.
 */
#pragma once

// What ffprobe and ffmpeg make of a sound file, for the tests of the sound export. Both tools run
// through QProcess with argument lists.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace soundprobe {

struct Probe {
    QString error; // empty when ffprobe read the file
    QString formatName;
    QString codecName;
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0;
};

inline Probe probe(const QString &path)
{
    Probe result;
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("format=format_name,duration:stream=codec_name,sample_rate,channels"),
             QStringLiteral("-of"), QStringLiteral("json"), path});
    // A timeout after 60 s, a crash or a nonzero exit all end here, with ffprobe's error output
    // kept in the message.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        result.error = QStringLiteral("ffprobe failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return result;
    }
    const QJsonObject root = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    const QJsonObject format = root.value(QStringLiteral("format")).toObject();
    const QJsonObject stream = root.value(QStringLiteral("streams")).toArray().first().toObject();
    result.formatName = format.value(QStringLiteral("format_name")).toString();
    // ffprobe's JSON gives duration and sample_rate as strings, so they are converted from text,
    // while channels arrives as a number.
    result.seconds = format.value(QStringLiteral("duration")).toString().toDouble();
    result.codecName = stream.value(QStringLiteral("codec_name")).toString();
    result.sampleRate = stream.value(QStringLiteral("sample_rate")).toString().toInt();
    result.channels = stream.value(QStringLiteral("channels")).toInt();
    return result;
}

// The file decoded by ffmpeg to 16-bit mono samples at `rate` Hz; empty when ffmpeg fails.
inline std::vector<int16_t> decode(const QString &path, int rate)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-f"),
             QStringLiteral("s16le"), QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"),
             QString::number(rate), QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    const QByteArray bytes = p.readAllStandardOutput();
    // Two bytes make one sample; an odd trailing byte is dropped by the integer division.
    std::vector<int16_t> samples(size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

// Loudness over time: the RMS of each 20 ms window at 22050 Hz.
inline std::vector<double> loudness(const std::vector<int16_t> &samples)
{
    // 441 samples is 20 ms at 22050 Hz (22050 × 0.02). A final window with fewer than 441 samples
    // is left out.
    constexpr size_t window = 441;
    std::vector<double> out;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i)
            sum += double(samples[i]) * samples[i];
        out.push_back(std::sqrt(sum / window));
    }
    return out;
}

// Pearson correlation of two sequences over their common length.
inline double correlation(const std::vector<double> &a, const std::vector<double> &b)
{
    // Example: a = {1,2,3} and b = {2,4,6} give means 2 and 4 and a result of 1. A sequence with
    // no spread (aa or bb zero) gives 0 instead of dividing by zero.
    const size_t n = std::min(a.size(), b.size());
    if (n == 0)
        return 0;
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= double(n);
    mb /= double(n);
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

} // namespace soundprobe
