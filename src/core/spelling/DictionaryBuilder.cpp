/*
 * Turns UTF-8 word lists into a dictionary container. Each list is read whole, decoded and split
 * into lines, and each word that is short enough, fits the chosen encoding and is new goes into
 * the start list and the end list that its length and edge letters select. The lists are then
 * encoded and written as members into a container created under a temporary name beside the
 * target. That file is renamed over the target only after commit succeeds.
 */
#include "DictionaryBuilder.h"

#include "files/RegularFile.h"

#include <cerrno>
#include <cstring>

#include "DictionaryContainer.h"
#include "DictionaryLayout.h"
#include "TextEncoding.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include <unistd.h>

namespace parlavox::spelling {

namespace {

// Reads the file through its stream buffer in one piece; bad() after the copy catches a read that
// failed part way, which the opening check cannot see.
std::string readWhole(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DictionaryError(DictionaryError::Kind::BadInput, "The word list " + files::quoted(path) + " cannot be read.");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        throw DictionaryError(DictionaryError::Kind::BadInput, "The word list " + files::quoted(path) + " cannot be read.");
    return std::move(bytes).str();
}

std::size_t lineOf(std::string_view bytes, std::size_t offset)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i)
        line += bytes[i] == '\n';
    return line;
}

} // namespace

BuildSummary buildDictionary(const std::string &encodingName, const std::vector<std::string> &wordListPaths,
                             const std::string &outPath)
{
    const auto encoding = TextEncoding::byInternetName(encodingName);
    if (!encoding)
        throw DictionaryError(DictionaryError::Kind::BadInput,
                              "There is no text encoding with the internet name " + files::quoted(encodingName) + ".");

    // lists[tag - 1][range][end], each the words one per line.
    Text lists[kLastTag][kRangeCount][2];
    BuildSummary summary;
    // A word given twice (a plain list and an expansion of the same language share most of their
    // words) is stored once: a second copy changes no lookup and no suggestion.
    std::unordered_set<Text> stored;
    for (const std::string &path : wordListPaths) {
        const std::string bytes = readWhole(path);
        Text text;
        std::size_t bad = 0;
        if (!decodeUtf8(bytes, text, &bad))
            throw DictionaryError(DictionaryError::Kind::BadInput,
                                  "The word list " + files::quoted(path) + " is not UTF-8 text: line " +
                                      std::to_string(lineOf(bytes, bad)) + " holds a byte that is no character.");
        std::size_t wordsInList = 0;
        std::size_t i = 0;
        // Splits on CR and on LF alike: a CRLF ending leaves an empty line after the CR, which is
        // skipped below, so lists with CRLF endings need no special case.
        while (i < text.size()) {
            std::size_t end = i;
            while (end < text.size() && text[end] != U'\r' && text[end] != U'\n')
                ++end;
            const TextView word(text.data() + i, end - i);
            i = end + 1;
            if (word.empty())
                continue;
            // Counted before the checks below, so a list whose every word is too long or
            // unencodable still counts as holding words.
            ++wordsInList;
            if (word.size() > kLongestWord) {
                ++summary.tooLong;
                continue;
            }
            // A word stays only when every one of its characters comes back unchanged from held.
            bool holds = true;
            for (char32_t c : word)
                holds = holds && encoding->held(c) == c && c != U'\r' && c != U'\n';
            if (!holds) {
                ++summary.unencodable;
                continue;
            }
            if (!stored.emplace(word).second) {
                ++summary.repeated;
                continue;
            }
            // For example "Haus" in an ASCII-compatible encoding: tag 4, first letter "h" (104)
            // gives range 1 and last letter "s" (115) gives range 2, so it goes to lists[3][1][0]
            // and lists[3][2][1].
            const int tag = lengthTag(word.size());
            const int startRange = letterRange(encoding->code(lowerChar(word.front())));
            const int endRange = letterRange(encoding->code(lowerChar(word.back())));
            for (auto [range, end] : {std::pair{startRange, 0}, std::pair{endRange, 1}}) {
                Text &list = lists[tag - 1][range][end];
                list.append(word);
                list.push_back(U'\n');
            }
            ++summary.words;
        }
        if (wordsInList == 0)
            throw DictionaryError(DictionaryError::Kind::BadInput, "The word list " + files::quoted(path) + " holds no words.");
    }

    // Written beside the target and renamed over it, so a reader never sees half a dictionary.
    // Its name is made and taken exclusively (mkstemp), so no one can have put a link there.
    std::string temporary = outPath + ".part-XXXXXX";
    const int made = ::mkstemp(temporary.data());
    if (made < 0)
        throw DictionaryError(DictionaryError::Kind::Unwritable,
                              "The dictionary " + files::quoted(outPath) + " cannot be written: " + std::strerror(errno) + ".");
    ::close(made);
    // Any failure while the container is being filled removes the temporary file before the error
    // goes on.
    try {
        DictionaryContainer container = DictionaryContainer::create(temporary);
        container.addMember(encodingMemberName(encodingName), "");
        for (int tag = 1; tag <= kLastTag; ++tag) {
            // Tag 1 is written only when some tag-1 start list has words, and every stored
            // one-character word lands in one; tags 2 to 15 are always written, empty or not.
            const bool tagUsed = tag >= kFirstReadTag || !lists[0][0][0].empty() || !lists[0][1][0].empty() ||
                                 !lists[0][2][0].empty();
            if (!tagUsed)
                continue;
            for (int range = 0; range < kRangeCount; ++range)
                for (ListEnd end : {ListEnd::Start, ListEnd::End}) {
                    const auto bytes = encoding->encode(lists[tag - 1][range][end == ListEnd::End ? 1 : 0]);
                    // An encode that returns nothing leaves that list an empty member.
                    container.addMember(listName(tag, range, end), bytes ? *bytes : std::string());
                }
        }
        container.commit();
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (std::rename(temporary.c_str(), outPath.c_str()) != 0) {
        // errno is saved first because the unlink below may overwrite it.
        const int error = errno;
        ::unlink(temporary.c_str());
        throw DictionaryError(DictionaryError::Kind::Unwritable,
                              "The dictionary " + files::quoted(outPath) + " cannot be written: " + std::strerror(error) + ".");
    }
    return summary;
}

} // namespace parlavox::spelling
