/*
 * Builds the service's settings from layered configuration sources. Load and LoadFrom differ only
 * in the sources they name; both pass the result to FromConfiguration, which starts from the
 * struct's own defaults and lets Read replace a number only when its text parses and lies in
 * range. A bad value does not stop the load: it adds a line to problems, which
 * ServicesServer::Create logs.
 */
#include "apps/vesko-services/ServiceSettings.h"

#include "foundation/core/Configuration.h"

#include "eng/io/Folders.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>

namespace korvun::services {

namespace {

using korvun::engine::Configuration;

// On entry value holds the default, and it is written only after every check has passed. T is
// deduced from value and both bounds, so their types must agree exactly; that is why some callers
// spell out int64_t or size_t.
template <class T>
void Read(const Configuration& configuration, const char* key, T& value, T lowest, T highest,
    std::vector<std::string>& problems)
{
    const std::optional<std::string> text = configuration.GetString(std::string("Services.") + key);
    // A missing or empty text keeps the default without noting a problem.
    if (!text || text->empty()) return;
    T read {};
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), read);
    // The whole text must be the number: "12.5" for an integer stops at the point and is refused.
    // For workers, "1" parses but lies below 2, so the default 16 stays.
    if (error != std::errc() || end != text->data() + text->size() || read < lowest || read > highest) {
        problems.push_back(std::string("Services.") + key + " must be a number from " + std::to_string(lowest) + " to "
            + std::to_string(highest) + "; the default " + std::to_string(value) + " is used");
        return;
    }
    value = read;
}

ServiceSettings FromConfiguration(const Configuration& configuration)
{
    ServiceSettings settings;
    auto& problems = settings.problems;
    settings.publicUrl = configuration.GetString("Services.publicUrl").value_or("");
    while (!settings.publicUrl.empty() && settings.publicUrl.back() == '/')
        settings.publicUrl.pop_back();
    if (!settings.publicUrl.empty() && !settings.publicUrl.starts_with("http://")
        && !settings.publicUrl.starts_with("https://")) {
        problems.push_back(
            "Services.publicUrl must begin with http:// or https://; the address of each request is used");
        settings.publicUrl.clear();
    }
    Read(configuration, "challengeSeedOffset", settings.challengeSeedOffset, -1000000000, 1000000000, problems);
    Read(configuration, "challengeSeedVersion", settings.challengeSeedVersion, 0, 1000000, problems);
    Read(configuration, "minimumBuild", settings.minimumBuild, 0, std::numeric_limits<int32_t>::max(), problems);
    Read(configuration, "requestsPerSecond", settings.requestsPerSecond, 0.1, 100000.0, problems);
    Read(configuration, "requestBurst", settings.requestBurst, 1.0, 1000000.0, problems);
    Read(configuration, "accountRequestsPerMinute", settings.accountRequestsPerMinute, 0.1, 100000.0, problems);
    // Read needs a plain number, so the lifetime passes through a count of hours; a refused value
    // leaves the default count to be converted back. The upper bound is 8760 hours, a year of 365
    // days.
    int64_t hours = settings.sessionLifetime.count();
    Read(configuration, "sessionHours", hours, int64_t { 1 }, int64_t { 24 * 365 }, problems);
    settings.sessionLifetime = std::chrono::hours(hours);
    Read(configuration, "passwordIterations", settings.passwordIterations, 10000, 10000000, problems);
    Read(configuration, "reportsToHide", settings.reportsToHide, 1, 1000000, problems);
    // At most 64 MiB. The server also derives its payload limit for all requests from this value,
    // so raising it admits larger bodies into the HTTP layer.
    Read(configuration, "largestArchiveBytes", settings.largestArchiveBytes, size_t { 1024 }, size_t { 64u << 20 },
        problems);
    Read(configuration, "largestIconBytes", settings.largestIconBytes, size_t { 1024 }, size_t { 8u << 20 }, problems);
    Read(configuration, "scenariosPerAccount", settings.scenariosPerAccount, 1, 100000, problems);
    Read(configuration, "workers", settings.workers, 2, 256, problems);
    return settings;
}

} // namespace

ServiceSettings ServiceSettings::Load(const std::filesystem::path& dataFolder)
{
    Configuration::Sources sources;
    // lexically_normal folds the ".." as text, without touching the disk or following links.
    sources.defaults = (eng::PackagedDataFolder() / ".." / "config" / "default.json").lexically_normal();
    sources.overrides = dataFolder / "config.json";
    sources.environment = [](const std::string& variable) -> std::optional<std::string> {
        // Only the service's own section: the game's endpoints in the same environment are not its business.
        if (!variable.starts_with("VESKO_SERVICES_")) return std::nullopt;
        const char* value = std::getenv(variable.c_str());
        // A variable set to nothing counts as unset, so it cannot blank a value from the files.
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string(value);
    };
    return FromConfiguration(Configuration::Load(sources));
}

ServiceSettings ServiceSettings::LoadFrom(const std::filesystem::path& defaults, const std::filesystem::path& overrides)
{
    Configuration::Sources sources;
    sources.defaults = defaults;
    sources.overrides = overrides;
    return FromConfiguration(Configuration::Load(sources));
}

} // namespace korvun::services
