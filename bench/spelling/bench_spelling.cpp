// The seven dictionaries beside hunspell with Debian's dictionary of the same language, on the
// same words, in the same run. For each language:
//   false alarms: the share of the lower-case words of everyday prose (prose/*.txt, written for
//     this benchmark; lower-case only, so names drop out) that each flags;
//   checking the prose's words over and over: words per second;
//   suggestions for misspellings (one-letter slips made from the prose's words, and for US
//     English the real misspellings of misspellings.txt): median time per word;
//   opening: median time to open the dictionary, and to open it and check the prose once
//     (our lists are decoded the first time a word needs them);
//   size on disk, and the peak memory of opening it and checking the prose.

#include "BenchReport.h"
#include "spelling/Dictionary.h"
#include "spelling/Orthex.h"

#include <hunspell.hxx>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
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

struct Language
{
    const char *name;       // as printed
    const char *dictionary; // our file in the resources folder
    const char *hunspell;   // Debian's hunspell dictionary, without .dic/.aff
    const char *prose;      // in prose/
};

const Language kLanguages[] = {
    {"US English", "Orthex SCOWL-6 base dict", "en_US", "en-us.txt"},
    {"British English", "Orthex SCOWL-6 British dict", "en_GB", "en-gb.txt"},
    {"French", "Orthex French dict", "fr_FR", "fr.txt"},
    {"German", "Orthex German dict", "de_DE", "de.txt"},
    {"Italian", "Orthex Italian dict", "it_IT", "it.txt"},
    {"Spanish", "Orthex Spanish dict", "es_ES", "es.txt"},
    {"Icelandic", "Orthex Icelandic dict", "is_IS", "is.txt"},
};

const int kOpenRuns = bench::sized(5, 1);
const std::size_t kCheckedWords = bench::sized<std::size_t>(200000, 5000); // per language, the prose's words again and again

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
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

// The prose cut into words as the engine cuts a text: separators become blanks.
std::vector<Text> wordsOf(const Text &prose, const Orthex &engine)
{
    const Text cleaned = engine.stripNonWordChars(prose);
    std::vector<Text> words;
    for (std::size_t s = 0, e; s <= cleaned.size(); s = e + 1) {
        e = cleaned.find(U' ', s);
        if (e == Text::npos)
            e = cleaned.size();
        if (e > s)
            words.push_back(cleaned.substr(s, e - s));
    }
    return words;
}

bool isLowerCaseLetter(char32_t c)
{
    return !isUppercaseLetter(c) && upperChar(c) != c;
}

// One-letter slips of the longer lower-case words, made the same way every run: a letter
// dropped, doubled, or turned into its neighbour in the word, or two letters swapped.
std::vector<Text> slipsOf(const std::vector<Text> &lowerWords)
{
    std::vector<Text> slips;
    std::size_t k = 0;
    for (const Text &w : lowerWords) {
        if (w.size() < 5 || w.find(U'\'') != Text::npos || w.find(U'\u2019') != Text::npos)
            continue;
        Text s = w;
        const std::size_t at = 1 + (k * 7) % (w.size() - 2);
        switch (k++ % 4) {
        case 0: s.erase(at, 1); break;
        case 1: s = w.substr(0, at + 1) + w.substr(at); break;
        case 2: s[at] = s[at + 1]; break;
        default: std::swap(s[at], s[at + 1]); break;
        }
        if (s != w)
            slips.push_back(s);
    }
    return slips;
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

struct Memory
{
    double ours = 0, hunspell = 0; // MB
};

std::string hunspellFile(const Language &language, const char *extension)
{
    return std::string("/usr/share/hunspell/") + language.hunspell + extension;
}

// Peak memory of opening each dictionary and checking the prose, in children forked from this
// process before it holds any dictionary.
Memory measureMemory(const Language &language)
{
    const std::string ours = std::string(PARLAVOX_RESOURCES_DIR "/") + language.dictionary;
    const std::string aff = hunspellFile(language, ".aff"), dic = hunspellFile(language, ".dic");
    const Text prose =
        fromUtf8Lenient(readFile(PARLAVOX_BENCH_DATA_DIR "/prose/" + std::string(language.prose)));
    Memory memory;
    memory.ours = peakMegabytes([&] {
        Orthex engine;
        engine.useNoUserDictionary();
        engine.Orthex_initialize(ours, Orthex::SecondPlace::Skip);
        for (const Text &w : wordsOf(prose, engine))
            engine.wordSpelledWrong(w);
    });
    memory.hunspell = peakMegabytes([&] {
        Orthex splitter;
        Hunspell h(aff.c_str(), dic.c_str());
        for (const Text &w : wordsOf(prose, splitter))
            h.spell(toUtf8(w));
    });
    return memory;
}

bool benchLanguage(const Language &language, const Memory &memory)
{
    const std::string ours = std::string(PARLAVOX_RESOURCES_DIR "/") + language.dictionary;
    const std::string aff = hunspellFile(language, ".aff"), dic = hunspellFile(language, ".dic");
    if (!std::filesystem::exists(dic)) {
        std::cerr << "bench_spelling: " << dic << " is missing (scripts/install-deps installs it)\n";
        return false;
    }
    const std::string name = std::string("spelling ") + language.name;
    const std::string proseUtf8 = readFile(PARLAVOX_BENCH_DATA_DIR "/prose/" + std::string(language.prose));
    const Text prose = fromUtf8Lenient(proseUtf8);

    // Opening, and opening followed by the first check of the prose.
    std::vector<double> oursOpen, hunspellOpen, oursFirst, hunspellFirst;
    for (int run = 0; run < kOpenRuns; ++run) {
        auto t = Clock::now();
        const auto loaded = Dictionary::load(ours);
        oursOpen.push_back(msSince(t));
        t = Clock::now();
        {
            Hunspell h(aff.c_str(), dic.c_str());
            hunspellOpen.push_back(msSince(t));
        }
        t = Clock::now();
        {
            Orthex engine;
            engine.useNoUserDictionary();
            engine.Orthex_initialize(ours, Orthex::SecondPlace::Skip);
            for (const Text &w : wordsOf(prose, engine))
                engine.wordSpelledWrong(w);
            oursFirst.push_back(msSince(t));
            Dictionary::releaseShared(); // the next run opens afresh
        }
        t = Clock::now();
        {
            Orthex splitter;
            Hunspell h(aff.c_str(), dic.c_str());
            for (const Text &w : wordsOf(prose, splitter))
                h.spell(toUtf8(w));
            hunspellFirst.push_back(msSince(t));
        }
    }

    Orthex engine;
    engine.useNoUserDictionary();
    engine.Orthex_initialize(ours, Orthex::SecondPlace::Skip);
    engine.Orthex_maxSuggestions = 7;
    if (!engine.isOpen()) {
        std::cerr << "bench_spelling: " << engine.openError() << "\n";
        return false;
    }
    Hunspell hunspell(aff.c_str(), dic.c_str());

    const std::vector<Text> words = wordsOf(prose, engine);
    std::vector<std::string> wordsUtf8;
    std::vector<Text> lower;
    for (const Text &w : words) {
        wordsUtf8.push_back(toUtf8(w));
        if (isLowerCaseLetter(w.front()))
            lower.push_back(w);
    }

    // False alarms: every word of the prose is spelled right.
    std::size_t oursFlagged = 0, hunspellFlagged = 0;
    std::string oursList, hunspellList;
    for (const Text &w : lower) {
        if (engine.wordSpelledWrong(w))
            ++oursFlagged, oursList.append(" ").append(toUtf8(w));
        if (!hunspell.spell(toUtf8(w)))
            ++hunspellFlagged, hunspellList.append(" ").append(toUtf8(w));
    }
    const double oursRate = 100.0 * static_cast<double>(oursFlagged) / static_cast<double>(lower.size());
    const double hunspellRate = 100.0 * static_cast<double>(hunspellFlagged) / static_cast<double>(lower.size());
    std::cout << language.name << ": " << lower.size() << " lower-case words of " << words.size()
              << "; flagged by us:" << (oursList.empty() ? " none" : oursList)
              << "; by hunspell:" << (hunspellList.empty() ? " none" : hunspellList) << "\n";

    // Checking speed.
    std::vector<double> oursRateRuns, hunspellRateRuns;
    const std::size_t rounds = (kCheckedWords + words.size() - 1) / words.size();
    for (int run = 0; run < 3; ++run) {
        auto t = Clock::now();
        std::size_t wrong = 0;
        for (std::size_t r = 0; r < rounds; ++r)
            for (const Text &w : words)
                wrong += engine.wordSpelledWrong(w);
        oursRateRuns.push_back(static_cast<double>(rounds * words.size()) / (msSince(t) / 1000));
        t = Clock::now();
        for (std::size_t r = 0; r < rounds; ++r)
            for (const std::string &w : wordsUtf8)
                wrong += !hunspell.spell(w);
        hunspellRateRuns.push_back(static_cast<double>(rounds * words.size()) / (msSince(t) / 1000));
        if (wrong == static_cast<std::size_t>(-1))
            std::cout << "";
    }

    // Suggestions for misspellings that both flag.
    std::vector<Text> misspellings;
    if (std::string(language.hunspell) == "en_US")
        for (const std::string &m : readLines(PARLAVOX_BENCH_DATA_DIR "/misspellings.txt"))
            misspellings.push_back(fromUtf8Lenient(m));
    const std::vector<Text> slips = slipsOf(lower);
    misspellings.insert(misspellings.end(), slips.begin(), slips.begin() + std::min<std::ptrdiff_t>(120, slips.size()));
    std::vector<double> oursSuggest, hunspellSuggest;
    for (const Text &m : misspellings) {
        const std::string utf8 = toUtf8(m);
        if (!engine.wordSpelledWrong(m) || hunspell.spell(utf8))
            continue;
        auto t = Clock::now();
        engine.getSuggestions(m);
        oursSuggest.push_back(msSince(t));
        t = Clock::now();
        const auto theirs = hunspell.suggest(utf8);
        hunspellSuggest.push_back(msSince(t));
    }

    bench::report({name + " false alarms on everyday prose (" + std::to_string(lower.size()) + " lower-case words)",
                   oursRate, "%", "hunspell " + std::string(language.hunspell), hunspellRate,
                   "<= hunspell + 1 point", oursRate <= hunspellRate + 1.0});
    const double rate = bench::median(oursRateRuns), peerRate = bench::median(hunspellRateRuns);
    bench::report({name + " check", rate, "words/s", "hunspell", peerRate, "ratio >= 3", rate >= 3 * peerRate});
    const double sug = bench::median(oursSuggest), peerSug = bench::median(hunspellSuggest);
    bench::report({name + " suggestions (" + std::to_string(oursSuggest.size()) + " misspellings), median", sug,
                   "ms/word", "hunspell", peerSug, "< 1 ms", sug < 1.0});
    const double open = bench::median(oursOpen), peerOpen = bench::median(hunspellOpen);
    bench::report({name + " open, median", open, "ms", "hunspell", peerOpen, "< 100 ms", open < 100});
    const double first = bench::median(oursFirst), peerFirst = bench::median(hunspellFirst);
    bench::report({name + " open and first check of the prose, median", first, "ms", "hunspell", peerFirst,
                   "reported", true});
    const double mb = static_cast<double>(std::filesystem::file_size(ours)) / (1024.0 * 1024.0);
    const double peerMb = static_cast<double>(std::filesystem::file_size(dic) + std::filesystem::file_size(aff)) /
                          (1024.0 * 1024.0);
    bench::report({name + " size on disk", mb, "MB", "hunspell .dic + .aff", peerMb, "reported", true});
    bench::report({name + " peak memory (open, check the prose)", memory.ours, "MB", "hunspell", memory.hunspell,
                   "reported", true});
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Languages may be named ("French Italian") to run only those.
    std::vector<const Language *> wanted;
    for (const Language &language : kLanguages) {
        bool named = argc < 2;
        for (int i = 1; i < argc; ++i)
            named = named || std::string(language.name).find(argv[i]) != std::string::npos;
        if (named)
            wanted.push_back(&language);
    }
    std::vector<Memory> memory;
    for (const Language *language : wanted)
        memory.push_back(measureMemory(*language));
    bool all = true;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        all = benchLanguage(*wanted[i], memory[i]) && all;
    return all ? 0 : 1;
}
