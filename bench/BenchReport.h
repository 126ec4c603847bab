#pragma once

// One line per figure, in the form every benchmark of the project prints:
//   NAME: VALUE UNIT (peer PEER: VALUE UNIT; ratio R; goal GOAL: met|missed)
// and, when PARLAVOX_BENCH_JSON names a file, one JSON object per line appended to it;
// scripts/bench gathers those lines into build/bench-results.json.
// With PARLAVOX_BENCH_SMOKE set (scripts/bench --smoke) every benchmark runs once on small sizes,
// so that none can rot; its figures are printed but not judged.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
    std::string peer;       // what the figure is compared with, measured in the same run
    double peerValue = 0;
    std::string goal;       // in words, e.g. "ratio <= 1.5"
    bool met = false;
};

// True in the short run of CI: small sizes, few rounds, figures not judged.
inline bool smoke()
{
    static const bool on = std::getenv("PARLAVOX_BENCH_SMOKE") != nullptr;
    return on;
}

// `full` in a real run, `small` in the short one.
template<typename T>
T sized(T full, T small)
{
    return smoke() ? small : full;
}

inline std::string jsonEscaped(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

inline void report(const Figure &f)
{
    const double ratio = f.peerValue != 0 ? f.value / f.peerValue : 0;
    const char *verdict = smoke() ? "not judged (smoke run)" : f.met ? "met" : "missed";
    std::printf("%s: %.3f %s (peer %s: %.3f %s; ratio %.3f; goal %s: %s)\n", f.name.c_str(), f.value,
                f.unit.c_str(), f.peer.c_str(), f.peerValue, f.unit.c_str(), ratio, f.goal.c_str(), verdict);
    std::fflush(stdout);
    if (const char *path = std::getenv("PARLAVOX_BENCH_JSON")) {
        if (std::FILE *out = std::fopen(path, "a")) {
            std::fprintf(out,
                         "{\"name\": \"%s\", \"value\": %.6f, \"unit\": \"%s\", \"peer\": \"%s\", "
                         "\"peer_value\": %.6f, \"ratio\": %.6f, \"goal\": \"%s\", \"met\": %s}\n",
                         jsonEscaped(f.name).c_str(), f.value, jsonEscaped(f.unit).c_str(),
                         jsonEscaped(f.peer).c_str(), f.peerValue, ratio, jsonEscaped(f.goal).c_str(),
                         f.met ? "true" : "false");
            std::fclose(out);
        }
    }
}

// The median of a set of samples (copied, since it is reordered).
inline double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t mid = samples.size() / 2;
    return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2;
}

// The p-th percentile (0..100) by nearest rank.
inline double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    size_t rank = static_cast<size_t>(p / 100.0 * samples.size() + 0.5);
    rank = std::clamp<size_t>(rank, 1, samples.size());
    return samples[rank - 1];
}

} // namespace bench
