/*
 * Builds member names from length tags, letter ranges and list ends, and reads an encoding back
 * from a member name written as encodingMemberName writes it.
 */
#include "DictionaryLayout.h"

namespace parlavox::spelling {

std::string tagName(int tag)
{
    return tag >= 15 ? std::string("letters_15plus") : "letters_" + std::to_string(tag);
}

std::string listName(int tag, int range, ListEnd end)
{
    static const char *const ranges[kRangeCount] = {"_a_e", "_f_o", "_p_z"};
    // Any tag from 15 up gives "letters_15plus" and lower tags are written as numbers, so (7, 1,
    // Start) yields "letters_7_f_o_start".
    return tagName(tag) + ranges[range] + (end == ListEnd::Start ? "_start" : "_end");
}

std::optional<std::string> encodingMemberValue(std::string_view memberName)
{
    const std::size_t eq = memberName.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    const std::string_view key = memberName.substr(0, eq);
    constexpr std::string_view expected = "encoding";
    if (key.size() != expected.size())
        return std::nullopt;
    for (std::size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        // Lower-cases ASCII letters only, so "Encoding=utf-8" matches and the value keeps its
        // case; "encoding=a=b" gives "a".
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        if (c != expected[i])
            return std::nullopt;
    }
    const std::string_view rest = memberName.substr(eq + 1);
    return std::string(rest.substr(0, rest.find('=')));
}

} // namespace parlavox::spelling
