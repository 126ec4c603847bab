/*
 * Implements the engine's lookups, the opening of a dictionary together with its user dictionary,
 * and the right-to-left walk over a text. Orthex_initialize comes first: it resets the encoding,
 * elision rule and candidates, loads the shared dictionary (falling back to the program's folder),
 * and places the user dictionary; until a dictionary is open, no word is reported as misspelled. A
 * check runs beginCheck, then findMisspelledWord repeatedly with moveLeft after each hit, then
 * endSpellCheck, all sharing checkedStringText with its word offsets and count. Words are compared
 * lowered and in the dictionary's encoding.
 */
#include "Orthex.h"

#include "DictionaryContainer.h"
#include "ResourcePaths.h"

#include <array>
#include <charconv>
#include <filesystem>

namespace parlavox::spelling {

namespace {

// File name of the user dictionary that Orthex_initialize places beside the dictionary file when
// the host has fixed none.
constexpr const char *kUserDictName = "Orthex user dict";

// The ASCII separators: line ends and the punctuation that cannot be part of a word. The
// apostrophe, the hyphen, # $ % & * + = @ ^ _ ` and the tab stay in words.
constexpr std::array<bool, 128> kAsciiSeparators = [] {
    // Built at compile time and indexed by ASCII code; value-initialized, so every character not
    // listed below is false.
    std::array<bool, 128> table{};
    for (char c : std::string_view("\r\n!\"(),./:;<>?[\\]{|}~"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

inline bool isSeparator(char32_t c)
{
    // Below 128 the table decides; above it only the listed punctuation separates, so letters of
    // any script and all other symbols stay inside words.
    if (c < 128)
        return kAsciiSeparators[c];
    switch (c) {
    case U'\u00BF': // ¿
    case U'\u00A1': // ¡
    case U'\u2026': // …
    case U'\u00B7': // ·
    case U'\u201A': // ‚
    case U'\u201E': // „
    case U'\u201C': // “
    case U'\u201D': // ”
        return true;
    default:
        return false;
    }
}

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Whether the number that a word begins with (sign, digits, decimal point, exponent; a word
// that begins otherwise reads as zero) is other than zero: "3rd", "-5", "10th", ".5e1".
bool beginsWithNonZeroNumber(TextView word)
{
    std::size_t i = 0;
    // Gathers the leading number as ASCII so that std::from_chars can read it; only a sign,
    // digits, a point and an exponent are ever pushed, so the narrowing casts are exact.
    std::string ascii;
    if (i < word.size() && (word[i] == U'+' || word[i] == U'-'))
        ascii.push_back(static_cast<char>(word[i++]));
    std::size_t digits = 0;
    while (i < word.size() && isDigit(word[i]))
        ascii.push_back(static_cast<char>(word[i++])), ++digits;
    if (i < word.size() && word[i] == U'.') {
        ascii.push_back('.');
        ++i;
        while (i < word.size() && isDigit(word[i]))
            ascii.push_back(static_cast<char>(word[i++])), ++digits;
    }
    // No digit before or after the point ("-", ".e5", "abc") means no number, which reads as zero.
    if (digits == 0)
        return false;
    bool negativeExponent = false;
    // The exponent is kept only when a digit follows the e and its sign; "2e" or "2e-x" reads as
    // just 2.
    if (i < word.size() && (word[i] == U'e' || word[i] == U'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < word.size() && (word[j] == U'+' || word[j] == U'-')) {
            negativeExponent = word[j] == U'-';
            exponent.push_back(static_cast<char>(word[j++]));
        }
        if (j < word.size() && isDigit(word[j])) {
            while (j < word.size() && isDigit(word[j]))
                exponent.push_back(static_cast<char>(word[j++]));
            ascii += exponent;
        }
    }
    // from_chars does not accept a leading '+', so it is skipped; ascii cannot be empty here,
    // since it holds at least one digit.
    const char *first = ascii.data() + (ascii[0] == '+' ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(first, ascii.data() + ascii.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
        return !negativeExponent; // too large is not zero; too small reads as zero
    // "0.0" and "0e5" parse to zero and give false; "0.5" gives true.
    return error == std::errc() && value != 0;
}

std::string folderOf(const std::string &file)
{
    const std::filesystem::path path(file);
    const std::filesystem::path parent = path.parent_path();
    // A file with no folder part ("dict") lies in the current folder, for which "." stands.
    return parent.empty() ? std::string(".") : parent.string();
}

} // namespace

Orthex::Orthex() = default;
Orthex::~Orthex() = default;

Orthex &orthex()
{
    static Orthex engine;
    return engine;
}

void Orthex::useUserDictionary(const std::string &path, const std::string &earlier)
{
    // Fixing the location keeps Orthex_initialize from placing one beside the dictionary; the file
    // is created through ensureExists at the next opening.
    m_userDictLoc = path;
    m_userDictFixed = true;
    m_userDict = std::make_unique<UserDictionary>(path, earlier);
}

void Orthex::useNoUserDictionary()
{
    // Fixed with no location: no later opening places or creates a user dictionary, and the
    // user-word queries find none.
    m_userDictLoc.clear();
    m_userDictFixed = true;
    m_userDict.reset();
}

std::string Orthex::userDictError() const
{
    return m_userDict ? m_userDict->error() : std::string();
}

void Orthex::placeDialog(double screenWidth, double screenHeight)
{
    // Puts the top-left corner so that a box of 366 by 386 points is centred; a 1440 by 900 screen
    // gives (537, 257), with fractions truncated.
    windowX = static_cast<int>(screenWidth / 2 - 183);
    windowY = static_cast<int>(screenHeight / 2 - 193);
}

void Orthex::Orthex_initialize(const std::string &file, SecondPlace secondPlace)
{
    // Everything from an earlier opening is reset first, so after a failure the engine reads as
    // closed, with Mac OS Roman as its encoding.
    m_encoding = TextEncoding::macRoman();
    m_elision = ElisionRule::None;
    OrthexDB.reset();
    m_openError.clear();
    m_candidates.clear();
    m_candidateText.clear();

    // The folder of whichever file actually loaded; a newly placed user dictionary goes there.
    std::string folder;
    try {
        OrthexDB = Dictionary::loadShared(file);
        folder = folderOf(file);
    } catch (const DictionaryError &first) {
        m_openError = first.what();
        // A second place: a file of the same name in the program's own folder.
        const std::string name = std::filesystem::path(file).filename().string();
        const std::string second = (std::filesystem::path(executableFolder().toStdString()) / name).string();
        // The second place is skipped when the caller asks, when the path has no file name, or
        // when it is the same path as the first.
        if (secondPlace == SecondPlace::Try && !name.empty() && second != file) {
            try {
                OrthexDB = Dictionary::loadShared(second);
                folder = folderOf(second);
                m_openError.clear();
            } catch (const DictionaryError &) {
                // The first place's reason is the one the person needs.
            }
        }
    }
    if (!OrthexDB)
        return;

    // A dictionary naming an encoding the converter library does not know keeps Mac OS Roman.
    if (auto named = TextEncoding::byInternetName(OrthexDB->encodingName()))
        m_encoding = std::move(named);
    // Taken from the path as asked; its file name is the same as the second place's, so both
    // places elide alike.
    m_elision = elisionRuleForDictionary(file);
    // Only on the first successful opening without a host choice; later openings keep the user
    // dictionary already placed, even when the dictionary comes from elsewhere.
    if (m_userDictLoc.empty() && !m_userDictFixed) {
        m_userDictLoc = (std::filesystem::path(folder) / kUserDictName).string();
        m_userDict = std::make_unique<UserDictionary>(m_userDictLoc);
    }
    if (m_userDict)
        m_userDict->ensureExists();
}

Text Orthex::stripNonWordChars(TextView text) const
{
    // Separators are characters, not codes: they are blanked before the conversion, so a
    // separator the encoding cannot hold is still one.
    Text out(text.size(), U' ');
    // Each input character gives exactly one output character, a separator a blank and any other
    // its held form, so offsets match the input; before any opening characters pass unchanged.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (!isSeparator(c))
            out[i] = m_encoding ? m_encoding->held(c) : c;
    }
    return out;
}

const WordList *Orthex::userWords()
{
    // Null without a user dictionary or before the first opening; the list is read in the
    // dictionary's encoding.
    if (!m_userDict || !m_encoding)
        return nullptr;
    return &m_userDict->words(*m_encoding);
}

bool Orthex::wordSpelledWrong(TextView word)
{
    // The elided split is tried only when the whole word fails: "l'été" is looked up as it stands,
    // then as "été" after its 2-character beginning.
    if (!spelledWrongAlone(word))
        return false;
    const std::size_t prefix = elidedPrefixLength(word, m_elision);
    return prefix == 0 || spelledWrongAlone(word.substr(prefix));
}

bool Orthex::spelledWrongAlone(TextView word)
{
    // One-character words are never reported.
    if (word.empty() || !OrthexDB || word.size() < 2)
        return false;
    // Number-like words are never misspelled: "3rd" begins with a non-zero number, "0th" and "a0"
    // hold a zero digit, and any word with "--" is skipped as well.
    if (beginsWithNonZeroNumber(word) || word.find(U'0') != TextView::npos || word.find(U"--") != TextView::npos)
        return false;

    // m_scratch is reused so that no lookup allocates; an open dictionary implies m_encoding is
    // set, because Orthex_initialize sets the encoding before loading.
    m_scratch.resize(word.size());
    for (std::size_t i = 0; i < word.size(); ++i)
        m_scratch[i] = lowerChar(m_encoding->held(word[i]));
    // The start list is chosen by the word's length and by the letter range of its first
    // character's code in that encoding.
    const int range = letterRange(m_encoding->code(m_scratch.front()));
    // Found in either list means spelled right, so the user dictionary is only consulted (and
    // checked for changes on disk) for words the dictionary does not hold.
    if (OrthexDB->list(lengthTag(m_scratch.size()), range, ListEnd::Start).containsLowered(m_scratch))
        return false;
    if (const WordList *user = userWords(); user && user->containsLowered(m_scratch))
        return false;
    return true;
}

bool Orthex::ignoringWord(TextView word) const
{
    // Case-insensitive: "Paris" in ignoreList also ignores "PARIS"; the size test skips lowering
    // entries that cannot match.
    const Text key = lowered(word);
    for (const Text &ignored : ignoreList)
        if (ignored.size() == key.size() && lowered(ignored) == key)
            return true;
    return false;
}

bool Orthex::appendToUserDictionary(TextView word)
{
    if (!OrthexDB || !m_userDict)
        return true; // nothing to write while no dictionary is open
    return m_userDict->append(word, *m_encoding);
}

std::vector<Text> Orthex::userDictionaryWords()
{
    std::vector<Text> words;
    // Empty while no dictionary is open, even when a user dictionary is placed, because its file
    // is read in the dictionary's encoding.
    if (const WordList *list = OrthexDB ? userWords() : nullptr)
        for (std::size_t i = 0; i < list->size(); ++i)
            words.emplace_back(list->word(i));
    return words;
}

bool Orthex::removeFromUserDictionary(TextView word)
{
    // As with appending, having nothing to remove from counts as success.
    if (!OrthexDB || !m_userDict)
        return true;
    return m_userDict->remove(word, *m_encoding);
}

void Orthex::beginCheck(TextView text)
{
    // One word more than there are blanks, since each blank ends a field: "ab cd" gives 2; runs of
    // blanks give empty fields, which are never misspelled.
    checkedStringText = stripNonWordChars(text);
    checkedStringWordEnd = static_cast<int>(checkedStringText.size());
    checkedStringWordNum = 1;
    for (char32_t c : checkedStringText)
        if (c == U' ')
            ++checkedStringWordNum;
    // Start equals end at the text's length, so the current word is empty and past the end until
    // findMisspelledWord takes the last field.
    checkedStringWordStart = checkedStringWordEnd;
    thisWord.clear();
}

bool Orthex::findMisspelledWord()
{
    // On "ab cd": end 5, the blank at 2 gives "cd" (start 3); moveLeft sets end 2 and count 1; no
    // blank before 2 gives "ab" (start 0); moveLeft sets end -1 and count 0, which ends the loop
    // before the negative end is used.
    while (checkedStringWordNum != 0) {
        // The current field runs from just after the blank before its end to its end.
        const std::size_t end = static_cast<std::size_t>(checkedStringWordEnd);
        // With end 0 there is nothing before it; end - 1 would wrap around and search the whole
        // text.
        const std::size_t blank = end == 0 ? TextView::npos : checkedStringText.rfind(U' ', end - 1);
        const std::size_t start = blank == TextView::npos ? 0 : blank + 1;
        thisWord = checkedStringText.substr(start, end - start);
        checkedStringWordStart = static_cast<int>(start);
        // A hit leaves the position on that word, so the caller must call moveLeft before
        // searching again, or the same word is found once more.
        if (wordSpelledWrong(thisWord) && !ignoringWord(thisWord))
            return true;
        moveLeft();
    }
    return false;
}

void Orthex::moveLeft()
{
    // Steps over the blank before the current word; after the first word the end becomes -1, which
    // the zero count keeps from being used.
    checkedStringWordEnd = checkedStringWordStart - 1;
    --checkedStringWordNum;
}

void Orthex::endSpellCheck()
{
    checkedStringText.clear();
    thisWord.clear();
    checkedStringWordStart = checkedStringWordEnd = checkedStringWordNum = 0;
}

} // namespace parlavox::spelling
