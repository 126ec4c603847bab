/*
 * Loads a spelling dictionary's container members into raw per-list strings, picks a text encoding
 * from a member name, and decodes each list later on demand. loadShared() keeps the last
 * dictionary loaded, keyed by path and file identity, in file-scope state that releaseShared()
 * clears.
 */
#include "Dictionary.h"

#include "DictionaryContainer.h"
#include "files/RegularFile.h"

#include <optional>
#include <unordered_map>

namespace parlavox::spelling {

std::optional<std::string> encodingFromMemberNames(const std::vector<std::string> &names)
{
    // Only the first name that carries an encoding value counts. An unknown encoding there gives
    // nullopt, and later names are not tried.
    for (const std::string &name : names) {
        if (auto value = encodingMemberValue(name)) {
            if (TextEncoding::byInternetName(*value))
                return value;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

namespace {

std::string lastPath;
files::FileIdentity lastIdentity{};
std::shared_ptr<const Dictionary> last;

} // namespace

void Dictionary::releaseShared()
{
    last.reset();
    lastPath.clear();
}

std::shared_ptr<const Dictionary> Dictionary::loadShared(const std::string &path)
{
    const std::optional<files::FileIdentity> identity = files::fileIdentity(path);
    if (!identity)
        return load(path); // reports why the file cannot be opened
    if (last && path == lastPath && *identity == lastIdentity)
        return last;
    // The previous dictionary is dropped before loading, so two are not held here at once. If
    // load() throws, last stays null and the next call loads again.
    last.reset();
    std::shared_ptr<const Dictionary> loaded = load(path);
    lastPath = path;
    lastIdentity = *identity;
    last = loaded;
    return loaded;
}

std::unique_ptr<Dictionary> Dictionary::load(const std::string &path)
{
    const DictionaryContainer container = DictionaryContainer::open(path);

    std::unordered_map<std::string, std::size_t> wanted; // list name -> slot
    for (int tag = 1; tag <= kLastTag; ++tag)
        for (int range = 0; range < kRangeCount; ++range)
            for (ListEnd end : {ListEnd::Start, ListEnd::End})
                wanted.emplace(listName(tag, range, end), wanted.size());

    std::vector<std::string> names;
    std::vector<std::optional<std::string>> raw(kListCount);
    container.forEachMember([&](std::string_view name, std::string_view content) {
        names.emplace_back(name);
        const auto slot = wanted.find(names.back());
        if (slot != wanted.end() && !raw[slot->second]) // the first member of a name is the one
            raw[slot->second] = std::string(content);
    });

    auto dictionary = std::make_unique<Dictionary>();
    dictionary->m_path = path;
    const std::optional<std::string> named = encodingFromMemberNames(names);
    std::optional<TextEncoding> encoding = named ? TextEncoding::byInternetName(*named) : std::nullopt;
    // Without a recognised encoding name, the bytes are read as Mac Roman and the name is recorded
    // as "macintosh".
    if (!encoding)
        encoding = TextEncoding::macRoman();
    dictionary->m_encoding = std::move(encoding);
    dictionary->m_encodingName = named ? *named : std::string("macintosh");

    for (const auto &[name, slot] : wanted) {
        if (!raw[slot] && slot >= kRangeCount * 2) // past the optional lists of tag 1
            throw DictionaryError(DictionaryError::Kind::Incomplete,
                                  "The dictionary \u201C" + path + "\u201D lacks its word list \u201C" + name +
                                      "\u201D.");
    }
    for (std::size_t slot = 0; slot < kListCount; ++slot)
        if (raw[slot])
            dictionary->m_raw[slot] = std::move(*raw[slot]);
    return dictionary;
}

void Dictionary::decodeList(std::size_t slot) const
{
    Text text;
    {
        const std::lock_guard lock(m_decoding);
        // The raw bytes are decoded and freed under the lock that memoryBytes() also takes, so it
        // does not read a string mid-swap. Swapping with an empty string gives up the capacity,
        // which clear() need not do.
        text = m_encoding->decode(m_raw[slot]);
        std::string().swap(m_raw[slot]);
    }
    // Even slots hold the Start lists, built for lookup; odd slots hold the End lists.
    m_lists[slot] = WordList::fromLines(text, slot % 2 == 0 ? WordList::Lookup::Yes : WordList::Lookup::No);
}

std::size_t Dictionary::memoryBytes() const
{
    std::size_t bytes = sizeof(*this);
    for (const WordList &list : m_lists)
        bytes += list.memoryBytes();
    const std::lock_guard lock(m_decoding);
    for (const std::string &raw : m_raw)
        bytes += raw.capacity();
    return bytes;
}

} // namespace parlavox::spelling
