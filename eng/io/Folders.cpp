/*
 * Decides where the program keeps its writable data and where it finds its packaged data. The
 * Resolve functions choose from the values given to them, while the accessors collect those
 * values, resolve on first use and cache the answer in one shared state behind a mutex.
 * ConfigureFolders should run before the persistent folder is first used, since it drops the
 * cached path and the next request resolves afresh.
 */
#include "eng/io/Folders.h"

#include "eng/io/Files.h"

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

struct FolderState {
    // Guards the three fields below. It is not recursive, so code holding it must not call another
    // function here that locks it.
    std::mutex mutex;
    std::optional<std::string> command_line_data_dir;
    std::optional<fs::path> persistent;
    std::optional<fs::path> packaged;
};

FolderState& State()
{
    static FolderState state;
    return state;
}

std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

// An empty value counts as not given, so a variable set to nothing falls through to the next
// source.
bool Given(const std::optional<std::string>& value)
{
    return value && !value->empty();
}

fs::path ExecutableFolder()
{
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // Empty on failure, which ResolvePackagedDataFolder takes as unknown.
    return error ? fs::path {} : executable.parent_path();
}

} // namespace

PersistentFolderSources PersistentFolderSources::FromEnvironment(std::optional<std::string> command_line)
{
    return { std::move(command_line), Environment("VESKO_DATA_DIR"), Environment("XDG_DATA_HOME"),
        Environment("HOME") };
}

fs::path ResolvePersistentFolder(const PersistentFolderSources& sources)
{
    // First match wins: command line, data folder variable, XDG folder, home, then a folder
    // relative to the working folder.
    if (Given(sources.command_line)) return fs::path(*sources.command_line);
    if (Given(sources.data_dir_env)) return fs::path(*sources.data_dir_env);
    // A relative XDG_DATA_HOME is invalid by the XDG rules and would follow the working folder around.
    if (Given(sources.xdg_data_home) && fs::path(*sources.xdg_data_home).is_absolute())
        return fs::path(*sources.xdg_data_home) / "vesko";
    if (Given(sources.home)) return fs::path(*sources.home) / ".local" / "share" / "vesko";
    return fs::path("vesko-data");
}

const fs::path& PersistentFolder()
{
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.persistent) {
        state.persistent
            = ResolvePersistentFolder(PersistentFolderSources::FromEnvironment(state.command_line_data_dir));
        // A folder that cannot be made shows up as errors on the first file written there.
        static_cast<void>(CreateFolders(*state.persistent));
    }
    return *state.persistent;
}

void SetPersistentFolder(const fs::path& folder)
{
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    // Replaces any cached path, so the command line and environment are not consulted until
    // ConfigureFolders clears it.
    state.persistent = folder;
    static_cast<void>(CreateFolders(folder));
}

fs::path ResolvePackagedDataFolder(const std::optional<std::string>& data_root_env, const fs::path& executable_folder,
    const fs::path& source_data_folder)
{
    if (Given(data_root_env)) return fs::path(*data_root_env);
    // Without the empty check, an unknown executable folder would turn into a relative "data" and
    // match whatever the working folder holds.
    if (!executable_folder.empty() && FolderExists(executable_folder / "data")) return executable_folder / "data";
    return source_data_folder;
}

const fs::path& PackagedDataFolder()
{
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.packaged)
        state.packaged = ResolvePackagedDataFolder(
            Environment("VESKO_DATA_ROOT"), ExecutableFolder(), fs::path(VESKO_SOURCE_DATA_DIR));
    return *state.packaged;
}

void SetPackagedDataFolder(const fs::path& folder)
{
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    state.packaged = folder;
}

void ConfigureFolders(std::optional<std::string> command_line_data_dir)
{
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    // Kept in the state because resolving happens later, in PersistentFolder. The packaged folder
    // is left as it is.
    state.command_line_data_dir = std::move(command_line_data_dir);
    state.persistent.reset();
}

std::filesystem::path StreamingAssetsFolder()
{
    // Takes no lock itself, as PackagedDataFolder does; it follows a folder set by
    // SetPackagedDataFolder on the next call.
    return PackagedDataFolder() / "streaming";
}

} // namespace eng
