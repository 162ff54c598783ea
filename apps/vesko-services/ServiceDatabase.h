#pragma once

#include "apps/vesko-services/SqliteDatabase.h"

#include "eng/io/IoResult.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace korvun::services {

/// The service's records in one SQLite file ("services.sqlite" in the data folder): accounts and their sessions,
/// scenarios with their archives, icons, votes and reports, the matches reported, contact reports, analytics
/// counts and poll votes. The schema carries its version (SQLite's user_version): a new file gets the current
/// schema, an older one is brought up to it in one transaction, and a file from a newer service is refused
/// rather than misread. One connection per process, used by one request at a time.
class ServiceDatabase {
public:
    /// The schema this service writes. Append-only: a later schema adds a step to Upgrade.
    static constexpr int kSchemaVersion = 2;
    static constexpr const char* kFileName = "services.sqlite";

    static eng::IoValue<std::unique_ptr<ServiceDatabase>> Open(const std::filesystem::path& dataFolder);

    /// Runs the work on the connection, alone among this process's requests.
    template <class Work> auto With(Work&& work)
    {
        std::lock_guard lock(m_mutex);
        return work(*m_database);
    }

    /// The schema version the file holds.
    int SchemaVersion();

private:
    explicit ServiceDatabase(std::unique_ptr<SqliteDatabase> database);
    void Upgrade();

    std::mutex m_mutex;
    std::unique_ptr<SqliteDatabase> m_database;
};

} // namespace korvun::services
