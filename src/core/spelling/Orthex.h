#pragma once

// The spelling engine. It knows no widgets: it works on texts it is given, as sequences of
// code points, and reports through return values and plain callbacks. All texts it takes are
// Unicode; "in the dictionary's encoding" means with every character that encoding cannot hold
// replaced by U+001A, one for one, so offsets never move.
//
// A program has one engine for its whole run (see orthex()); tests and tools make their own.
// Queries never throw. Not thread-safe: use it from one thread.

#include "Dictionary.h"
#include "Elision.h"
#include "TextEncoding.h"
#include "UserDictionary.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parlavox::spelling {

struct Rgb
{
    int red = 0, green = 0, blue = 0;
};

class Orthex
{
public:
    Orthex();
    ~Orthex();
    Orthex(const Orthex &) = delete;
    Orthex &operator=(const Orthex &) = delete;

    // --- Opening a dictionary --------------------------------------------------------------

    // Opens the dictionary container `file` (which need not exist) and reads it whole. When that
    // fails, a file of the same name in the program's own folder is tried. Afterwards
    // isOpen() tells the outcome and openError() why it failed. On the first successful opening
    // of the run the user dictionary is placed beside the dictionary file (unless the host fixed
    // it); it is created empty when missing.
    enum class SecondPlace { Try, Skip };
    void Orthex_initialize(const std::string &file, SecondPlace second = SecondPlace::Try);

    bool isOpen() const { return OrthexDB != nullptr; }
    // Why the last opening failed, for the person to read; "" after a successful one.
    const std::string &openError() const { return m_openError; }
    // Why the user dictionary could not be created, read or written; "" when all went well.
    std::string userDictError() const;
    // Reads the user dictionary now, so that a problem with it shows before the first lookup.
    void loadUserDictionary() { userWords(); }

    // The user dictionary at `path` (created at the next opening when missing, holding the words
    // of `earlier`, where an earlier version kept them, if that file exists), or none at all
    // (nothing read, nothing created).
    void useUserDictionary(const std::string &path, const std::string &earlier = {});
    void useNoUserDictionary();
    const std::string &OrthexUserDictLoc() const { return m_userDictLoc; }

    // How the open dictionary's language elides, taken from its file name.
    ElisionRule elisionRule() const { return m_elision; }

    // The encoding of the open dictionary's lists and of the user dictionary; Mac OS Roman
    // after a failed opening, none before the first.
    const TextEncoding *gDictEncoding() const { return m_encoding ? &*m_encoding : nullptr; }
    // The open dictionary (OrthexDB), or nullptr.
    const Dictionary *dictionary() const { return OrthexDB.get(); }

    // Where the check dialog opens on a main screen of this size in points.
    void placeDialog(double screenWidth, double screenHeight);

    // --- Words -----------------------------------------------------------------------------

    // The text with every separator (punctuation that cannot be part of a word, and line ends)
    // made a blank, in the dictionary's encoding. Same length as `text`.
    Text stripNonWordChars(TextView text) const;
    // Whether a blank-free word counts as misspelled: not a number, not found in the user
    // dictionary or in its start list, whatever the letter case. False with no dictionary open.
    // In French and Italian an elided word ("l'été", "dell'anno") is right when the word after
    // its apostrophe is.
    bool wordSpelledWrong(TextView word);
    bool ignoringWord(TextView word) const;
    // The first step of adding a word: appends it, unchanged, to the user dictionary while a
    // dictionary is open. False, with userDictError(), when the file cannot be written.
    bool appendToUserDictionary(TextView word);
    // The user dictionary's words in its stored order, and taking one out; false, with
    // userDictError(), when the file cannot be written. Both need an open dictionary, whose
    // encoding the file is in.
    std::vector<Text> userDictionaryWords();
    bool removeFromUserDictionary(TextView word);

    // Fills Orthex_wordSuggestions for a misspelled word, best first, at most
    // Orthex_maxSuggestions of them (5 when that is below 1). For an elided word the
    // suggestions are those for the word after the apostrophe, each behind the same elided
    // beginning ("l'éxé" gives "l'été"); initialSuggestions then holds the candidates for the word
    // after the apostrophe, without that beginning.
    void getSuggestions(TextView word);
    // Appends the candidates of one length tag ("letters_7", "letters_15plus") or of the user
    // dictionary ("userWords") to initialSuggestions.
    void getSuggestionsSearchCriteria(TextView word, std::string_view tag);
    // Levenshtein distance: insertions, deletions and substitutions of one character, each 1.
    static int EditDistance(TextView a, TextView b);
    // Whether the first character of `s` is an uppercase letter.
    static bool Orthex_isUppercase(TextView s);

    // "score<TAB>word" for each candidate of the last search that did not become a suggestion.
    std::vector<Text> initialSuggestions() const;

    // --- The course of a check, from the last word of a text to its first ------------------

    // Starts a check of `text`: checkedStringText is its cleaned copy, and the current word is
    // past its end.
    void beginCheck(TextView text);
    // From the current word leftwards, stops at the first word that is misspelled and not
    // ignored: true with thisWord and its offsets set; false when the text's first word is done.
    bool findMisspelledWord();
    // Leaves the current word for the one before it.
    void moveLeft();
    // Ends the check: nothing is being checked any more.
    void endSpellCheck();

    // --- Module state ----------------------------------------------------------------------

    int Orthex_maxSuggestions = 0;
    std::vector<Text> Orthex_wordSuggestions;
    std::vector<Text> ignoreList;
    int windowX = 0;
    int windowY = 0;
    Rgb Orthex_textColor;

    Text checkedStringText;
    int checkedStringWordStart = 0;
    int checkedStringWordEnd = 0;
    int checkedStringWordNum = 0;
    Text thisWord;

private:
    struct Candidate
    {
        int score;
        std::uint32_t offset; // into m_candidateText
        std::uint32_t length;
    };
    bool spelledWrongAlone(TextView word); // the word as it stands, elision aside
    void suggestFor(TextView held);        // held: in the dictionary's encoding
    void searchCandidates(TextView word, int tag); // tag 0: the user dictionary
    void addCandidate(TextView word, TextView candidate, bool capital);
    const WordList *userWords();

    std::shared_ptr<const Dictionary> OrthexDB;
    std::optional<TextEncoding> m_encoding; // gDictEncoding
    ElisionRule m_elision = ElisionRule::None;
    std::string m_userDictLoc;              // OrthexUserDictLoc; "" for none
    bool m_userDictFixed = false;           // set by the host, never placed by an opening
    std::unique_ptr<UserDictionary> m_userDict;
    std::string m_openError;

    std::vector<Candidate> m_candidates; // initialSuggestions, as found
    Text m_candidateText;
    Text m_scratch;
    std::vector<std::uint32_t> m_hits;
};

// The engine of the running program.
Orthex &orthex();

} // namespace parlavox::spelling
