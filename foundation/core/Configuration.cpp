#include "foundation/core/Configuration.h"

#include "foundation/core/Log.h"

#include "eng/io/Files.h"
#include "eng/io/Folders.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <utility>

namespace korvun::engine {

namespace {
void Flatten(const nlohmann::json& node, const std::string& path, std::map<std::string, std::string, std::less<>>& out)
{
    if (node.is_object()) {
        for (const auto& [name, child] : node.items())
            Flatten(child, path.empty() ? name : path + "." + name, out);
        return;
    }
    if (path.empty()) return;
    out[path] = node.is_string() ? node.get<std::string>() : node.dump();
}
} // namespace

Configuration Configuration::Load(const Sources& sources)
{
    Configuration configuration;
    configuration.MergeFile(sources.defaults, true);
    configuration.MergeFile(sources.overrides, false);
    if (sources.environment) {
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
    sources.defaults = (eng::PackagedDataFolder() / ".." / "config" / "default.json").lexically_normal();
    sources.overrides = eng::PersistentFolder() / "config.json";
    sources.environment = [](const std::string& variable) -> std::optional<std::string> {
        const char* value = std::getenv(variable.c_str());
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
    if (found == m_values.end()) return std::nullopt;
    return found->second;
}

std::string Configuration::EnvironmentVariableName(std::string_view path)
{
    std::string name = "VESKO_";
    for (const char c : path)
        name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void Configuration::MergeFile(const std::filesystem::path& file, bool required)
{
    if (file.empty()) return;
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
    const nlohmann::json parsed = nlohmann::json::parse(text.Value(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Configuration file '{0}' is not a JSON object; its values are ignored.", file.string());
        return;
    }
    Flatten(parsed, "", m_values);
}

} // namespace korvun::engine
