// parlavox-dict: builds, lists, reads and checks against Parlavox dictionary containers, on the
// same engine as the program. Exit status: 0 done, 1 a file or input could not be used, 2 usage.

#include "spelling/Dictionary.h"
#include "spelling/DictionaryBuilder.h"
#include "spelling/DictionaryContainer.h"
#include "spelling/Orthex.h"
#include "spelling/Utf.h"
#include "WordForms.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

using namespace parlavox::spelling;

namespace {

// Printed after every usage problem.
constexpr const char *kUsage =
    "usage:\n"
    "  parlavox-dict build --encoding NAME -o FILE WORDLIST...\n"
    "  parlavox-dict forms [--elision fr|it] [--bound-italian-clitics] [--ligatures HUNSPELL.dic]\n"
    "                      -o FILE [EXPANSION...]\n"
    "      (an expansion's words, one list; stdin when no EXPANSION is given)\n"
    "  parlavox-dict list FILE\n"
    "  parlavox-dict cat FILE MEMBER\n"
    "  parlavox-dict check FILE [--user-dict PATH]   (text on stdin)\n"
    "  parlavox-dict suggest FILE [--user-dict PATH] WORD...\n";

// Exit status 2 marks a usage error.
int usage(const std::string &problem)
{
    std::cerr << "parlavox-dict: " << problem << "\n" << kUsage;
    return 2;
}

// Exit status 1 marks a file or input that could not be used.
int failure(const std::string &message)
{
    std::cerr << "parlavox-dict: " << message << "\n";
    return 1;
}

// Raw bytes go to stdout; write errors surface once, through the check at the end of main.
void writeOut(const std::string &text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Suggestions are joined in UTF-8 with " | "; with none, the result is "".
std::string joinedSuggestions(const Orthex &engine)
{
    std::string out;
    for (std::size_t i = 0; i < engine.Orthex_wordSuggestions.size(); ++i) {
        if (i)
            out += " | ";
        out += toUtf8(engine.Orthex_wordSuggestions[i]);
    }
    return out;
}

// A repeated option keeps its last value. An option given last without its value falls through to
// "unknown option". A lone "-" counts as a word list.
int build(const std::vector<std::string> &args)
{
    std::string encoding, out;
    std::vector<std::string> lists;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--encoding" && i + 1 < args.size())
            encoding = args[++i];
        else if (args[i] == "-o" && i + 1 < args.size())
            out = args[++i];
        else if (args[i].size() > 1 && args[i][0] == '-')
            return usage("build: unknown option " + args[i]);
        else
            lists.push_back(args[i]);
    }
    if (encoding.empty() || out.empty() || lists.empty())
        return usage("build needs --encoding NAME, -o FILE and at least one word list");
    try {
        // Left-out words are only reported; the exit status stays 0.
        const BuildSummary summary = buildDictionary(encoding, lists, out);
        if (summary.unencodable)
            std::cerr << "parlavox-dict: " << summary.unencodable << " words left out: the encoding " << encoding
                      << " cannot hold them\n";
        if (summary.tooLong)
            std::cerr << "parlavox-dict: " << summary.tooLong << " words left out: longer than " << kLongestWord
                      << " characters\n";
        return 0;
    } catch (const DictionaryError &error) {
        return failure(error.what());
    }
}

int forms(const std::vector<std::string> &args)
{
    parlavox::tools::FormsOptions options;
    parlavox::tools::Ligatures ligatures;
    std::string out, ligaturesFile;
    std::vector<std::string> inputs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--elision" && i + 1 < args.size()) {
            // Only "fr" and "it" name a rule; anything else is a usage error.
            const std::string &rule = args[++i];
            if (rule == "fr")
                options.elision = ElisionRule::French;
            else if (rule == "it")
                options.elision = ElisionRule::Italian;
            else
                return usage("forms: --elision takes fr or it");
        } else if (args[i] == "--bound-italian-clitics") {
            options.boundItalianClitics = true;
        } else if (args[i] == "--ligatures" && i + 1 < args.size()) {
            ligaturesFile = args[++i];
        } else if (args[i] == "-o" && i + 1 < args.size()) {
            out = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return usage("forms: unknown option " + args[i]);
        } else {
            inputs.push_back(args[i]);
        }
    }
    if (out.empty())
        return usage("forms needs -o FILE");
    // With no EXPANSION given, standard input is read; "-" can also be named among files.
    if (inputs.empty())
        inputs.push_back("-");
    if (!ligaturesFile.empty()) {
        // A file that reads fine but has no œ word is refused as well.
        if (!ligatures.load(ligaturesFile) || ligatures.empty())
            return failure("The dictionary \u201C" + ligaturesFile + "\u201D cannot be read or holds no word with \u0153.");
        options.ligatures = &ligatures;
    }
    // An expansion runs to hundreds of megabytes; std::cin tied to C stdio reads it a character
    // at a time.
    std::ios::sync_with_stdio(false);

    std::string words;
    // Shared by every input, so its final size counts each distinct kept word plus each added œ
    // spelling.
    std::unordered_set<std::string> seen;
    parlavox::tools::FormsSummary summary;
    for (const std::string &input : inputs) {
        if (input == "-") {
            // A second "-" finds standard input already at its end and adds nothing.
            parlavox::tools::collectForms(std::cin, options, words, seen, summary);
            continue;
        }
        std::ifstream in(input, std::ios::binary);
        // A failing input stops the run before anything is written, so the old list is left as it
        // was.
        if (!in)
            return failure("The expansion \u201C" + input + "\u201D cannot be read.");
        parlavox::tools::collectForms(in, options, words, seen, summary);
        if (in.bad())
            return failure("The expansion \u201C" + input + "\u201D cannot be read.");
    }
    // Standard input is checked once, after every input has been read.
    if (std::cin.bad())
        return failure("The expansion on standard input cannot be read.");
    if (words.empty())
        return failure("The expansion holds no words: is the dictionary it was made from installed?");

    // Written beside the target and renamed over it, so a build never sees half a list.
    const std::string temporary = out + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(words.data(), static_cast<std::streamsize>(words.size()));
        // The stream's error flags stick, so the flush result also reports a failed write.
        if (!file.flush()) {
            std::remove(temporary.c_str());
            return failure("The word list \u201C" + out + "\u201D cannot be written.");
        }
    }
    // On failure the partial file is removed and the old target stays.
    if (std::rename(temporary.c_str(), out.c_str()) != 0) {
        std::remove(temporary.c_str());
        return failure("The word list \u201C" + out + "\u201D cannot be written.");
    }
    // Example: 10 words read, 2 of them duplicates, and 1 œ spelling added gives "9 words of 10
    // kept". Duplicates are not reported on their own.
    std::cerr << "parlavox-dict: " << seen.size() << " words of " << summary.read << " kept";
    if (summary.elided)
        std::cerr << "; " << summary.elided << " elided forms left out";
    if (summary.bounded)
        std::cerr << "; " << summary.bounded << " clitic pairings left out";
    if (summary.ligatures)
        std::cerr << "; " << summary.ligatures << " \u0153 spellings added";
    std::cerr << "\n";
    return 0;
}

// Prints each member as its 1-based position, a tab and its name.
int list(const std::vector<std::string> &args)
{
    if (args.size() != 1)
        return usage("list takes one FILE");
    try {
        const auto names = DictionaryContainer::open(args[0]).memberNames();
        std::string out;
        for (std::size_t i = 0; i < names.size(); ++i)
            out += std::to_string(i + 1) + "\t" + names[i] + "\n";
        writeOut(out);
        return 0;
    } catch (const DictionaryError &error) {
        return failure(error.what());
    }
}

int cat(const std::vector<std::string> &args)
{
    if (args.size() != 2)
        return usage("cat takes a FILE and a MEMBER");
    try {
        const DictionaryContainer container = DictionaryContainer::open(args[0]);
        const auto named = encodingFromMemberNames(container.memberNames());
        // The member is decoded in the encoding named among the member names, or in Mac Roman when
        // none is named, and written out as UTF-8.
        const TextEncoding encoding = named ? std::move(*TextEncoding::byInternetName(*named)) : TextEncoding::macRoman();
        const auto content = container.member(args[1]);
        if (!content)
            return failure("The dictionary \u201C" + args[0] + "\u201D has no member \u201C" + args[1] + "\u201D.");
        writeOut(toUtf8(encoding.decode(*content)));
        return 0;
    } catch (const DictionaryError &error) {
        return failure(error.what());
    }
}

// Suggestions are capped at seven. The error is reported here, so callers only have to return 1.
bool openEngine(Orthex &engine, const std::string &file)
{
    engine.Orthex_initialize(file, Orthex::SecondPlace::Skip);
    engine.Orthex_maxSuggestions = 7;
    if (!engine.isOpen()) {
        failure(engine.openError());
        return false;
    }
    return true;
}

// Only one FILE is taken; a second plain argument, or a "--user-dict" without its path, is a usage
// error.
int check(const std::vector<std::string> &args)
{
    std::string file, userDict;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--user-dict" && i + 1 < args.size())
            userDict = args[++i];
        else if (file.empty() && !(args[i].size() > 1 && args[i][0] == '-'))
            file = args[i];
        else
            return usage("check: unexpected argument " + args[i]);
    }
    if (file.empty())
        return usage("check takes a FILE");

    Orthex engine;
    // The user dictionary is chosen before the engine opens and loaded after it.
    if (userDict.empty())
        engine.useNoUserDictionary();
    else
        engine.useUserDictionary(userDict);
    if (!openEngine(engine, file))
        return 1;
    engine.loadUserDictionary();
    if (!engine.userDictError().empty())
        return failure(engine.userDictError());

    // Reads all of standard input before checking anything.
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    Text text;
    std::size_t bad = 0;
    if (!decodeUtf8(input, text, &bad))
        return failure("The text is not UTF-8: byte " + std::to_string(bad) + " is no character.");

    // Offsets found in `cleaned` are used to cut words from `text`, so the loop relies on
    // stripNonWordChars keeping each character at its position.
    const Text cleaned = engine.stripNonWordChars(text);
    std::string out;
    std::size_t start = 0;
    // "<=" lets the word after the last blank be checked. Example: "ab  cd" gives "ab" at 0, an
    // empty word at 3 and "cd" at 4, then stops at 7.
    while (start <= cleaned.size()) {
        std::size_t end = cleaned.find(U' ', start);
        if (end == Text::npos)
            end = cleaned.size();
        const TextView word(cleaned.data() + start, end - start);
        if (engine.wordSpelledWrong(word)) {
            engine.getSuggestions(word);
            // Each line holds the offset, counted in characters rather than bytes, then the
            // original word and the suggestions.
            out += std::to_string(start) + "\t" + toUtf8(TextView(text).substr(start, end - start)) + "\t" +
                   joinedSuggestions(engine) + "\n";
            // Writes out about every 64 KiB, so output for a long text does not pile up in memory.
            if (out.size() > (1u << 16)) {
                writeOut(out);
                out.clear();
            }
        }
        start = end + 1;
    }
    writeOut(out);
    if (!engine.userDictError().empty())
        return failure(engine.userDictError());
    return 0;
}

// The first argument that is not "--user-dict" is FILE, even when it begins with '-'; every later
// one is a word.
int suggest(const std::vector<std::string> &args)
{
    std::string file, userDict;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--user-dict" && i + 1 < args.size())
            userDict = args[++i];
        else if (file.empty())
            file = args[i];
        else
            words.push_back(args[i]);
    }
    if (file.empty())
        return usage("suggest takes a FILE and words");
    Orthex engine;
    if (userDict.empty())
        engine.useNoUserDictionary();
    else
        engine.useUserDictionary(userDict);
    if (!openEngine(engine, file))
        return 1;
    engine.loadUserDictionary();
    if (!engine.userDictError().empty())
        return failure(engine.userDictError());
    std::string out;
    for (const std::string &w : words) {
        Text word;
        if (!decodeUtf8(w, word))
            return failure("The word \u201C" + w + "\u201D is not UTF-8.");
        // Cleared before each word so the previous word's suggestions do not carry over.
        engine.Orthex_wordSuggestions.clear();
        engine.getSuggestions(word);
        out += w + "\t" + joinedSuggestions(engine) + "\n";
    }
    writeOut(out);
    return 0;
}

} // namespace

// `args` holds everything after the command; a missing or unknown command returns 2 at once.
int main(int argc, char **argv)
{
    if (argc < 2)
        return usage("no command given");
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    int status;
    if (command == "build")
        status = build(args);
    else if (command == "forms")
        status = forms(args);
    else if (command == "list")
        status = list(args);
    else if (command == "cat")
        status = cat(args);
    else if (command == "check")
        status = check(args);
    else if (command == "suggest")
        status = suggest(args);
    else
        return usage("unknown command " + command);
    // A failed write to stdout turns any status into 1, even after a command that succeeded.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return failure("the output could not be written.");
    return status;
}
