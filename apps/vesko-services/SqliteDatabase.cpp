/*
 * Wraps SQLite's C interface so that handles are released by destructors and failures while
 * running become SqliteError, while Open reports its own as a value. Open configures the
 * connection, Prepare compiles a statement, and the caller then binds, steps, reads columns and
 * resets. A Transaction placed around such calls keeps or drops their writes together.
 */
#include "apps/vesko-services/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace korvun::services {

// Takes over the statement, which the destructor finalises. The database is only borrowed, to
// fetch error messages.
SqliteStatement::SqliteStatement(sqlite3* database, sqlite3_stmt* statement)
    : m_database(database)
    , m_statement(statement)
{
}

// The source is left with null pointers, so its destructor does not finalise the same statement a
// second time.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_database(std::exchange(other.m_database, nullptr))
    , m_statement(std::exchange(other.m_statement, nullptr))
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    // Without this test, assigning a statement to itself would finalise it and then keep the dead
    // pointer.
    if (this != &other) {
        if (m_statement != nullptr) sqlite3_finalize(m_statement);
        m_database = std::exchange(other.m_database, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement()
{
    if (m_statement != nullptr) sqlite3_finalize(m_statement);
}

// The message belongs to the connection's latest call, so it is read at once, before another call
// replaces it.
void SqliteStatement::Check(int code, const char* what) const
{
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
    throw SqliteError(std::string(what) + ": " + sqlite3_errmsg(m_database));
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value)
{
    // SQLite refuses a bind on a statement that has been stepped and not yet reset, and an index
    // out of range; both surface here as a throw.
    Check(sqlite3_bind_int64(m_statement, index, value), "binding a number");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need only last for this call. The
    // length is passed, so no terminating zero is needed.
    Check(sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
        "binding a text");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::span<const uint8_t> blob)
{
    // An empty blob is still a blob, not NULL: sqlite3_bind_blob64 takes a null pointer as NULL.
    static const uint8_t kNothing = 0;
    Check(
        sqlite3_bind_blob64(m_statement, index, blob.empty() ? &kNothing : blob.data(), blob.size(), SQLITE_TRANSIENT),
        "binding bytes");
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index)
{
    Check(sqlite3_bind_null(m_statement, index), "binding nothing");
    return *this;
}

bool SqliteStatement::Step()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    throw SqliteError(std::string("running a statement: ") + sqlite3_errmsg(m_database));
}

void SqliteStatement::Run()
{
    while (Step()) { }
    Reset();
}

void SqliteStatement::Reset()
{
    // The result is ignored because sqlite3_reset only repeats the error of the last step, which
    // Step has already thrown. Resetting alone keeps the old values; clearing them makes a
    // forgotten bind NULL instead of a leftover.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

// Columns count from 0, while bound parameters count from 1. NULL reads as 0 here, so IsNull is
// needed to tell them apart.
int64_t SqliteStatement::Int(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::string SqliteStatement::Text(int column) const
{
    // The text is fetched before its size, since fetching may convert the value and change its
    // length. The pointer dies at the next step or reset, hence the copy.
    const auto* text = sqlite3_column_text(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    return text == nullptr ? std::string()
                           : std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

std::vector<uint8_t> SqliteStatement::Blob(int column) const
{
    // SQLite returns a null pointer for an empty blob as well as for NULL, and both become an
    // empty vector.
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    return bytes == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(bytes, bytes + size);
}

bool SqliteStatement::IsNull(int column) const
{
    // Ask this before reading the column: after a type conversion SQLite leaves the reported type
    // undefined.
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

SqliteDatabase::SqliteDatabase(sqlite3* handle)
    : m_handle(handle)
{
}

SqliteDatabase::~SqliteDatabase()
{
    // The v2 form tolerates statements that are still alive and finishes closing once the last is
    // finalised.
    sqlite3_close_v2(m_handle);
}

eng::IoValue<std::unique_ptr<SqliteDatabase>> SqliteDatabase::Open(
    const std::filesystem::path& file, std::chrono::milliseconds busy)
{
    sqlite3* handle = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &handle,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and must be
        // closed. It is null only when SQLite could not allocate it.
        std::string why = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(code);
        sqlite3_close_v2(handle);
        return eng::IoValue<std::unique_ptr<SqliteDatabase>>::Failure(
            "The database '" + file.string() + "' cannot be opened: " + why);
    }
    std::unique_ptr<SqliteDatabase> database(new SqliteDatabase(handle));
    sqlite3_busy_timeout(handle, static_cast<int>(busy.count()));
    sqlite3_extended_result_codes(handle, 1);
    try {
        // Readers never wait for a writer, and a write is on disk once its transaction returns.
        database->ExecuteFixed("PRAGMA journal_mode=WAL");
        database->ExecuteFixed("PRAGMA synchronous=FULL");
        // SQLite keeps this setting per connection, so it must be set at every open.
        database->ExecuteFixed("PRAGMA foreign_keys=ON");
        // Nothing a statement does reaches outside this file.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    } catch (const SqliteError& failure) {
        return eng::IoValue<std::unique_ptr<SqliteDatabase>>::Failure(
            "The database '" + file.string() + "' cannot be used: " + failure.what());
    }
    return database;
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql)
{
    sqlite3_stmt* statement = nullptr;
    // The persistent flag hints that the statement will be kept and reused. Only the first
    // statement in the text is compiled; several at once go through ExecuteFixed.
    const int code = sqlite3_prepare_v3(
        m_handle, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) throw SqliteError(std::string("preparing a statement: ") + sqlite3_errmsg(m_handle));
    return SqliteStatement(m_handle, statement);
}

void SqliteDatabase::ExecuteFixed(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before the free, as the message is SQLite's own memory.
        const std::string why = message != nullptr ? message : sqlite3_errmsg(m_handle);
        sqlite3_free(message);
        throw SqliteError(why);
    }
}

// Belongs to this connection, so inserts by other processes don't affect it. Read it before the
// next insert.
int64_t SqliteDatabase::LastInsertId() const
{
    return sqlite3_last_insert_rowid(m_handle);
}

int SqliteDatabase::Changes() const
{
    return sqlite3_changes(m_handle);
}

SqliteDatabase::Transaction::Transaction(SqliteDatabase& database)
    : m_database(database)
{
    // If this throws, the destructor does not run, as there is nothing to roll back. SQLite does
    // not nest transactions, so a second one on the same connection fails here.
    m_database.ExecuteFixed("BEGIN IMMEDIATE");
}

SqliteDatabase::Transaction::~Transaction()
{
    if (m_done) return;
    // An exception leaving a destructor would end the process, so it is caught.
    try {
        m_database.ExecuteFixed("ROLLBACK");
    } catch (const SqliteError&) {
        // A rollback that fails leaves the transaction to SQLite, which rolls it back itself.
    }
}

void SqliteDatabase::Transaction::Commit()
{
    m_database.ExecuteFixed("COMMIT");
    // Set only after COMMIT succeeds; if that throws, the destructor still rolls back.
    m_done = true;
}

} // namespace korvun::services
