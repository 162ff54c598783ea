#pragma once

#include "apps/vesko-services/AccountRecords.h"
#include "apps/vesko-services/GameServiceRecords.h"
#include "apps/vesko-services/OperatorFiles.h"
#include "apps/vesko-services/RateLimiter.h"
#include "apps/vesko-services/ScenarioRecords.h"
#include "apps/vesko-services/ServiceDatabase.h"
#include "apps/vesko-services/ServiceSettings.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
}

namespace korvun::services {

/// What every request handler of the service reaches: the settings, the records, the operator's files, the
/// account limiter, the log and the clock.
struct ServiceContext {
    using LogLine = std::function<void(std::string_view line)>;

    ServiceContext(std::filesystem::path dataFolder, ServiceSettings settings,
        std::unique_ptr<ServiceDatabase> database, LogLine log);

    std::filesystem::path dataFolder;
    ServiceSettings settings;
    std::unique_ptr<ServiceDatabase> database;
    AccountRecords accounts;
    ScenarioRecords scenarios;
    GameServiceRecords gameService;
    OperatorFiles files;
    RateLimiter accountLimiter;
    LogLine log;
    std::atomic<uint64_t> stagingCount { 0 };

    /// Seconds since 1970 UTC.
    static int64_t Now();
    /// The address a reply's links start with: the configured public address, else the one the request was sent
    /// to (a Host header that is a plain host and port), else the listening address.
    std::string PublicUrl(const httplib::Request& request) const;
    /// The account of the request's session, if it names a live one.
    std::optional<AccountRecords::Account> SessionAccount(
        const httplib::Request& request, const std::map<std::string, std::string>& form = {});
    /// A staging folder of its own for one upload.
    std::filesystem::path NewStagingFolder();

    std::string listeningUrl; ///< Set once the server is listening.
};

} // namespace korvun::services
