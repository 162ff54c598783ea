#pragma once

#include "game/app/progress/Unlockable.h"

#include "eng/core/Fields.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvun::game {

class CloudSettings;
class Partner;

/// The level scenes of the official maps, phone ("2d") and desktop ("3d") layouts, by their scene names.
enum class LevelScene : int32_t {
    Asadabad2d = 0,
    Khost2d = 1,
    Badghis2d = 2,
    Herat2d = 3,
    Nangahar2d = 4,
    FloodPlains2d = 5,
    Asadabad3d = 6,
    Khost3d = 7,
    Badghis3d = 8,
    Herat3d = 9,
    Nangahar3d = 10,
    FloodPlains3d = 11,
    AzureDam2d = 12,
    AzureDam3d = 13,
    Opium2d = 14,
    Opium3d = 15,
    BlackGold2d = 16,
    BlackGold3d = 17,
    Eruption2d = 18,
    Eruption3d = 19,
};
ENG_ENUM(LevelScene, "LevelScene", { "Asadabad2d", 0 }, { "Khost2d", 1 }, { "Badghis2d", 2 }, { "Herat2d", 3 },
    { "Nangahar2d", 4 }, { "FloodPlains2d", 5 }, { "Asadabad3d", 6 }, { "Khost3d", 7 }, { "Badghis3d", 8 },
    { "Herat3d", 9 }, { "Nangahar3d", 10 }, { "FloodPlains3d", 11 }, { "AzureDam2d", 12 }, { "AzureDam3d", 13 },
    { "Opium2d", 14 }, { "Opium3d", 15 }, { "BlackGold2d", 16 }, { "BlackGold3d", 17 }, { "Eruption2d", 18 },
    { "Eruption3d", 19 })

/// The scene name of a level scene ("FloodPlains2d").
std::string_view LevelSceneName(LevelScene scene);

/// One official map and the fixed table of all ten: its level scenes, sheets, texts and pictures, its governor,
/// its leaderboard and its place in the unlock chain. Its lifetime records live in the cloud statistics' integer
/// dictionary under "map_" + ident + a suffix. Entries are referred to by pointer (none means no map).
class Launcher {
public:
    using Lookup = const Launcher* (*)();

    /// The file name of a region's background picture on the multiplayer map: the region's name in lower case,
    /// spaces as "_" ("Saffron Fields" is "saffron_fields").
    static std::string MinimapBackgroundName(std::string_view regionName);

    static const Launcher& FloodPlains();
    static const Launcher& Khost();
    static const Launcher& Herat();
    static const Launcher& Badghis();
    static const Launcher& Nangahar();
    static const Launcher& Asadabad();
    static const Launcher& AzureDam();
    static const Launcher& OpiumTrail();
    static const Launcher& BlackGold();
    static const Launcher& Eruption();
    /// FloodPlains.
    static const Launcher& Default() { return FloodPlains(); }
    /// The ten in table order; searches run first to last and IsNewerThan compares positions.
    static std::span<const Launcher* const> All();

    /// Exact, case-sensitive; none when no map has the ident.
    static const Launcher* GetByIdent(std::string_view ident);
    /// The official map a player names on a command line: its ident in any case ("khost", "KHOST").
    static const Launcher* FindByName(std::string_view name);
    /// The map whose phone or desktop level scene has this name, case ignored; none otherwise.
    static const Launcher* FindByScene(std::string_view sceneName);
    /// The first map whose governor is `partner`.
    static const Launcher* WhoUnlocks(const Partner& partner);
    /// The map `map` unlocks: its next map, else its Brutal map, else none.
    static const Launcher* LeadsToPC(const Launcher& map);

    /// The int32 record under `key` in the cloud statistics' integer dictionary, or the default.
    static int32_t GetState(const std::string& key, int32_t defaultValue);
    /// Stores a record there without saving the settings.
    static void SetState(const std::string& key, int32_t value);
    /// The cloud statistics the records live in.
    static CloudSettings& Statistics();

    const Launcher* leads_to() const { return leads_to_fn ? leads_to_fn() : nullptr; }
    const Launcher* leads_to_brutal() const { return leads_to_brutal_fn ? leads_to_brutal_fn() : nullptr; }
    bool HasNextLevel() const { return leads_to() != nullptr; }
    /// True without a next map; otherwise whether the next map's unlock item is earned.
    bool HasUnlockedNextLevel() const;
    bool IsPrime(const Partner& partner) const { return partner_required == &partner; }
    /// At or after `other` in All (a map is newer than itself).
    bool IsNewerThan(const Launcher& other) const;
    const std::string& HighScoreIdent() const { return playStoreHighScoreIdent; }
    std::optional<std::string> SpeedrunHighScoreIdent() const { return std::nullopt; }

    int32_t highestCompletedDifficultyRealisticSimulation() const;
    void SetHighestCompletedDifficultyRealisticSimulation(int32_t difficulty) const;
    int32_t highestCompletedDifficultyArcadeSimulation() const;
    void SetHighestCompletedDifficultyArcadeSimulation(int32_t difficulty) const;
    int32_t highestCompletedDifficultyAnySimulation() const;
    int32_t gamesWon() const;
    void SetGamesWon(int32_t value) const;
    int32_t gamesLost() const;
    void SetGamesLost(int32_t value) const;
    int32_t gamesStarted() const;
    void SetGamesStarted(int32_t value) const;
    int32_t bestSpeedrun() const;
    void SetBestSpeedrun(int32_t turns) const;

    Lookup leads_to_fn = nullptr;
    Lookup leads_to_brutal_fn = nullptr;
    std::string ident;
    std::string nexus = "Echo";
    std::string preview_image = "khost_preview";
    std::string preview_image_computer;
    std::string minimap_texture;
    LevelScene level_scene2d = LevelScene::Khost2d;
    LevelScene level_scene3d = LevelScene::Khost3d;
    std::string playStoreHighScoreIdent;
    int32_t zone_count = 0;
    float mapIncomeMod = 0;
    std::optional<std::string> unlock_popup_message;
    Unlockable unlockable_ident = Unlockable::Khost;
    const Partner* partner_required = nullptr;
    std::string partner_required_preview_state;
    std::string visual_population = "163k";
    std::string region_name = "Smokey Mountain";
    std::string lip_name = "Large Infrastructure Project";
    ContentTier contentTier = ContentTier::Standard;
    std::string description = "A mountain surrounded by dusty clouds.";
    std::string terrain_sheet = "Terrain Values.xlsx$sheet1 ";
    std::string actions_sheet = "initiative data.xlsx$zone actions";
    std::string tag_properties_sheet = "Terrain Values.xlsx$default";
    std::array<std::string, 5> campaign_left_name;
    std::array<std::string, 5> campaign_right_name;

private:
    std::string Key(std::string_view suffix) const { return "map_" + ident + std::string(suffix); }
};

} // namespace korvun::game
