#include "eng/res/Resources.h"

#include "eng/core/Console.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/res/ResourceAssets.h"
#include "eng/res/Template.h"

#include <map>
#include <mutex>
#include <set>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

struct KeptTemplate {
    std::shared_ptr<const Template> loaded;
    /// Set once TryLoadTemplate found the file: found files stay found (see `found`), so it need not look again.
    bool file_found = false;
};

struct ResourceState {
    std::mutex mutex;
    std::set<std::string, std::less<>> reported; ///< Paths whose missing or broken line was printed.
    std::map<std::string, KeptTemplate, std::less<>> templates;
    /// Files found, by data folder, resource path and extensions asked: the packaged data does not change while
    /// the game runs, so each is looked for on disk once (a file not found is looked for again).
    std::map<std::string, fs::path, std::less<>> found;
    /// The data folder with its links resolved, and the folder it was resolved from: resolved once a folder for the
    /// same reason, again for another folder or after Reset, and not kept when it cannot be resolved.
    fs::path resolved_root;
    fs::path resolved_from;
};

/// The key of a found file: the data folder, the resource path and the extensions, apart by characters no path
/// or extension holds.
std::string FoundKey(const fs::path& root, std::string_view resource_path, std::span<const std::string_view> extensions)
{
    std::string key = root.native();
    key += '\0';
    key += resource_path;
    for (std::string_view extension : extensions) {
        key += '\0';
        key += extension;
    }
    return key;
}

ResourceState& ResourceLookups()
{
    static ResourceState state;
    return state;
}

/// Prints the line unless this path already had one; answers whether it printed.
void ReportOnce(std::string_view resource_path, const std::string& line)
{
    ResourceState& state = ResourceLookups();
    {
        std::lock_guard lock(state.mutex);
        if (!state.reported.emplace(resource_path).second) return;
    }
    Console::PrintError(line);
}

/// Whether the file, links resolved, still lies inside the data folder.
bool InsideDataFolder(const fs::path& root, const fs::path& file)
{
    std::error_code error;
    fs::path real_file = fs::canonical(file, error);
    if (error) return false;
    ResourceState& state = ResourceLookups();
    std::lock_guard lock(state.mutex);
    if (state.resolved_root.empty() || state.resolved_from.native() != root.native()) {
        fs::path real_root = fs::canonical(root, error);
        if (error) return false;
        state.resolved_root = std::move(real_root);
        state.resolved_from = root;
    }
    fs::path relative = real_file.lexically_relative(state.resolved_root);
    return !relative.empty() && *relative.begin() != "..";
}

std::string LastPart(std::string_view resource_path)
{
    std::size_t slash = resource_path.rfind('/');
    return std::string(slash == std::string_view::npos ? resource_path : resource_path.substr(slash + 1));
}

} // namespace

bool Resources::IsSafePath(std::string_view resource_path)
{
    if (resource_path.empty() || resource_path.front() == '/') return false;
    if (resource_path.find('\\') != std::string_view::npos || resource_path.find('\0') != std::string_view::npos)
        return false;
    std::string_view rest = resource_path;
    bool first = true;
    while (true) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (first && part.size() == 2 && part[1] == ':') // a drive letter
            return false;
        first = false;
        if (slash == std::string_view::npos) return true;
        rest = rest.substr(slash + 1);
    }
}

std::optional<fs::path> Resources::FindFile(
    std::string_view resource_path, std::span<const std::string_view> extensions)
{
    if (!IsSafePath(resource_path)) return std::nullopt;
    const fs::path& root = PackagedDataFolder();
    ResourceState& state = ResourceLookups();
    std::string key = FoundKey(root, resource_path, extensions);
    {
        std::lock_guard lock(state.mutex);
        if (auto kept = state.found.find(key); kept != state.found.end()) return kept->second;
    }
    for (std::string_view extension : extensions) {
        fs::path candidate = root / (std::string(resource_path) + std::string(extension));
        if (FileExists(candidate) && InsideDataFolder(root, candidate)) {
            std::lock_guard lock(state.mutex);
            state.found.insert_or_assign(std::move(key), candidate);
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::TryLoadText(std::string_view resource_path)
{
    std::optional<fs::path> file = FindFile(resource_path, kTextExtensions);
    if (!file) return std::nullopt;
    IoValue<std::string> text = ReadFileText(*file);
    if (text.HasError()) {
        ReportBroken(resource_path, text.ErrorText());
        return std::nullopt;
    }
    return std::move(text.Value());
}

std::string Resources::LoadText(std::string_view resource_path)
{
    if (std::optional<std::string> text = TryLoadText(resource_path)) return std::move(*text);
    ReportMissing(resource_path);
    return {};
}

std::optional<std::string> Resources::LoadJsonText(std::string_view resource_path)
{
    std::optional<fs::path> file = FindFile(resource_path, kJsonExtension);
    if (!file) {
        ReportMissing(resource_path);
        return std::nullopt;
    }
    IoValue<std::string> text = ReadFileText(*file);
    if (text.HasError()) {
        ReportBroken(resource_path, text.ErrorText());
        return std::nullopt;
    }
    return std::move(text.Value());
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view resource_path)
{
    ResourceState& state = ResourceLookups();
    {
        std::lock_guard lock(state.mutex);
        if (auto kept = state.templates.find(resource_path); kept != state.templates.end()) return kept->second.loaded;
    }
    // Parsed outside the lock: checking a template makes scratch scripts, which may load resources too.
    std::shared_ptr<const Template> loaded;
    if (std::optional<std::string> text = LoadJsonText(resource_path)) {
        IoValue<std::shared_ptr<const Template>> parsed = Template::Parse(*text, std::string(resource_path));
        if (parsed.HasError())
            ReportBroken(resource_path, parsed.ErrorText());
        else
            loaded = parsed.Value();
    }
    if (!loaded) loaded = Template::Placeholder(std::string(resource_path), LastPart(resource_path));

    std::lock_guard lock(state.mutex);
    return state.templates.emplace(std::string(resource_path), KeptTemplate { std::move(loaded) }).first->second.loaded;
}

std::shared_ptr<const Template> Resources::TryLoadTemplate(std::string_view resource_path)
{
    ResourceState& state = ResourceLookups();
    {
        std::lock_guard lock(state.mutex);
        if (auto kept = state.templates.find(resource_path); kept != state.templates.end() && kept->second.file_found)
            return kept->second.loaded;
    }
    if (!FindFile(resource_path, kJsonExtension)) return nullptr;
    std::shared_ptr<const Template> loaded = LoadTemplate(resource_path);
    std::lock_guard lock(state.mutex);
    if (auto kept = state.templates.find(resource_path); kept != state.templates.end()) kept->second.file_found = true;
    return loaded;
}

void Resources::ReportMissing(std::string_view resource_path)
{
    if (!IsSafePath(resource_path))
        ReportOnce(resource_path,
            "Refused resource path '" + std::string(resource_path) + "': it must name a file inside the data folder");
    else
        ReportOnce(resource_path, "Missing resource '" + std::string(resource_path) + "'");
}

void Resources::ReportBroken(std::string_view resource_path, std::string_view problem)
{
    ReportOnce(resource_path, "Broken resource '" + std::string(resource_path) + "': " + std::string(problem));
}

void Resources::Reset()
{
    ResourceState& state = ResourceLookups();
    std::lock_guard lock(state.mutex);
    state.reported.clear();
    state.templates.clear();
    state.found.clear();
    state.resolved_root.clear();
    state.resolved_from.clear();
    resources_detail::ForgetAssets();
}

} // namespace eng
