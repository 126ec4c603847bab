// The spelling engine beside hunspell, both reading the US word list (hunspell as a flat .dic
// with no affixes), on the same text and the same misspellings, in the same run:
//   checking a text of 320,000 words: words per second;
//   suggestions for real misspellings: median time per word;
//   opening the US dictionary: median time; peak memory of each once opened and in use.

#include "BenchReport.h"
#include "spelling/Orthex.h"

#include <hunspell.hxx>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace parlavox::spelling;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kWordList = "/usr/share/dict/american-english";
const std::string kUsDict = PARLAVOX_RESOURCES_DIR "/Orthex SCOWL-6 base dict";
const int kTextWords = bench::sized(320000, 20000);
const int kRuns = bench::sized(5, 1);

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<std::string> readLines(const std::string &path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// A deterministic English-like text: words of the list, some capitalised, about one in
// twenty-five with a letter dropped, punctuation and line ends between them.
std::string makeText(const std::vector<std::string> &words)
{
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return state;
    };
    std::string text;
    for (int i = 0; i < kTextWords; ++i) {
        std::string w = words[next() % words.size()];
        if (next() % 25 == 0 && w.size() > 3)
            w.erase(1 + next() % (w.size() - 2), 1);
        if (next() % 10 == 0)
            w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
        text += w;
        const auto r = next() % 40;
        text += r == 0 ? ".\n" : r == 1 ? ", " : r == 2 ? "; " : " ";
    }
    return text;
}

// Hunspell's files for the same list: a .dic of the words, an .aff that only names UTF-8.
std::string writeHunspellFiles(const std::vector<std::string> &words)
{
    char folder[] = "/tmp/parlavox-bench-XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    const std::string base = std::string(folder) + "/en";
    std::ofstream(base + ".aff") << "SET UTF-8\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ'\n";
    std::ofstream dic(base + ".dic");
    dic << words.size() << "\n";
    for (const std::string &w : words)
        dic << w << "\n";
    return base;
}

// Runs `work` in a child process and returns the growth of its peak resident memory, in MB.
template <typename Work>
double peakMegabytes(Work work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return 0;
    const pid_t child = fork();
    if (child == 0) {
        rusage before {};
        getrusage(RUSAGE_SELF, &before);
        work();
        rusage after {};
        getrusage(RUSAGE_SELF, &after);
        const double mb = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024.0;
        if (write(fds[1], &mb, sizeof mb) != sizeof mb)
            _exit(1);
        _exit(0);
    }
    double mb = 0;
    if (read(fds[0], &mb, sizeof mb) != sizeof mb)
        mb = 0;
    waitpid(child, nullptr, 0);
    close(fds[0]);
    close(fds[1]);
    return mb;
}

std::vector<std::string> splitWords(const std::string &utf8Text, Orthex &engine)
{
    const Text cleaned = engine.stripNonWordChars(fromUtf8Lenient(utf8Text));
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= cleaned.size()) {
        std::size_t end = cleaned.find(U' ', start);
        if (end == Text::npos)
            end = cleaned.size();
        if (end > start)
            words.push_back(toUtf8(TextView(cleaned).substr(start, end - start)));
        start = end + 1;
    }
    return words;
}

} // namespace

int main()
{
    const std::vector<std::string> list = readLines(kWordList);
    const std::string textUtf8 = makeText(list);
    const Text text = fromUtf8Lenient(textUtf8);
    const std::string hunspellBase = writeHunspellFiles(list);
    const std::string aff = hunspellBase + ".aff", dic = hunspellBase + ".dic";

    // Memory first, in children forked before this process holds either dictionary: the growth
    // of the peak from opening the dictionary and serving lookups and suggestions.
    const std::vector<std::string> misspellings = readLines(PARLAVOX_BENCH_DATA_DIR "/misspellings.txt");
    const std::vector<std::string> some(misspellings.begin(), misspellings.begin() + 10);
    const double oursMb = peakMegabytes([&] {
        Orthex engine;
        engine.useNoUserDictionary();
        engine.Orthex_initialize(kUsDict);
        engine.Orthex_maxSuggestions = 7;
        for (const std::string &w : some) {
            engine.wordSpelledWrong(fromUtf8Lenient(w));
            engine.getSuggestions(fromUtf8Lenient(w));
        }
    });
    const double hunspellMb = peakMegabytes([&] {
        Hunspell h(aff.c_str(), dic.c_str());
        for (const std::string &w : some) {
            h.spell(w);
            h.suggest(w);
        }
    });

    // Opening.
    std::vector<double> oursOpen, hunspellOpen;
    for (int run = 0; run < kRuns; ++run) {
        Orthex engine;
        engine.useNoUserDictionary();
        auto t = Clock::now();
        engine.Orthex_initialize(kUsDict);
        oursOpen.push_back(msSince(t));
        if (!engine.isOpen()) {
            std::cerr << engine.openError() << "\n";
            return 1;
        }
        t = Clock::now();
        Hunspell h(aff.c_str(), dic.c_str());
        hunspellOpen.push_back(msSince(t));
    }

    Orthex engine;
    engine.useNoUserDictionary();
    engine.Orthex_initialize(kUsDict);
    engine.Orthex_maxSuggestions = 7;
    Hunspell hunspell(aff.c_str(), dic.c_str());
    const std::vector<std::string> words = splitWords(textUtf8, engine);

    // Checking: the engine cleans and splits the text itself; hunspell is handed the words.
    std::vector<double> oursRate, hunspellRate;
    std::size_t oursWrong = 0, hunspellWrong = 0;
    for (int run = 0; run < kRuns; ++run) {
        auto t = Clock::now();
        const Text cleaned = engine.stripNonWordChars(text);
        std::size_t wrong = 0, fields = 0;
        for (std::size_t s = 0, e; s <= cleaned.size(); s = e + 1) {
            e = cleaned.find(U' ', s);
            if (e == Text::npos)
                e = cleaned.size();
            wrong += engine.wordSpelledWrong(TextView(cleaned).substr(s, e - s));
            ++fields;
        }
        oursRate.push_back(static_cast<double>(words.size()) / (msSince(t) / 1000));
        oursWrong = wrong;

        t = Clock::now();
        wrong = 0;
        for (const std::string &w : words)
            wrong += !hunspell.spell(w);
        hunspellRate.push_back(static_cast<double>(words.size()) / (msSince(t) / 1000));
        hunspellWrong = wrong;
    }
    std::cout << "text: " << words.size() << " words; misspelled: " << oursWrong << " (hunspell " << hunspellWrong
              << ")\n";

    // Suggestions.
    std::vector<double> oursSuggest, hunspellSuggest;
    for (const std::string &w : misspellings) {
        const Text word = fromUtf8Lenient(w);
        auto t = Clock::now();
        engine.getSuggestions(word);
        oursSuggest.push_back(msSince(t));
        t = Clock::now();
        const auto theirs = hunspell.suggest(w);
        hunspellSuggest.push_back(msSince(t));
    }

    const double rate = bench::median(oursRate), peerRate = bench::median(hunspellRate);
    bench::report({"spelling check (320k-word text)", rate, "words/s", "hunspell", peerRate, "ratio >= 3",
                   rate >= 3 * peerRate});
    const double sug = bench::median(oursSuggest), peerSug = bench::median(hunspellSuggest);
    bench::report({"spelling suggestions (" + std::to_string(misspellings.size()) + " misspellings), median", sug,
                   "ms/word", "hunspell", peerSug, "median < 1 ms and ratio <= 0.05",
                   sug < 1.0 && sug * 20 <= peerSug});
    const double open = bench::median(oursOpen), peerOpen = bench::median(hunspellOpen);
    bench::report({"spelling open US dictionary, median", open, "ms", "hunspell", peerOpen, "< 100 ms", open < 100});
    bench::report({"spelling peak memory (open, 10 lookups and suggestions)", oursMb, "MB", "hunspell", hunspellMb,
                   "reported", true});
    return 0;
}
