#pragma once

// The one wrapper around SQLite in the program. A dictionary container is a single SQLite file
// marked with an application id of its own, holding one table of named members in stored order:
//   members(seq INTEGER PRIMARY KEY, name TEXT UNIQUE NOT NULL, content BLOB NOT NULL)
// Any other file, SQLite or not, is no container.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace parlavox::spelling {

// A dictionary that cannot be read, with a message a person understands.
class DictionaryError : public std::runtime_error
{
public:
    enum class Kind { Missing, Foreign, Damaged, Incomplete, Unwritable, BadInput };
    DictionaryError(Kind kind, const std::string &message) : std::runtime_error(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

class DictionaryContainer
{
public:
    static constexpr std::int32_t kApplicationId = 0x504C5644; // "PLVD"
    // Bounds on what a container may hold, so that a crafted file cannot make the reader ask for
    // unbounded memory: once indexed, a member costs about fifteen times its size. The seven
    // dictionaries' largest member is under 1 MB and their largest file under 10 MB; anything
    // beyond these bounds is taken for damage.
    static constexpr int kMaxMemberBytes = 64 << 20;
    static constexpr std::int64_t kMaxFileBytes = std::int64_t(256) << 20;

    // Opens an existing container for reading. Throws DictionaryError (Missing, Foreign, Damaged).
    // The whole file is checked for damage here, so later reads fail only on a changing disk. A
    // file whose schema is not exactly the one above (another column, a generated or hidden
    // column, a view, a trigger, another table or index) is damaged: nothing in it is computed.
    static DictionaryContainer open(const std::string &path);
    // Creates a new, empty container at `path`, replacing any file there. Throws DictionaryError
    // (Unwritable). Members are added inside one transaction, made durable by commit().
    // `pageSize` is SQLite's (a power of two, 512 to 65536): small pages make small test files.
    static DictionaryContainer create(const std::string &path, int pageSize = 4096);

    DictionaryContainer(DictionaryContainer &&) noexcept;
    DictionaryContainer &operator=(DictionaryContainer &&) noexcept;
    ~DictionaryContainer();

    // Member names in stored order; the first is member number 1.
    std::vector<std::string> memberNames() const;
    // The content of the member called `name`, or nullopt when there is none.
    std::optional<std::string> member(std::string_view name) const;
    // Every member in stored order. Throws DictionaryError (Damaged) when a read fails.
    void forEachMember(const std::function<void(std::string_view name, std::string_view content)> &visit) const;

    void addMember(std::string_view name, std::string_view content);
    void commit();

private:
    struct Closer
    {
        void operator()(sqlite3 *db) const;
    };
    DictionaryContainer(sqlite3 *db, std::string path);
    [[noreturn]] void fail(DictionaryError::Kind kind, const std::string &what) const;
    // A read of the members failed: damaged, with SQLite's reason or the member bound.
    [[noreturn]] void failToRead() const;

    std::unique_ptr<sqlite3, Closer> m_db;
    std::string m_path;
};

} // namespace parlavox::spelling
