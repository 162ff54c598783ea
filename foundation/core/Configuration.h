#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace korvun::engine {

/// Settings of the build and the machine rather than of the player: service endpoints and keys. Values are named
/// by dotted paths into nested JSON objects ("CryptFile.defaultKey") and come from three layers, later ones
/// winning:
///   1. "config/default.json" beside the packaged data folder (the shipped defaults);
///   2. "config.json" in the persistent data folder (this machine's overrides, same layout);
///   3. environment variables named "VESKO_" + the path in upper case with dots as underscores
///      ("VESKO_CRYPTFILE_DEFAULTKEY"); they override values the files name, so every setting is listed in
///      the defaults file.
/// A missing or malformed file leaves the layers below it in place and is logged (by path only: values may be
/// secret and are never logged). An override whose key the defaults do not have, or whose value is of another
/// kind (a text where an object belongs, a number where a text does), is ignored with one warning naming the
/// file and the key.
///
/// Known settings: "CryptFile.defaultKey", 32 hexadecimal digits, the key and IV of the settings file;
/// "AgeGate.reachable" and "AgeGate.blocked" ("true"/"false"), how the desktop's age-gate stand-in answers;
/// "Scenario.checksumKey", four characters, the key that signs scenario script files.
class Configuration {
public:
    using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& variable)>;

    struct Sources {
        std::filesystem::path defaults;
        std::filesystem::path overrides;
        EnvironmentLookup environment; ///< Empty: no environment layer.
    };

    Configuration() = default;

    /// Reads the layers of the given sources.
    static Configuration Load(const Sources& sources);
    /// The game's own sources: the packaged data folder's sibling "config/default.json", the persistent folder's
    /// "config.json" and the process environment.
    static Sources StandardSources();
    /// The game's configuration, read from StandardSources on first use and unchanged afterwards.
    static const Configuration& Shared();

    /// The value at the path, as text (numbers and booleans in their JSON spelling); none when no layer sets it.
    std::optional<std::string> GetString(std::string_view path) const;

    /// "CryptFile.defaultKey" -> "VESKO_CRYPTFILE_DEFAULTKEY".
    static std::string EnvironmentVariableName(std::string_view path);

private:
    /// The defaults file (required) fixes every setting and its kind; the overrides file may only change those.
    void MergeFile(const std::filesystem::path& file, bool required);
    /// Takes the override values whose keys and kinds the defaults have; each other key logs one warning.
    void MergeOverrides(const std::filesystem::path& file, const nlohmann::json& node, const std::string& path);

    std::map<std::string, std::string, std::less<>> m_values; ///< Dotted path to text, for scalar values only.
    std::map<std::string, std::string, std::less<>> m_kinds; ///< Dotted path to the kind the defaults give it.
};

} // namespace korvun::engine
