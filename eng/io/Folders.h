#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

/// Where the persistent data folder may come from, strongest first.
struct PersistentFolderSources {
    std::optional<std::string> command_line; ///< --data-dir DIR
    std::optional<std::string> data_dir_env; ///< VESKO_DATA_DIR
    std::optional<std::string> xdg_data_home; ///< XDG_DATA_HOME (ignored unless absolute)
    std::optional<std::string> home; ///< HOME

    /// The environment's values, with the given command-line value.
    static PersistentFolderSources FromEnvironment(std::optional<std::string> command_line = std::nullopt);
};

/// --data-dir wins, then VESKO_DATA_DIR, then $XDG_DATA_HOME/vesko, then $HOME/.local/share/vesko; with none
/// of these, ./vesko-data. Empty values count as absent.
std::filesystem::path ResolvePersistentFolder(const PersistentFolderSources& sources);

/// The persistent data folder (saves, settings, logs). Resolved from the command line given to
/// ConfigureFolders and the environment on first use, and created then.
const std::filesystem::path& PersistentFolder();
/// Replaces the persistent data folder (tests use a fresh temporary folder); created at once.
void SetPersistentFolder(const std::filesystem::path& folder);

/// The packaged resource folder "data/" of the game: VESKO_DATA_ROOT if set, else a "data" folder next to
/// the executable (an installed game), else the source tree's "data" folder this build was made from.
const std::filesystem::path& PackagedDataFolder();
/// The choice above from given values (an empty executable folder means it is unknown).
std::filesystem::path ResolvePackagedDataFolder(const std::optional<std::string>& data_root_env,
    const std::filesystem::path& executable_folder, const std::filesystem::path& source_data_folder);
/// Replaces the packaged data folder (tests point it at fixtures).
void SetPackagedDataFolder(const std::filesystem::path& folder);

/// Files shipped with the game to be read as they are rather than through the resource store (videos, whole
/// folders handed to other code): "streaming" inside the packaged data folder.
std::filesystem::path StreamingAssetsFolder();

/// The data folder the command line named (--data-dir, as the program's option reader read it), or none; call
/// once at start-up, before the folders are used.
void ConfigureFolders(std::optional<std::string> command_line_data_dir);

} // namespace eng
