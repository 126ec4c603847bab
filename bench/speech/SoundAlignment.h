#pragma once

// Places the engine's own rendering of a text on a recording of the same speech played through
// the sound server, piece by piece: the recording may hold silence the rendering does not have
// (a dropout, or the engine pausing a little longer at a sentence end than in another rendering),
// so one offset for the whole does not hold. Both are compared by their loudness in 1 ms steps
// (mean absolute sample), which the server's resampling leaves alone.

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace speechbench {

class SoundAlignment
{
public:
    static constexpr int kStep = 22; // samples per loudness step: 1 ms at 22050 Hz

    SoundAlignment(const std::vector<int16_t> &rendered, const std::vector<int16_t> &recorded)
        : m_rendered(loudness(rendered)), m_recorded(loudness(recorded))
    {
    }

    // Where the rendering's sample `at` lies in the recording, searched within `reach` samples of
    // `guess` (both in recording samples less rendering samples). Empty when the rendering around
    // `at` is almost silent, so that nothing can place it.
    std::optional<qint64> offsetAt(qint64 at, qint64 guess, qint64 reach) const
    {
        const qint64 centre = at / kStep, before = 80, after = 120; // steps of the compared stretch
        const qint64 from = std::max<qint64>(0, centre - before);
        const qint64 to = std::min<qint64>(qint64(m_rendered.size()), centre + after);
        int loud = 0;
        for (qint64 i = from; i < to; ++i)
            loud += m_rendered[size_t(i)] > kLoud;
        if (to <= from || loud < (to - from) / 5)
            return std::nullopt;
        double best = std::numeric_limits<double>::max();
        qint64 bestShift = guess / kStep;
        for (qint64 shift = (guess - reach) / kStep; shift <= (guess + reach) / kStep; ++shift) {
            if (from + shift < 0 || to + shift > qint64(m_recorded.size()))
                continue;
            double difference = 0;
            for (qint64 i = from; i < to; ++i)
                difference += std::abs(m_recorded[size_t(i + shift)] - m_rendered[size_t(i)]);
            if (difference < best) {
                best = difference;
                bestShift = shift;
            }
        }
        if (best == std::numeric_limits<double>::max())
            return std::nullopt;
        return bestShift * kStep;
    }

    // The rendering's stretches of sound placed one after the other, every 100 ms from `start`
    // (the rendering's first sound) with `offset` its place in the recording: each silence the
    // recording adds of more than `minimumMs` counts as a gap. The offset must grow by that much
    // and stay grown at the next stretch, so that one stretch placed wrongly is not taken for one.
    int gapsOver(double minimumMs, qint64 start, qint64 offset, std::vector<double> *gapMs = nullptr) const
    {
        std::vector<qint64> offsets{offset};
        const qint64 step = 100 * kStep;
        for (qint64 at = start; at / kStep < qint64(m_rendered.size()); at += step) {
            if (const std::optional<qint64> next = offsetAt(at, offsets.back(), 400 * kStep))
                offsets.push_back(*next);
        }
        const qint64 minimum = qint64(minimumMs * 22050 / 1000);
        int gaps = 0;
        for (size_t i = 1; i + 1 < offsets.size(); ++i) {
            const qint64 grown = std::min(offsets[i], offsets[i + 1]) - offsets[i - 1];
            if (grown > minimum && offsets[i] - offsets[i - 1] > minimum) {
                ++gaps;
                if (gapMs)
                    gapMs->push_back(double(grown) * 1000.0 / 22050);
            }
        }
        return gaps;
    }

private:
    static constexpr double kLoud = 150; // mean absolute sample of a step that holds speech

    static std::vector<double> loudness(const std::vector<int16_t> &samples)
    {
        std::vector<double> steps(samples.size() / kStep);
        for (size_t s = 0; s < steps.size(); ++s) {
            double sum = 0;
            for (size_t k = s * kStep; k < (s + 1) * kStep; ++k)
                sum += std::abs(int(samples[k]));
            steps[s] = sum / kStep;
        }
        return steps;
    }

    std::vector<double> m_rendered, m_recorded;
};

} // namespace speechbench
