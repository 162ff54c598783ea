#pragma once

#include "game/app/GameSettings.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::engine {
class SaveMeta;
}

namespace korvun::game {

class ISavedWorld;
class LaunchData;

/// The application shell: the shared settings and the saved-game files of the persistent data folder. File
/// operations never throw to their callers; each failure is logged and answered as false or none.
class App {
public:
    /// The shared settings, read from "gamesettings.bin" in the persistent data folder on first use.
    static GameSettings& sharedSettings();
    /// Whether sharedSettings has been created; never loads them.
    static bool areSharedSettingsLoaded();
    /// No win on this device nor in the cloud statistics.
    static bool IsNewPlayer();
    /// Whether that file of the persistent data folder exists.
    static bool HasSavedGame(std::string_view savefile);
    /// The launch description of a saved game, read without its campaign or scenario (it only describes the
    /// game: its reading context is closed); none when the file is missing or unreadable.
    static std::shared_ptr<LaunchData> GetSavedLauncher(std::string_view filename);
    /// Renames the header's file to a freshly generated name in the same folder, which the header then
    /// carries; false, with the header unchanged, when the file is missing or cannot be renamed.
    static bool RenameFileWithMeta(korvun::engine::SaveMeta& meta);
    static bool DeleteSavedGameWithMeta(const korvun::engine::SaveMeta& meta);
    static bool DeleteSavedGame(std::string_view filename);
    /// The full paths of the automatic saves; none at all while the quick save is missing.
    static std::vector<std::string> GatherAutosaves();
    /// Writes header (marked automatic), launch description and world in that order, built in memory and
    /// written in one atomic replacement, so a failed save leaves the previous file as it was. A full disk
    /// answers false without a log line; any other failure logs "Could not save: " and the reason.
    static bool SaveGame(ISavedWorld& world, std::string_view filename, bool isQuitting);
    /// Named save slots are not written by this build.
    static bool SaveGameWithMeta(korvun::engine::SaveMeta& meta, ISavedWorld& world, bool isQuitting);

    /// Drops the shared settings so the next use reads the file again. Tests only.
    static void ForgetSharedSettingsForTests();

private:
    static std::unique_ptr<GameSettings>& Slot();
};

} // namespace korvun::game
