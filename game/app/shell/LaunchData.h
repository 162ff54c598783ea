#pragma once

#include "game/app/shell/LaunchNeighbours.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/DynBitSet.h"
#include "foundation/core/Error.h"
#include "foundation/data/Serializable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::engine {
class IRand;
class LoadContext;
} // namespace korvun::engine

namespace korvun::game {

class Launcher;
class Partner;
class Perk;

/// One game to start: the map, the initiatives sheet, difficulty, governor, operation name, modifiers, advisors
/// and start-up perks, and whether it belongs to a tutorial, campaign, weekly challenge, scenario or match. Every
/// saved game carries it as its second record ("LaunchData"); a saved game is resumed by building one from the
/// save. Maps, governors, perks, campaigns and scenarios are shared; the description owns its sets and lists.
class LaunchData : public korvun::engine::Serializable {
public:
    enum class GameMode : int32_t {
        STANDARD_REALISTIC = 0,
        STANDARD_ARCADE = 1,
        SPEEDRUN = 2,
        CAMPAIGN = 3,
        CHALLENGE = 4,
        MULTIPLAYER_VERSUS = 5,
        MULTIPLAYER_COOP = 6,
        CUSTOMSCENARIO = 7,
        OFFICIALSCENARIO = 8,
        CHEATS = 9,
        TUTORIAL_CIVILIAN = 10,
        TUTORIAL_MILITARY = 11,
        UNKWOWN = 12,
    };

    static constexpr std::string_view DefaultInitiativesSheet = "initiative data.xlsx$i4 initiatives";

    /// A new game on a map.
    explicit LaunchData(const Launcher& launcher, std::shared_ptr<Campaign> campaign = nullptr,
        std::optional<MultiplayerMetadata> mpMetaData = std::nullopt);
    /// A game from a loaded scenario (none: the defaults on the default map).
    LaunchData(std::shared_ptr<const com::korvunworks::foundation::Scenario> scenario, bool isTest);
    /// A game resumed from a save: the launch record is read from the context, which stays open for the world.
    /// Damaged data throws DataFormatError (see Read).
    LaunchData(std::shared_ptr<korvun::engine::LoadContext> context, std::shared_ptr<Campaign> campaign,
        std::shared_ptr<const com::korvunworks::foundation::Scenario> scenario);

    /// The same as a result: damaged data (a record cut short, counts beyond the file) is refused with the
    /// reader's reason instead of thrown.
    static com::korvunworks::foundation::Error<std::shared_ptr<LaunchData>> Read(
        std::shared_ptr<korvun::engine::LoadContext> context, std::shared_ptr<Campaign> campaign,
        std::shared_ptr<const com::korvunworks::foundation::Scenario> scenario);

    /// A tutorial game: the tutorial's map Khost at difficulty 0 with the governor Civil Servant.
    static std::shared_ptr<LaunchData> ForTutorial(TutorialMode mode);
    /// A tutorial game on a given map at a given difficulty, with the governor Civil Servant.
    static std::shared_ptr<LaunchData> ForTutorial(TutorialMode mode, const Launcher& map, int32_t difficulty);

    bool isMultiplayer() const { return lobbyID != 0; }
    bool isChallenge() const { return challenge != nullptr; }
    bool isCampaign() const { return campaign != nullptr; }
    bool isScenario() const { return scenario != nullptr; }
    bool isChallengeCampaign() const { return isCampaign() || isChallenge(); }
    bool isCustomScenario() const;
    bool IsScenario(com::korvunworks::foundation::MetaVariables::OfficialScenario scen) const;
    bool isArcadeAllowed() const;
    bool flipMap() const;
    std::string GetActualRegionName() const;
    /// A generator seeded for this game's reproducible choices in matches and challenges, else the shared one.
    std::shared_ptr<korvun::engine::IRand> GetRand(int32_t seedOffset) const;
    GameMode GetGameMode(bool cheatIsGameMode) const;
    /// The mode's name as analytics events and crash reports carry it.
    static std::string_view GameModeName(GameMode mode);
    static std::string GetVerySelectiveGameModeLocalisedString(GameMode mode);

    void AddStartupPerk(const Perk& perk) { startupPerks.push_back(&perk); }
    void AddStartupPerks(const std::vector<const Perk*>& perks);
    void RemoveAllStartupPerks() { startupPerks.clear(); }
    std::vector<const Perk*>& GetStartupPerks() { return startupPerks; }
    void SetupInitiatives();

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    const Launcher* meta = nullptr;
    std::string initiatives_sheet = std::string(DefaultInitiativesSheet);
    std::shared_ptr<korvun::engine::LoadContext> loadContext;
    int32_t difficulty = Difficulty::Normal;
    const Partner* partner = nullptr;
    std::string operationName = "Hopeful Dawn";
    korvun::engine::DynBitSet cheats;
    korvun::engine::DynBitSet staff;
    std::vector<const Perk*> startupPerks;
    TutorialMode tutorialMode = TutorialMode::None;
    std::shared_ptr<Gauntlet> gauntlet;
    std::shared_ptr<Campaign> campaign;
    std::shared_ptr<Challenge> challenge;
    bool isSpeedrun = false;
    bool isArcade = false;
    std::shared_ptr<const com::korvunworks::foundation::Scenario> scenario;
    bool isTest = false;
    bool isConfigured = false;
    uint64_t lobbyID = 0;
    std::optional<PlayerDetails> opponentData;
    int32_t multiplayerSeed = 0;
    std::optional<MultiplayerMetadata> multiplayerMetadata;
    bool muteChatOnStart = false;

private:
    LaunchData();
    void AppendScenarioPerks();
    void SerializeGauntlet(korvun::engine::Context& context);

    /// The display-only perks made from the scenario's perk cards; the start-up list refers to them.
    std::vector<std::shared_ptr<const Perk>> m_scenarioPerks;
};

} // namespace korvun::game
