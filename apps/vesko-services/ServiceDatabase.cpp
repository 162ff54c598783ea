#include "apps/vesko-services/ServiceDatabase.h"

#include <string>

namespace korvun::services {

namespace {

/// The first schema. Archives and icons live apart from the scenarios' rows, so listings never read them.
constexpr const char* kSchema1 = R"(
CREATE TABLE accounts(
    uid INTEGER PRIMARY KEY AUTOINCREMENT,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    username TEXT NOT NULL UNIQUE COLLATE NOCASE,
    password TEXT NOT NULL,
    created INTEGER NOT NULL);
CREATE TABLE sessions(
    digest TEXT PRIMARY KEY,
    uid INTEGER NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
    expires INTEGER NOT NULL);
CREATE INDEX sessions_by_account ON sessions(uid);
CREATE TABLE scenarios(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    owner INTEGER NOT NULL REFERENCES accounts(uid) ON DELETE CASCADE,
    author TEXT NOT NULL,
    title TEXT NOT NULL,
    description TEXT NOT NULL,
    visibility INTEGER NOT NULL DEFAULT 0,
    hidden INTEGER NOT NULL DEFAULT 0,
    created INTEGER NOT NULL,
    updated INTEGER NOT NULL,
    played INTEGER NOT NULL DEFAULT 0,
    downloaded INTEGER NOT NULL DEFAULT 0,
    ups INTEGER NOT NULL DEFAULT 0,
    downs INTEGER NOT NULL DEFAULT 0);
CREATE INDEX scenarios_by_owner ON scenarios(owner);
CREATE TABLE scenario_tags(
    scenario INTEGER NOT NULL REFERENCES scenarios(id) ON DELETE CASCADE,
    tag TEXT NOT NULL,
    PRIMARY KEY(scenario, tag));
CREATE INDEX tags_by_name ON scenario_tags(tag);
CREATE TABLE scenario_files(
    scenario INTEGER NOT NULL REFERENCES scenarios(id) ON DELETE CASCADE,
    kind TEXT NOT NULL,
    bytes BLOB NOT NULL,
    PRIMARY KEY(scenario, kind));
CREATE TABLE votes(
    scenario INTEGER NOT NULL REFERENCES scenarios(id) ON DELETE CASCADE,
    voter TEXT NOT NULL,
    rating INTEGER NOT NULL,
    PRIMARY KEY(scenario, voter));
CREATE TABLE reports(
    scenario INTEGER NOT NULL REFERENCES scenarios(id) ON DELETE CASCADE,
    reporter TEXT NOT NULL,
    at INTEGER NOT NULL,
    PRIMARY KEY(scenario, reporter));
CREATE TABLE matches(
    game TEXT NOT NULL,
    client TEXT NOT NULL,
    started INTEGER NOT NULL,
    seen INTEGER NOT NULL,
    pings INTEGER NOT NULL DEFAULT 0,
    ended INTEGER,
    ending TEXT,
    PRIMARY KEY(game, client));
CREATE TABLE contact_reports(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    at INTEGER NOT NULL,
    email TEXT NOT NULL,
    news INTEGER NOT NULL,
    category TEXT NOT NULL,
    description TEXT NOT NULL,
    product TEXT NOT NULL,
    system TEXT NOT NULL);
CREATE TABLE analytics(
    day INTEGER NOT NULL,
    ident TEXT NOT NULL,
    hits INTEGER NOT NULL,
    PRIMARY KEY(day, ident));
CREATE TABLE poll_votes(
    poll TEXT NOT NULL,
    voter TEXT NOT NULL,
    choice INTEGER NOT NULL,
    PRIMARY KEY(poll, voter));
)";

/// The second: the crash reports the games send.
constexpr const char* kSchema2 = R"(
CREATE TABLE crash_reports(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    at INTEGER NOT NULL,
    build TEXT NOT NULL,
    fault TEXT NOT NULL,
    report TEXT NOT NULL);
)";

} // namespace

ServiceDatabase::ServiceDatabase(std::unique_ptr<SqliteDatabase> database)
    : m_database(std::move(database))
{
}

eng::IoValue<std::unique_ptr<ServiceDatabase>> ServiceDatabase::Open(const std::filesystem::path& dataFolder)
{
    using Result = eng::IoValue<std::unique_ptr<ServiceDatabase>>;
    const std::filesystem::path file = dataFolder / kFileName;
    auto opened = SqliteDatabase::Open(file, std::chrono::milliseconds(10000));
    if (opened.HasError()) return Result::Failure(opened.ErrorText());
    std::unique_ptr<ServiceDatabase> database(new ServiceDatabase(std::move(opened.Value())));
    try {
        database->Upgrade();
    } catch (const SqliteError& failure) {
        return Result::Failure("The database '" + file.string() + "' cannot be used: " + failure.what());
    }
    return database;
}

int ServiceDatabase::SchemaVersion()
{
    return With([](SqliteDatabase& db) {
        SqliteStatement version = db.Prepare("PRAGMA user_version");
        return version.Step() ? static_cast<int>(version.Int(0)) : 0;
    });
}

void ServiceDatabase::Upgrade()
{
    // The write lock first: a second process starting at once waits here, then finds the schema made.
    SqliteDatabase::Transaction transaction(*m_database);
    int version = 0;
    {
        SqliteStatement read = m_database->Prepare("PRAGMA user_version");
        if (read.Step()) version = static_cast<int>(read.Int(0));
    }
    if (version > kSchemaVersion)
        throw SqliteError("it holds schema " + std::to_string(version)
            + ", made by a newer vesko-services (this one knows " + std::to_string(kSchemaVersion)
            + "); it is left as it is");
    if (version < 1) m_database->ExecuteFixed(kSchema1);
    if (version < 2) m_database->ExecuteFixed(kSchema2);
    if (version < kSchemaVersion) {
        const std::string set = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
        m_database->ExecuteFixed(set.c_str());
    }
    transaction.Commit();
}

} // namespace korvun::services
