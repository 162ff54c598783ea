#pragma once

#include "eng/io/IoResult.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace korvun::services {

class SqliteDatabase;

/// One prepared statement. Values only ever enter through the bind calls, never into the statement's text, so
/// nothing a client sends can change what a statement does. Reset after each use by its owner.
class SqliteStatement {
public:
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    ~SqliteStatement();

    /// Parameters count from 1, as in the statement's "?" marks.
    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::span<const uint8_t> blob);
    SqliteStatement& BindNull(int index);

    /// Runs to the next row: true while there is one. A failure throws SqliteError.
    bool Step();
    /// Runs a statement that returns no rows.
    void Run();
    /// Clears the bindings and rewinds it for the next use.
    void Reset();

    int64_t Int(int column) const;
    std::string Text(int column) const;
    std::vector<uint8_t> Blob(int column) const;
    bool IsNull(int column) const;

private:
    friend class SqliteDatabase;
    SqliteStatement(sqlite3* database, sqlite3_stmt* statement);
    void Check(int code, const char* what) const;

    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

/// A failure of the database itself (a full disk, a damaged file, a lock held past the wait): the request that
/// met it is answered as the service's own failure and nothing it began is kept.
class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One SQLite connection. The file is shared by every process serving the same data folder: writes take the
/// write lock at their start (BEGIN IMMEDIATE) and wait for one another, so two processes at once lose none.
/// Not for use from two threads at once; its owner serialises.
class SqliteDatabase {
public:
    /// Opens or makes the file, in write-ahead mode, waiting up to `busy` for another process's lock.
    static eng::IoValue<std::unique_ptr<SqliteDatabase>> Open(
        const std::filesystem::path& file, std::chrono::milliseconds busy);
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    SqliteStatement Prepare(std::string_view sql);
    /// Runs statements that take no values (the schema); never for anything a client sent.
    void ExecuteFixed(const char* sql);
    int64_t LastInsertId() const;
    int Changes() const;

    /// A transaction: committed by Commit, rolled back when it goes without one (an early return, a throw).
    class Transaction {
    public:
        explicit Transaction(SqliteDatabase& database);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();
        void Commit();

    private:
        SqliteDatabase& m_database;
        bool m_done = false;
    };

private:
    explicit SqliteDatabase(sqlite3* handle);
    sqlite3* m_handle = nullptr;
};

} // namespace korvun::services
