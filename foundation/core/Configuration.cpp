/*
 * Builds a flat map from dotted path to text by laying a defaults file, an overrides file and
 * environment variables over one another. Load merges the defaults first because that pass also
 * fills m_kinds, which then decides which override keys MergeOverrides accepts. The environment
 * comes last and replaces the text of paths already in the map. A file that cannot be used is
 * skipped, so Load still returns whatever the other layers gave, and GetString answers from the
 * finished map.
 */
#include "foundation/core/Configuration.h"

#include "foundation/core/Log.h"

#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/io/Json.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <utility>

namespace korvun::engine {

namespace {
/// The kind of a JSON value as the defaults file fixes it: an override must have the same kind.
std::string KindOf(const nlohmann::json& node)
{
    if (node.is_object()) return "an object";
    if (node.is_string()) return "a text";
    if (node.is_boolean()) return "true or false";
    // Whole numbers and fractions are one kind, so an override may put 1.5 where the defaults have
    // 1.
    if (node.is_number()) return "a number";
    if (node.is_array()) return "a list";
    return "null";
}

// Walks the tree depth first and extends the path at each object. {"A": {"b": 5, "c": "x"}} gives
// the values A.b = 5 and A.c = x, and the kinds of A, A.b and A.c.
void Flatten(const nlohmann::json& node, const std::string& path, std::map<std::string, std::string, std::less<>>& out,
    std::map<std::string, std::string, std::less<>>& kinds)
{
    // Objects get a kind although they get no value: MergeOverrides looks up an object's own key
    // before it descends into it.
    if (!path.empty()) kinds[path] = KindOf(node);
    if (node.is_object()) {
        for (const auto& [name, child] : node.items())
            Flatten(child, path.empty() ? name : path + "." + name, out, kinds);
        return;
    }
    if (path.empty()) return;
    // A text is taken without the quotes that dump would put around it; a list is stored as its
    // JSON spelling.
    out[path] = node.is_string() ? node.get<std::string>() : node.dump();
}
} // namespace

Configuration Configuration::Load(const Sources& sources)
{
    Configuration configuration;
    configuration.MergeFile(sources.defaults, true);
    configuration.MergeFile(sources.overrides, false);
    if (sources.environment) {
        // Only the mapped text is replaced, so no key is added while the loop walks the map.
        for (auto& [path, value] : configuration.m_values) {
            if (std::optional<std::string> overridden = sources.environment(EnvironmentVariableName(path)))
                value = std::move(*overridden);
        }
    }
    return configuration;
}

Configuration::Sources Configuration::StandardSources()
{
    Sources sources;
    // The ".." is resolved in the path text alone, without asking the disk: "/game/Data" leads to
    // "/game/config/default.json".
    sources.defaults = (eng::PackagedDataFolder() / ".." / "config" / "default.json").lexically_normal();
    sources.overrides = eng::PersistentFolder() / "config.json";
    sources.environment = [](const std::string& variable) -> std::optional<std::string> {
        const char* value = std::getenv(variable.c_str());
        // A variable that is set but empty counts as not set, so the environment cannot blank a
        // value.
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string(value);
    };
    return sources;
}

const Configuration& Configuration::Shared()
{
    static const Configuration shared = Load(StandardSources());
    return shared;
}

std::optional<std::string> Configuration::GetString(std::string_view path) const
{
    const auto found = m_values.find(path);
    // The path of an object, such as "CryptFile", also ends here, since only its children have
    // values.
    if (found == m_values.end()) return std::nullopt;
    return found->second;
}

std::string Configuration::EnvironmentVariableName(std::string_view path)
{
    std::string name = "VESKO_";
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (const char c : path)
        name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void Configuration::MergeFile(const std::filesystem::path& file, bool required)
{
    // An empty path means the layer is absent, which is not logged even for the defaults.
    if (file.empty()) return;
    if (eng::FolderExists(file)) {
        Log::Warning("Configuration file '{0}' is a folder, not a file; its values are ignored.", file.string());
        return;
    }
    if (!eng::FileExists(file)) {
        if (required) Log::Warning("Configuration file '{0}' does not exist; built-in defaults apply.", file.string());
        return;
    }
    eng::IoValue<std::string> text = eng::ReadFileText(file);
    if (text.HasError()) {
        Log::Error("Configuration file '{0}' could not be read: {1}", file.string(), text.ErrorText());
        return;
    }
    // Only the file is named: a parser's message quotes the input, which may hold a key.
    const nlohmann::json parsed = eng::ParseJsonOrDiscarded(text.Value());
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Configuration file '{0}' is not a JSON object; its values are ignored.", file.string());
        return;
    }
    // Without a defaults file nothing says which keys exist, so the overrides are taken as they are.
    if (required || m_kinds.empty()) {
        Flatten(parsed, "", m_values, m_kinds);
        return;
    }
    MergeOverrides(file, parsed, "");
}

void Configuration::MergeOverrides(
    const std::filesystem::path& file, const nlohmann::json& node, const std::string& path)
{
    // Only the key is named: the value may be secret.
    for (const auto& [name, child] : node.items()) {
        const std::string key = path.empty() ? name : path + "." + name;
        const auto known = m_kinds.find(key);
        // An unknown object is skipped whole, with one warning for its key and none for its
        // children.
        if (known == m_kinds.end()) {
            Log::Warning(
                "Configuration file '{0}': the key '{1}' is not a setting; it is ignored.", file.string(), key);
            continue;
        }
        const std::string kind = KindOf(child);
        // This also keeps a plain value from taking the place of an object whose children are
        // settings.
        if (kind != known->second) {
            Log::Warning("Configuration file '{0}': the key '{1}' must be {2}, not {3}; it is ignored.", file.string(),
                key, known->second, kind);
            continue;
        }
        if (child.is_object())
            MergeOverrides(file, child, key);
        else
            m_values[key] = child.is_string() ? child.get<std::string>() : child.dump();
    }
}

} // namespace korvun::engine
