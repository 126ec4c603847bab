/*
 * Wraps SQLite for dictionary containers. Opening checks a file step by step: a regular file
 * within the size bound, opened immutable and read-only with defensive settings, then the
 * application id, a quick integrity check, the exact schema and the largest member. It throws
 * DictionaryError for the first check that fails. Creating makes a fresh file, sets its page size
 * and id, creates the members table and leaves a transaction open, so addMember calls belong
 * between create() and commit(). Each read or write prepares one statement through the
 * self-finalizing Statement, and every failure goes through fail, which prefixes the quoted path.
 */
#include "DictionaryContainer.h"

#include "files/RegularFile.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace parlavox::spelling {

namespace {

// A prepared statement that finalizes itself.
class Statement
{
public:
    // Keeps SQLite's prepare code so a caller can tell why preparing failed; a failed prepare
    // leaves m_stmt null, which sqlite3_finalize accepts.
    Statement(sqlite3 *db, const char *sql)
    {
        m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Both tests are needed: SQL holding only whitespace or a comment prepares with SQLITE_OK and
    // no statement.
    bool prepared() const { return m_rc == SQLITE_OK && m_stmt; }
    int prepareCode() const { return m_rc; }
    sqlite3_stmt *get() const { return m_stmt; }
    int step() { return sqlite3_step(m_stmt); }

    // The view points into SQLite's buffer and is valid only until the next step or the
    // statement's end; a NULL value gives an empty view. The text is fetched before its byte
    // count, the order SQLite needs for the count to match the text.
    std::string_view text(int column) const
    {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                 : std::string_view();
    }
    std::string_view blob(int column) const
    {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                 : std::string_view();
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
};

// Masks an extended result code down to its primary code, so any extended form of SQLITE_NOTADB
// matches too.
bool isNotDatabase(int rc)
{
    return (rc & 0xFF) == SQLITE_NOTADB;
}

// `path` as an SQLite URI that opens the file as immutable: the program's dictionaries never
// change while it runs, so no lock is taken and a journal left beside the file by some other
// program is ignored instead of making the read-only open fail.
std::string immutableUri(const std::string &path)
{
    // Every byte except letters, digits and / - _ . ~ is written as %XX, so a "?", "#" or "%" in
    // the path is not read as URI syntax; "/a b" becomes "file:/a%20b?immutable=1".
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            uri += char(c);
        else
            uri += {'%', hex[c >> 4], hex[c & 15]};
    }
    return uri + "?immutable=1";
}

std::string memberTooLarge()
{
    // With the 64 MB bound, kMaxMemberBytes >> 20 prints 64.
    return "is damaged: a member is larger than " + std::to_string(DictionaryContainer::kMaxMemberBytes >> 20) +
           " MB, more than any word list needs.";
}

// The schema a container has, and nothing else: the table, the index its UNIQUE makes, and the
// three columns as create() makes them (none generated, none hidden).
bool hasOurSchemaOnly(sqlite3 *db)
{
    {
        // Sorted by type, then name, so the index row comes before the table row; the rows must
        // equal the expected list one for one, with nothing left over.
        Statement objects(db, "SELECT type, name, tbl_name FROM sqlite_schema ORDER BY type, name");
        if (!objects.prepared())
            return false;
        const std::vector<std::string> expected = {"index sqlite_autoindex_members_1 members",
                                                   "table members members"};
        std::size_t n = 0;
        int rc;
        while ((rc = objects.step()) == SQLITE_ROW) {
            const std::string row = std::string(objects.text(0)) + " " + std::string(objects.text(1)) + " " +
                                    std::string(objects.text(2));
            if (n >= expected.size() || row != expected[n++])
                return false;
        }
        if (rc != SQLITE_DONE || n != expected.size())
            return false;
    }
    // table_xinfo also lists hidden and generated columns: hidden is 0 for ordinary ones.
    Statement columns(db, "SELECT name, upper(type), \"notnull\", pk, hidden FROM pragma_table_xinfo('members')");
    if (!columns.prepared())
        return false;
    const struct
    {
        const char *name, *type;
        int notNull, pk;
    } expected[] = {{"seq", "INTEGER", 0, 1}, {"name", "TEXT", 1, 0}, {"content", "BLOB", 1, 0}};
    std::size_t n = 0;
    int rc;
    while ((rc = columns.step()) == SQLITE_ROW) {
        if (n >= std::size(expected))
            return false;
        const auto &e = expected[n++];
        // Columns must come in the declared order, each with the same name, upper-cased type, NOT
        // NULL flag and key position.
        if (columns.text(0) != e.name || columns.text(1) != e.type || sqlite3_column_int(columns.get(), 2) != e.notNull ||
            sqlite3_column_int(columns.get(), 3) != e.pk || sqlite3_column_int(columns.get(), 4) != 0)
            return false;
    }
    return rc == SQLITE_DONE && n == std::size(expected);
}

} // namespace

void DictionaryContainer::Closer::operator()(sqlite3 *db) const
{
    sqlite3_close_v2(db);
}

DictionaryContainer::DictionaryContainer(sqlite3 *db, std::string path) : m_db(db), m_path(std::move(path)) {}
DictionaryContainer::DictionaryContainer(DictionaryContainer &&) noexcept = default;
DictionaryContainer &DictionaryContainer::operator=(DictionaryContainer &&) noexcept = default;
DictionaryContainer::~DictionaryContainer() = default;

void DictionaryContainer::fail(DictionaryError::Kind kind, const std::string &what) const
{
    // Always throws; the message is the quoted path followed by `what`.
    throw DictionaryError(kind, "The dictionary " + files::quoted(m_path) + " " + what);
}

void DictionaryContainer::failToRead() const
{
    // A SQLITE_TOOBIG error, such as a value over the length limit set in open() gives, is
    // reported with the member bound rather than SQLite's text.
    if (sqlite3_errcode(m_db.get()) == SQLITE_TOOBIG)
        fail(DictionaryError::Kind::Damaged, memberTooLarge());
    fail(DictionaryError::Kind::Damaged, "is damaged: " + std::string(sqlite3_errmsg(m_db.get())) + ".");
}

DictionaryContainer DictionaryContainer::open(const std::string &path)
{
    struct stat info {};
    // An empty path is reported as not existing instead of handing "" to stat. Because stat
    // follows links, a link to a regular file passes and a loop of links shows up as ELOOP.
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        const int error = path.empty() ? ENOENT : errno;
        if (error == ENOENT)
            throw DictionaryError(DictionaryError::Kind::Missing, "The dictionary " + files::quoted(path) + " does not exist.");
        throw DictionaryError(DictionaryError::Kind::Missing,
                              "The dictionary " + files::quoted(path) + " cannot be opened: " +
                                  (error == ELOOP ? "it is a symbolic link that leads round in a loop"
                                                  : std::string(std::strerror(error))) +
                                  ".");
    }
    // Rejects directories, devices and pipes before SQLite sees them.
    if (!S_ISREG(info.st_mode))
        throw DictionaryError(DictionaryError::Kind::Foreign,
                              "The dictionary " + files::quoted(path) + " is not a file.");
    if (info.st_size > kMaxFileBytes)
        throw DictionaryError(DictionaryError::Kind::Damaged,
                              "The dictionary " + files::quoted(path) + " is damaged: it is larger than " +
                                  std::to_string(kMaxFileBytes >> 20) + " MB, more than any word list needs.");

    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(immutableUri(path).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    // Wrapped before rc is checked, so the handle SQLite hands back even on a failed open is
    // closed when fail throws.
    DictionaryContainer container(raw, path);
    if (rc != SQLITE_OK)
        container.fail(DictionaryError::Kind::Missing, "cannot be opened: " + std::string(sqlite3_errstr(rc)) + ".");
    // No value read from the file, computed or stored, may be larger than a member can be.
    sqlite3_limit(raw, SQLITE_LIMIT_LENGTH, kMaxMemberBytes);

    // The file comes from outside: no schema code runs, and damaged pages are caught early.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    {
        Statement checks(raw, "PRAGMA cell_size_check = ON");
        if (checks.prepared())
            checks.step();
    }

    const char *notOurs = "is not a Parlavox dictionary.";
    {
        // The application id is the first read of the file, so a file that is not SQLite at all
        // shows up here, when preparing or when stepping, as Foreign rather than Damaged.
        Statement id(raw, "PRAGMA application_id");
        if (!id.prepared()) {
            if (isNotDatabase(id.prepareCode()) || isNotDatabase(sqlite3_extended_errcode(raw)))
                container.fail(DictionaryError::Kind::Foreign, notOurs);
            container.fail(DictionaryError::Kind::Damaged, "is damaged: " + std::string(sqlite3_errmsg(raw)) + ".");
        }
        const int step = id.step();
        if (step != SQLITE_ROW) {
            if (isNotDatabase(step))
                container.fail(DictionaryError::Kind::Foreign, notOurs);
            container.fail(DictionaryError::Kind::Damaged, "is damaged: " + std::string(sqlite3_errmsg(raw)) + ".");
        }
        // A valid SQLite file with any other id is Foreign too.
        if (sqlite3_column_int(id.get(), 0) != kApplicationId)
            container.fail(DictionaryError::Kind::Foreign, notOurs);
    }
    {
        // quick_check(1) returns one row: "ok" when it finds no problem, otherwise the first
        // problem; any other outcome counts as damage.
        Statement check(raw, "PRAGMA quick_check(1)");
        if (!check.prepared() || check.step() != SQLITE_ROW || check.text(0) != "ok")
            container.fail(DictionaryError::Kind::Damaged, "is damaged.");
    }
    {
        // Checks that the table and its three columns exist before the exact schema test, so a
        // file that lacks them gets the plainer message.
        Statement table(raw, "SELECT seq, name, content FROM members LIMIT 0");
        if (!table.prepared())
            container.fail(DictionaryError::Kind::Damaged, "is damaged: it has no table of members.");
    }
    if (!hasOurSchemaOnly(raw))
        container.fail(DictionaryError::Kind::Damaged,
                       "is damaged: its table of members is not laid out as a dictionary's is.");
    {
        // length() of a blob is read from its record header: no member is loaded here.
        Statement sizes(raw, "SELECT coalesce(max(length(content)), 0) FROM members");
        if (!sizes.prepared() || sizes.step() != SQLITE_ROW)
            container.failToRead();
        // A file whose largest member exceeds kMaxMemberBytes is refused here, so no later
        // member() read has to load such a member.
        if (sqlite3_column_int64(sizes.get(), 0) > kMaxMemberBytes)
            container.fail(DictionaryError::Kind::Damaged, memberTooLarge());
    }
    return container;
}

DictionaryContainer DictionaryContainer::create(const std::string &path, int pageSize)
{
    ::unlink(path.c_str());
    sqlite3 *raw = nullptr;
    // NOFOLLOW: a link put in place of the unlinked file is refused, not written through.
    const int rc = sqlite3_open_v2(path.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                                   nullptr);
    // Wrapped before rc is checked, as in open(), so the handle is closed if fail throws.
    DictionaryContainer container(raw, path);
    if (rc != SQLITE_OK)
        container.fail(DictionaryError::Kind::Unwritable, "cannot be written: " + std::string(sqlite3_errstr(rc)) + ".");
    // A new file that is renamed into place when done: no journal is needed for its safety.
    const char *const pageSizes[] = {"PRAGMA page_size = 512",   "PRAGMA page_size = 1024",
                                     "PRAGMA page_size = 2048",  "PRAGMA page_size = 4096",
                                     "PRAGMA page_size = 8192",  "PRAGMA page_size = 16384",
                                     "PRAGMA page_size = 32768", "PRAGMA page_size = 65536"};
    // A pageSize that is not one of the eight powers of two keeps index 3, which is 4096; a
    // pageSize of 1024 matches at i = 1.
    int sizeIndex = 3;
    for (int i = 0; i < 8; ++i)
        if ((512 << i) == pageSize)
            sizeIndex = i;
    // The page size is set before the table is created, since SQLite fixes it once the file has
    // content; BEGIN comes last and leaves the transaction open for addMember.
    const char *setup[] = {
        pageSizes[sizeIndex],
        "PRAGMA journal_mode = OFF",
        "PRAGMA synchronous = OFF",
        "PRAGMA application_id = 1347180100", // kApplicationId
        "CREATE TABLE members(seq INTEGER PRIMARY KEY, name TEXT UNIQUE NOT NULL, content BLOB NOT NULL)",
        "BEGIN",
    };
    // Ties the literal in the setup SQL to kApplicationId, so changing one without the other fails
    // to compile.
    static_assert(kApplicationId == 1347180100);
    for (const char *sql : setup) {
        Statement s(raw, sql);
        // A statement that fails to prepare is judged by its prepare code; SQLITE_ROW is accepted
        // because journal_mode answers with a row.
        const int step = s.prepared() ? s.step() : s.prepareCode();
        if (step != SQLITE_DONE && step != SQLITE_ROW)
            container.fail(DictionaryError::Kind::Unwritable, "cannot be written: " + std::string(sqlite3_errmsg(raw)) + ".");
    }
    return container;
}

std::vector<std::string> DictionaryContainer::memberNames() const
{
    // ORDER BY seq gives insertion order, since addMember leaves seq to SQLite, which numbers new
    // rows upward.
    Statement s(m_db.get(), "SELECT name FROM members ORDER BY seq");
    if (!s.prepared())
        failToRead();
    std::vector<std::string> names;
    int rc;
    while ((rc = s.step()) == SQLITE_ROW)
        names.emplace_back(s.text(0));
    if (rc != SQLITE_DONE)
        failToRead();
    return names;
}

std::optional<std::string> DictionaryContainer::member(std::string_view name) const
{
    // The UNIQUE on name means at most one row matches, so one step decides the result.
    Statement s(m_db.get(), "SELECT content FROM members WHERE name = ?1");
    if (!s.prepared())
        failToRead();
    // The name is bound with its length, so `name` need not end in a null character.
    sqlite3_bind_text(s.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    const int rc = s.step();
    if (rc == SQLITE_ROW)
        return std::string(s.blob(0));
    if (rc != SQLITE_DONE)
        failToRead();
    return std::nullopt;
}

void DictionaryContainer::forEachMember(
    const std::function<void(std::string_view name, std::string_view content)> &visit) const
{
    Statement s(m_db.get(), "SELECT name, content FROM members ORDER BY seq");
    if (!s.prepared())
        failToRead();
    int rc;
    // The views passed to visit are valid only during that call; visit must copy anything it
    // keeps.
    while ((rc = s.step()) == SQLITE_ROW)
        visit(s.text(0), s.blob(1));
    if (rc != SQLITE_DONE)
        failToRead();
}

void DictionaryContainer::addMember(std::string_view name, std::string_view content)
{
    Statement s(m_db.get(), "INSERT INTO members(name, content) VALUES (?1, ?2)");
    if (!s.prepared())
        fail(DictionaryError::Kind::Unwritable, "cannot be written: " + std::string(sqlite3_errmsg(m_db.get())) + ".");
    // SQLITE_STATIC is enough because both views outlive the step below.
    sqlite3_bind_text(s.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    // An empty member is stored as an empty blob, never as NULL.
    sqlite3_bind_blob(s.get(), 2, content.empty() ? "" : content.data(), static_cast<int>(content.size()),
                      SQLITE_STATIC);
    // A duplicate name fails here on the UNIQUE constraint and is reported with the member's name.
    if (s.step() != SQLITE_DONE)
        fail(DictionaryError::Kind::Unwritable, "cannot take the member " + files::quoted(std::string(name)) + ": " +
                                                   sqlite3_errmsg(m_db.get()) + ".");
}

void DictionaryContainer::commit()
{
    Statement s(m_db.get(), "COMMIT");
    if (!s.prepared() || s.step() != SQLITE_DONE)
        fail(DictionaryError::Kind::Unwritable, "cannot be written: " + std::string(sqlite3_errmsg(m_db.get())) + ".");
}

} // namespace parlavox::spelling
