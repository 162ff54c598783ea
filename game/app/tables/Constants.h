#pragma once

#include "game/app/tables/Difficulty.h"
#include "game/app/tables/SimulationTypes.h"
#include "game/app/tables/VersusTier.h"

#include "customscenarios/Scenario.h"
#include "eng/core/Math.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace korvun::engine {
class SaveMeta;
}

namespace korvun::game {

class Campaign;
class Launcher;

/// The game's fixed values: file names, limits, frame rates, sheet ids, the save version and score bounds.
class Constants {
public:
    static constexpr std::string_view GameSettingsFile = "gamesettings.bin";
    static constexpr std::string_view QuickSaveFilename = "quicksave.vesko.save";
    static constexpr std::string_view QuickSaveCampaignFilename = "quicksave_campaign.v2.vesko.save";
    static constexpr std::string_view CampaignFilename = "campaign.v2.vesko.save";
    static constexpr std::string_view QuickSaveCampaignFilename_deprecated = "quicksave_campaign.vesko.save";
    static constexpr std::string_view CampaignFilename_deprecated = "campaign.vesko.save";
    static constexpr std::string_view SaveExtension = ".quellmarksave";
    static constexpr std::string_view SaveGameName = "com.korvunworks.vesko.cloud_data";
    static constexpr std::string_view Bundle = "com.korvunworks.quellmark";
    static constexpr std::string_view ZORUBundleId = "com.korvunworks.quellforge";
    static constexpr std::string_view AppName = "Vesko";
    static constexpr std::string_view DoRuvScene = "DoRUV2d";
    static constexpr std::string_view officialScenariosPath = "/Resources/officialscenarios";
    static constexpr std::string_view RandomNameData = "Operation name generator$export";
    static constexpr std::string_view AchievementData = "Achievements.xlsx$Achievements";
    static constexpr std::string_view NullZoneIdent = "(NULL)";
    static constexpr std::string_view DebugDrawZoneNeighboursKey = "zone-debug-neighbours-key";
    static constexpr std::string_view DebugDrawRoadNeighboursKey = "road-debug-neighbours-key";
    static constexpr std::string_view RegionControlLayer = "RegionControl";
    static constexpr std::string_view DateTimeFormat = "MM/dd/yy HH:mm:ss";
    static constexpr std::string_view DefaultOperationNameLeft = "Hopeful";
    static constexpr std::string_view DefaultOperationNameRight = "Dawn";
    static constexpr std::string_view DefaultOperationCombined = "Hopeful Dawn";
    static constexpr int32_t VeskoVersion = 47;
    static constexpr int32_t OperationCharacterLimit = 17;
    static constexpr int32_t ChatCharacterLimit = 250;
    static constexpr int32_t VictoryTurns = 5;
    static constexpr int32_t LoseTurns = 2;
    static constexpr float MaxFundsProgress = 100.0f;
    static constexpr float RoadIntersectRadius = 16.0f;
    static constexpr float PixelsPerUnit = 1.0f;
    static constexpr float PPU = 1.0f;
    static constexpr float worldMapScale = 1.0f;
    static constexpr bool NoMipMaps = false;
    static constexpr int32_t NoExtrude = 0;
    static constexpr int32_t UnitTestSeed = 1987;
    static constexpr int32_t NotificationWeeklyChallenge = 1234;
    static constexpr int32_t soldier_deployment_timeout = 22;
    static constexpr int32_t potato_mode = 25;
    static constexpr int32_t fpsHigh = 60;
    static constexpr int32_t fpsLow = 30;
    static constexpr int32_t fpsMenu = 60;
    static constexpr int32_t PositionGizmo = 10;
    static constexpr int32_t BorderGizmo = 5;
    static constexpr bool ShowOnAndroid = true;
    static constexpr bool ShowOniOS = false;

    /// The score scale of a game by difficulty 0 to 3.
    static constexpr std::array<float, 4> maxBounds { 700, 1200, 6000, 20000 };
    /// Star i of a won game is full at maxBounds[difficulty] x scoreBounds[i].
    static constexpr std::array<float, 5> scoreBounds { 0, 0.4f, 0.65f, 0.85f, 1 };
    static constexpr eng::Color InfluenceBlue { 0, 0, 1, 0.4f };
    static constexpr eng::Color Transparent { 1, 1, 1, 0 };
    static constexpr std::array<std::string_view, 1> SupportedResolutions { "N/A" };
    static constexpr std::array<float, 1> SupportedAspectRatios { 1.0f };
    static constexpr eng::Vector2 saveGameTexture { 256, 175 };
    using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;
    static const std::array<OfficialScenario, 24>& officialScenarioOrder();
    static const std::array<OfficialScenario, 7>& markTheseAsNew();

    /// The persistent data folder.
    static std::filesystem::path SaveLocation();
    static std::string StorePageURL();
    static std::string RateusURL();
    /// The scenario creator's store page.
    static std::string ScenarioCreatorStoreURL();
    /// The root of the maker's game-service server: the configured game-service address plus "/quellmark";
    /// empty while no address is configured, so the game stays offline.
    static std::string ServerRootURL();
    /// Where a phone registers its push token, on the same server; empty while no address is configured.
    static std::string PushTokenURL();
};

/// Names of enumeration values for texts.
class EnumStringifier {
public:
    static std::string ToString(CoreZoneType type);
    static std::string ToStringUpper(CoreZoneType type);
};

/// Display texts of one campaign save.
class CampaignSaveMetaBundle {
public:
    /// From a saved game's header and the active campaign (none: "Unknown" names).
    static CampaignSaveMetaBundle GetCampaignMeta(const korvun::engine::SaveMeta& meta, const Campaign* campaign);

    const Launcher* launcher = nullptr;
    std::string mapName;
    std::string partnerName;
    std::string difficulty;
    std::string reputation;
    std::string stability;
    std::string peaceProgress;
    std::string preview; ///< The map's preview sprite; empty when the header names no official map.
    std::string dateTimeMeta;
};

/// The record of this run that analytics hits carry.
class Session {
public:
    /// Drawn once per run, from a generator of its own.
    static int64_t sid();
    static inline int32_t games_started = 0;
    static inline int32_t games_won = 0;
    static inline int32_t games_lost = 0;
    static inline bool hasProcessedStartupUrl = false;
    /// Whole seconds since the application started.
    static int64_t elapsed();
};

} // namespace korvun::game
