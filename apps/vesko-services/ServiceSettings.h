#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::services {

/// The service's own settings: the "Services" section of the shipped configuration, overridden by "config.json"
/// in the data folder and by VESKO_SERVICES_* variables, read by the game's own configuration loader. A value
/// that does not read as its kind keeps the default and is named in `problems`.
struct ServiceSettings {
    /// The address players reach the service by, for the download and icon addresses it hands out; empty: the
    /// address each request was sent to (its Host header, when that is a plain host and port).
    std::string publicUrl;
    int32_t challengeSeedOffset = 0;
    int32_t challengeSeedVersion = 1;
    int32_t minimumBuild = 0; ///< Older builds are told to update before the weekly challenges.
    double requestsPerSecond = 30;
    double requestBurst = 120;
    double accountRequestsPerMinute = 20; ///< Registrations, log-ins and other account requests, per client.
    std::chrono::hours sessionLifetime { 168 };
    int32_t passwordIterations = 100000;
    int32_t reportsToHide = 5; ///< Reports from different players that hide a scenario until the operator looks.
    size_t largestArchiveBytes = 8u << 20;
    size_t largestIconBytes = 1u << 20;
    int32_t scenariosPerAccount = 50;
    int32_t workers = 16;

    std::vector<std::string> problems;

    /// The shipped defaults beside the packaged data folder, then the data folder's "config.json", then the
    /// environment.
    static ServiceSettings Load(const std::filesystem::path& dataFolder);
    /// From given files (the tests' own); no environment.
    static ServiceSettings LoadFrom(const std::filesystem::path& defaults, const std::filesystem::path& overrides);
};

} // namespace korvun::services
