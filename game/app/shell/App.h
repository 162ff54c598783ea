#pragma once

#include "game/app/shell/ExitData.h"

#include "customscenarios/IScenarioLauncher.h"
#include "foundation/core/Error.h"

#include "eng/core/Entity.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Scenes;
}

namespace korvun::engine {
class SaveMeta;
}

namespace korvun::game {

class Campaign;
class GameSettings;
struct HighScoreEntry;
class ISavedWorld;
class KorvunResolution;
class LaunchData;
class Launcher;
class PlayerSettings;
class WorldController;

/// The application shell: the shared settings and the saved-game files of the persistent data folder. File
/// operations never throw to their callers; each failure is logged and answered as false or none.
class App {
public:
    /// The shared settings, read from "gamesettings.bin" in the persistent data folder on first use.
    static GameSettings& sharedSettings();
    /// Whether sharedSettings has been created; never loads them.
    static bool areSharedSettingsLoaded();
    /// The shared settings as what builds a game hands to it: read on the game's first use, as sharedSettings.
    static PlayerSettings& SharedPlayerSettings();
    /// At the program's end: the shared settings' last asked-for write reaches the file; the answer (also
    /// logged) says why it could not.
    static com::korvunworks::foundation::Error<> FlushSharedSettings();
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
    /// A save that failed for want of disk space is the player's to fix, not a fault to report.
    static bool IsDiskFull(const std::string& reason);
    /// The full paths of the automatic saves; none at all while the quick save is missing.
    static std::vector<std::string> GatherAutosaves();
    /// The one writer of a saved game: the header record, the launch description and the world, in that order,
    /// at the current format version, built in memory and written in one atomic replacement, so a failed save
    /// leaves the previous file as it was. The error names the file and the reason.
    static com::korvunworks::foundation::Error<> WriteSavedGame(
        ISavedWorld& world, const korvun::engine::SaveMeta& meta, std::string_view filename, bool isQuitting);
    /// WriteSavedGame with a header marked automatic. A full disk answers false without a log line; any other
    /// failure logs the error ("Could not save '<file>': " and the reason).
    static bool SaveGame(ISavedWorld& world, std::string_view filename, bool isQuitting);
    /// A named save: WriteSavedGame into the header's own file, with that header; failures as SaveGame.
    static bool SaveGameWithMeta(korvun::engine::SaveMeta& meta, ISavedWorld& world, bool isQuitting);
    /// The one reader's first half: opens a saved game, reads its header and launch records and answers the
    /// launch description, which carries the file's open reading context for the world to read the rest
    /// (the campaign and scenario are the caller's, as the save keeps only their names). A missing, damaged or
    /// newer file is refused with a message naming the file and, once known, its format version.
    /// The header read is copied to `header` when one is given.
    enum class SavePath { InDataFolder, Full };
    static com::korvunworks::foundation::Error<std::shared_ptr<LaunchData>> OpenSavedGame(std::string_view filename,
        std::shared_ptr<Campaign> campaign = nullptr,
        std::shared_ptr<const com::korvunworks::foundation::Scenario> scenario = nullptr,
        korvun::engine::SaveMeta* header = nullptr, SavePath where = SavePath::InDataFolder);

    /// The running world among the loaded scenes: the world controller of the scene object "WorldController";
    /// none without that object, and none with a warning when the object has no world controller.
    template <class World = WorldController> static World* GetWorld(const eng::Scenes& scenes)
    {
        const eng::Entity* object = FindWorldObject(scenes);
        if (object == nullptr) return nullptr;
        World* world = object->template Get<World>();
        if (world == nullptr) WarnWorldObjectWithoutController();
        return world;
    }
    static constexpr std::string_view WorldObjectName = "WorldController";

    /// Queues a record for the next menu root.
    static void EnqueueExitData(ExitData exitData);
    /// Queues the record when one is given, then loads the menu scene alone in place of every open scene.
    static bool LoadMenu(std::optional<ExitData> exitData = std::nullopt);
    static constexpr std::string_view MenuScene = "DoRUV2d";

    // ---- Scenarios: results come back through the callback on the main thread, in a later frame for custom
    // folders. Start these from the main thread. ----

    using ScenarioLoaded
        = std::function<void(com::korvunworks::foundation::Error<com::korvunworks::foundation::Scenario>)>;
    /// Shows that the scenario of that title is loading; answers what ends the showing.
    using ScenarioBusy = std::function<std::function<void()>(const std::string& title)>;
    /// Reads the folder's "meta.json" here (no file: an error at once, nothing shown), then the scenario on a
    /// worker while the busy showing stands; it ends before the answer is given.
    static void LoadScenario(const std::string& path, ScenarioLoaded onLoadComplete, const ScenarioBusy& busy);
    /// Reads an official scenario from its resource folder at once; an empty name never calls back.
    static void LoadOfficialScenario(const std::string& dirName, ScenarioLoaded onLoadComplete);
    /// Why a loaded scenario cannot start a game: a region or governor this game's tables do not hold.
    static std::optional<std::string> MissingRegionOrGovernor(const com::korvunworks::foundation::Scenario& scenario);
    /// The map a scenario is played on: its own region, else the game's first map (as its launch chooses).
    static const Launcher& ScenarioMap(const com::korvunworks::foundation::Scenario& scenario);

    /// Keeps the screen awake while the game runs.
    static void ApplyGenericEngineSettings();
    /// 60 frames a second, in step with every display refresh.
    static void EngageHighFPS();
    /// 30 frames a second, in step with every second display refresh.
    static void EngageLowFPS();
    /// The screen at that size, in the window mode it has; the entry's ident is stored in the video settings,
    /// unsaved.
    static void SetResolution(const KorvunResolution& resolution);
    /// Switches the window between full screen and a window.
    static void SetFullscreen(bool fullscreen);
    static bool IsFullscreen();
    static void FocusApplicationWindow() { }

    /// Posts the entry's score, its fraction dropped, to the leaderboard `uploadIdent` when a player is signed
    /// in to the game services; a refused post is logged and sent to analytics.
    static void UploadScore(const HighScoreEntry& entry, std::string_view uploadIdent);
    static void OnScoreUploaded(bool success);

    /// Drops the shared settings so the next use reads the file again (a run that points the game at another
    /// settings file, or a test that starts from the stored file).
    static void ForgetSharedSettings();

private:
    static std::unique_ptr<GameSettings>& Slot();
    static const eng::Entity* FindWorldObject(const eng::Scenes& scenes);
    static void WarnWorldObjectWithoutController();
};

} // namespace korvun::game
