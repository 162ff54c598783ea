#pragma once

// Implemented in WorldController.cpp and WorldController*.cpp.

#include "game/app/perks/IPerkWorld.h"
#include "game/app/perks/PerkSystem.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/SavedWorld.h"
#include "game/campaign/ScoreCard.h"
#include "game/world/DebugRenderMode.h"
#include "game/world/EventDialog.h"
#include "game/world/FailReason.h"
#include "game/world/GameResults.h"
#include "game/world/PathSearch.h"
#include "game/world/Population.h"
#include "game/world/SimulationInterfaces.h"
#include "game/world/TagProperties.h"
#include "game/world/TurnTimer.h"
#include "game/world/WorldEvents.h"

#include "customscenarios/IScenarioLauncher.h"
#include "customscenarios/attributes/EditorAttributes.h"
#include "foundation/core/CountSet.h"
#include "foundation/core/MovingAverage.h"
#include "foundation/core/Rand.h"
#include "foundation/geometry/EventHandler.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class SceneLoad;
class UiRect;
} // namespace eng

namespace korvun::engine {
class InputEvents;
class TouchEvent;
} // namespace korvun::engine

namespace korvun::game {

class ITokenWorld;
class AchievementController;
class BlackGoldOilFlowAchievementController;
class Autosave;
class Lattice;
class NewsSystem;
class Partner;
class PlayerSettings;
class PendingSystem;
class DotSystem;
class WorldDots;
class Perk;
class ReplaySystem;
class Road;
class Simulator;
class IWorldTokens;
class Token;
class WorldTokens;
class WorldMeta;
class WorldPauseMenuGame;
class WorldSimulation;
class ZoneController;
class ZoneRoadNetwork;
class ZoneSelection;
class ZoneStepsController;
class WorldDebugRender;
class WorldGameEnd;
class WorldLocaleSymbols;
class WorldSaving;
class WorldScenarioSetup;
class WorldUnlocks;

/// The scene-level owner of one running game: takes the launch description, builds the world (region and
/// zone states, tag properties), registers every world system with the turn clock in the world's fixed
/// order, and drives the clock once per frame. Other parts ask it for the world's systems and zones. Its
/// themes (roads, selection, saving, scenarios, the game end, unlocks, locale symbols, debug views) are
/// classes of their own that it owns; its operations of those themes hand over to them.
class WorldController : public eng::Script,
                        public korvun::engine::IEventHandler,
                        public ISimulateQ0,
                        public ISimulationSetup,
                        public IPerkWorld,
                        public ISavedWorld,
                        public com::korvunworks::foundation::IScenarioLauncher {
    ENG_SCRIPT(WorldController, -50)

public:
    WorldController();
    WorldController(const WorldController&) = delete;
    WorldController& operator=(const WorldController&) = delete;
    ~WorldController() override;

    void Reflect(eng::Fields& f) override;

    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;

    // ---- Touches that reach the map itself, zone hover and selection ----

    /// A touch nobody else observed deselects the zone; the world only observes.
    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    Outcome TouchMove(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    void TouchEnd(korvun::engine::TouchEvent&) override { }
    Outcome HoverBegin(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    Outcome HoverMove(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    void HoverEnd(korvun::engine::TouchEvent&) override { }
    std::string HandlerName() const override { return "WorldController"; }
    /// The zone under the finger's drag, kept per finger; zones hear when hover begins and ends.
    void OnZoneHover(ZoneController* zone, const korvun::engine::TouchEvent& touch, FailReason failReason);
    void SetZoneSelected(ZoneController* zone, FailReason failReason, bool ignoreDeselect);
    /// The scene's input dispatcher, made on the world's object when the scene has none.
    korvun::engine::InputEvents* input() const { return m_input; }

    // ---- What perks reach of the running game ----

    eng::Fields SimulationFields() override;
    void SetSuperPriority(ZoneActionPriorityType priority) override;
    void AddExpensiveTechCategory(Category category) override;
    IPerkTech* FindTech(const std::string& ident) override;
    void ApplyTech(IPerkTech& tech, int32_t dir, bool isFree, bool scaleInflation, bool causesCorruption) override;
    void SpawnTrainee(int32_t numSoldiersNeeded, Partisan party, int32_t deployTurns,
        const std::vector<AttachmentType>& attachments, int32_t withdrawTimer, int32_t withdrawExtendedCount) override;
    void AddPerkAttachment(AttachmentType attachment, bool whileInGame) override;
    bool UnlockAbility(AbilityType type, SubAbilityType subAbilityType, bool force) override;
    PerkSystem& perks() override { return m_perks; }
    /// Applies the map's stretch once to everything that stretches with it: zones, their links, the lattice.
    void DoStretch();
    /// The advisors' own perks: the military recruiter's and the war hero's.
    void SetupAdvisorPerks();

    /// Has the world of the level the load activates start with the launch and the player's settings. A level
    /// loaded without a launch infers it from its scene.
    static void LaunchWhenLoaded(eng::SceneLoad& load, std::shared_ptr<LaunchData> launch, PlayerSettings& settings);
    /// The launch the world starts with at its first frame, given by what loaded its level.
    void GiveLaunch(std::shared_ptr<LaunchData> launch) { m_given_launch = std::move(launch); }
    /// The player's settings the game's rules read and count into, given by what loaded its level.
    void GivePlayerSettings(PlayerSettings& settings) { m_player_settings = &settings; }
    /// The settings the world was given; a level loaded without any uses the settings file's.
    PlayerSettings& playerSettings();
    void LateStart();
    /// Builds the world for the launch. A launch that carries a saved game builds no new game: the clock holds
    /// its set-up until ResumeSavedGame has read the saved pieces, which runs the resumed game's own set-up.
    void LoadWithLauncher(std::shared_ptr<LaunchData> launch);
    /// Reads the world's chapters from the saved game the launch carries; nothing without one. The world's
    /// first frame with its token systems joined does it by itself; a world without them is asked. The error
    /// names the cause.
    com::korvunworks::foundation::Error<> ResumeSavedGame();
    /// Whether the launch's saved game is still to be read.
    bool IsSavedGameWaiting() const { return launchdata && launchdata->loadContext != nullptr; }

    // ---- Scenarios ----

    /// A scenario launched from inside a game goes back through the menus: its launch description waits in an
    /// exit record and the menu scene is loaded, which then starts it.
    void LaunchScenario(const com::korvunworks::foundation::Scenario& scenario, bool isTest) override;
    /// Copies a scenario group onto the destination's fields of the same names (`WorldScenarioSetup`).
    static void ApplyScenarioVariables(eng::Fields& destination, std::string_view destinationType,
        com::korvunworks::foundation::ScenarioVariables& variables, com::korvunworks::foundation::VariableLevel level);
    /// A scenario file or link opened while a game runs: a scenario file asks the player to close the game
    /// first; anything else is only logged.
    void HandleLaunchQueryInGame(const std::string& pathOrLink);
    void ApplyWorldSettings() { }
    void InitTagProperties(const std::string& sheet);
    /// Registers the world's symbols of every text: the operation, governor and region, the calendar, flavour
    /// numbers and produce, the end-of-game figures and the other player's details.
    void SetupLocaleSymbols();
    /// The generic insurgent perk of one bit of a custom scenario's set; none for an unknown bit.
    static std::unique_ptr<Perk> GetScenarioPerk(int32_t id);
    /// The generic player perk of one bit; none for an unknown bit.
    static std::unique_ptr<Perk> GetScenarioPlayerPerk(int32_t id);
    const TagProperties* FindTagProperties(const std::string& ident) const;

    /// The zone under a world point; `relaxed` also takes the zone of a road or water hex.
    ZoneController* GetZoneAt(eng::Vector2 worldspace, bool relaxed);
    /// The first zone in zone order with that ident; none for "(NULL)".
    ZoneController* FindZone(const std::string& ident) const;
    /// Zone route along the links; water links only with `traverseWater`.
    PathRoute<ZoneController> Path(ZoneController& from, ZoneController& to,
        const PathHelper::ZoneCostMethod& cost_function, bool traverseWater, bool onlyRoadConnections)
    {
        return FindZonePath(from, to, zones.size(), cost_function, traverseWater, onlyRoadConnections);
    }

    using ZonePredicate = std::function<bool(const ZoneController&)>;
    /// Junctions of every two road segments that meet, and the road marks of the links between their zones.
    void ComputeRoadNetwork();
    /// The road segments along a chain of zones, from the first zone's first segment on; `finishOnFirstRoadFoundInZone`
    /// stops on entering the last zone, otherwise the chain runs on to a zone's first segment beyond it.
    std::vector<Road*> PathToRoads(const std::vector<ZoneController*>& path, bool finishOnFirstRoadFoundInZone);
    /// The groups of zones passing `isClusterPredicate` joined by land links, in zone order.
    std::vector<std::vector<ZoneController*>> ComputeClusters(const ZonePredicate& isClusterPredicate);
    /// As above, over the zones `shouldConsider` accepts only.
    std::vector<std::vector<ZoneController*>> ComputeClusters(
        const ZonePredicate& isClusterPredicate, const ZonePredicate& shouldConsider);

    WorldSimulation& global() { return *simulation; }
    bool IsSpeedLocked() const;
    bool IsTutorialActive() const { return launchdata && launchdata->tutorialMode != TutorialMode::None; }
    const LaunchData& launch() const { return *launchdata; }
    bool TutorialHasCompletedMostCivPhase() const { return false; }
    /// The own headquarters stands and, in a two-player match, the other player's too: until then the clock
    /// waits and the windows that need a headquarters stay shut.
    bool AreAllHQsPlaced() const;
    /// In a two-player match whose other headquarters has not been reported placed yet.
    bool AwaitsOtherHeadquarters() const;
    /// The headquarters is placed: the clock may run.
    void PlaceNexus(ZoneController& zone);
    /// Runs the placement once the token collection has joined the world: at once when it already has.
    void WhenTokensJoin(std::function<void()> placement);
    /// The token collection has joined: the placements that waited for it are made, in the order asked.
    void TokenCollectionJoined();
    /// Asks the game view for an event dialog; the dialogs wait in `dialogs`, in the order asked, until the
    /// view takes them. Answers whether the dialog was queued.
    bool ShowDialog(const std::string& title, const std::string& text, const std::string& image,
        ZoneController* zone = nullptr, bool allowInteraction = false,
        EventDialog::Category category = EventDialog::Category::Default);

    /// Writes or reads the whole world, chapter by chapter in the world's fixed order.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase);
    // ---- What the application shell writes of the running game ----

    /// The saved-game header's summary: the launch's names and difficulty, the region's authority, stability
    /// and peace progress, and the dates and turn of the clock.
    korvun::engine::SaveMeta::GameSummary GetSaveSummary() const override;
    LaunchData& GetLaunchData() override { return *launchdata; }
    void SerializeWorld(korvun::engine::Context& context, korvun::engine::Phase phase) override
    {
        Serialize(context, phase);
    }

    /// The quick-save file of the current launch (campaign games keep their own).
    std::string GetQuickSaveFile() const;
    /// Whether the running game may be saved now: a placed headquarters, no tutorial, no test launch and no
    /// ended game.
    bool IsSavingAllowed() const;
    /// Once per installation: a frame rate of 25 or less over the last 500 frames pauses the game and tells the
    /// player how to lighten the graphics.
    void WarnOfLowFrameRate();
    void CheckGameEnd();
    /// Whether a finished game may count towards progression: no modifier, no challenge campaign, no tutorial,
    /// no scenario.
    bool CanUnlock() const;
    /// Records a finished game once: lifetime statistics, analytics, high scores, achievements, an advisor
    /// reward, then the unlock chain of the layout (`desktopLayout`). An error inside is logged; the game end
    /// goes on.
    virtual void DoUnlocks(const ScoreCard& scoreCard);
    /// Switches the map's debug view and draws it; answers the view now shown (some views draw once and answer
    /// `Normal`). For developer tooling only.
    DebugRenderMode SetDebugRenderMode(DebugRenderMode mode);
    /// The debug views that follow the selection, drawn for the zone just selected.
    void RenderSelectionDebug(ZoneController& zone);
    /// On the oil map only: the watcher of its timed oil-flow achievement.
    std::unique_ptr<BlackGoldOilFlowAchievementController> oilFlowAchievementController;
    /// The world's achievement controller, made with the player's settings on first use.
    AchievementController& Achievements();
    virtual bool CheckWin(bool debug);
    virtual bool CheckLose(bool debug);
    /// What a score card made now is made of: the region's values and the kind of game.
    ScoreCard::EndValues ScoreCardValues(const WorldSimulation& global) const;
    // ---- Soldiers taken off the map against the player's choice; T is a soldier kind. The bodies are in
    // game/world/SoldierWithdrawal.h, included where the kinds are known. ----

    /// A soldier of kind T to withdraw, preferring ones that are not fighting; none when there is none.
    template <typename T> T* GetForcedWithdrawableSoldier();
    /// One carrying the attachment; in a match the one that can best be spared.
    template <typename T> T* GetForcedWithdrawableSoldier(AttachmentType attachment, WorldController& world);
    template <typename T> int32_t GetWithdrawingCount(AttachmentType attachment);
    /// Engaged decisions about a soldier of exactly kind T carrying the attachment.
    template <typename T> int32_t GetWithdrawCandidateCount(AttachmentType attachment);
    /// Link steps from the zone to the headquarters' zone; 10 without a headquarters.
    int32_t StepsToHeadquarters(const ZoneController& zone) const;
    /// This game as its pause menu acts on it (made on first use, kept with the world).
    WorldPauseMenuGame& PauseMenuGame();
    /// The systems registered with the clock, in order, as (name, kind) for the ones that stand in.
    const std::vector<std::unique_ptr<PendingSystem>>& PendingSystems() const { return m_pending; }
    /// A built system takes the place of its stand-in in the order; false when none stands in.
    bool TakeOverPending(const std::string& kind, ISimulate& system);
    /// The same for a system of a layer above the world that the world keeps for the game's length (the event
    /// system, the decision system); false, and the system dropped, when none stands in.
    bool AdoptPending(const std::string& kind, std::unique_ptr<ISimulate> system);
    /// The built system that took the place of that kind's stand-in; none while the stand-in holds it.
    ISimulate* TakenOver(const std::string& kind) const;
    /// The generator of the insurgents' choice of operation: its own in weekly challenges, else the shared one.
    korvun::engine::IRand& MissionRand();

    // ---- Scene references and built parts ----

    eng::Handle<Simulator> simulatorRef;
    Simulator* simulator = nullptr;
    WorldMeta* meta = nullptr;
    Lattice* lattice = nullptr;
    std::vector<ZoneController*> zones;
    std::unique_ptr<PopulationPipes> populationpipes;
    /// The authority on each zone's insurgents and army units, from the zones' creation on.
    DotSystem* dotsystem = nullptr;
    std::unique_ptr<WorldSimulation> simulation;
    std::unique_ptr<ZoneStepsController> stepsController; ///< Link steps between all zones, built at load.
    std::unique_ptr<ReplaySystem> replaySystem;
    std::unique_ptr<NewsSystem> newsSystem;
    std::unique_ptr<Autosave> autosave; ///< Runs only in challenge campaigns.
    std::map<std::string, TagProperties> tagproperties;
    korvun::engine::CountSet<std::string> counters;
    std::shared_ptr<LaunchData> launchdata;
    const Partner* partner = nullptr;
    ZoneController* selected = nullptr;
    ZoneController* nexusZone = nullptr;
    WorldTokens* tokens = nullptr; ///< The world's token collection, once it is built.
    IWorldTokens* tokenSystem = nullptr; ///< The same collection, as the world's own code reaches it.
    ITokenWorld* tokenWorld = nullptr; ///< What the zones ask of the tokens, once the collection is built.
    std::map<int32_t, ZoneController*> hoveredZones; ///< By finger id; none is kept too.
    Token* nexus = nullptr; ///< The current headquarters token; none before placement and after removal.
    bool nexusPlaced = false;
    bool allowZoneDeselect = true;
    std::vector<EventDialog> dialogs; ///< Dialogs asked of the game view and not yet taken, oldest first.
    /// Pieces of the set-up that ran before the token collection joined, waiting for it.
    std::vector<std::function<void()>> waitingForTokens;
    /// The picture of the world a saved game's header keeps (PNG bytes), from the map that can draw one; unset
    /// where none is drawn.
    std::function<std::vector<uint8_t>()> takeSavePicture;
    korvun::engine::MovingAverage fps { 500 };
    eng::Vector2 stretch { 1.0f, 1.0f }; ///< The map's stretch; a mirrored map has a negative x factor.
    WorldEvents events;
    /// Raises an analytics event of the rules (`events.analytics`). One raised while nothing listens yet (a
    /// scenario's start, raised while the level loads, before the program connects its services) waits for
    /// the first listener: `RaiseHeldAnalytics`.
    void RaiseAnalytics(std::string_view ident, std::span<const std::string> texts, std::span<const int32_t> numbers);
    /// Raises the analytics events that waited for a listener, oldest first, once.
    void RaiseHeldAnalytics();
    std::unique_ptr<ScoreCard> playerScoreCard; ///< The card of the ended or ending game.
    TurnTimer endGameTimer;
    bool gameEnded = false;
    std::optional<GameResults> results; ///< What the finished game recorded and unlocked.
    /// The desktop layout gives tokens their screen handles and walks its own chain of maps, governors and game
    /// modifiers at the game end; the phone layout (the default) has no handles and opens maps, Brutal specials
    /// and the Warlord.
    bool desktopLayout = false;
    /// The area of the map's interface that the token handles' hover tooltips are kept inside: set by the game
    /// view when it joins the world (the view lies above the world); none without a view.
    eng::Handle<eng::UiRect> mapInterfaceArea;
    DebugRenderMode debugRenderMode = DebugRenderMode::Normal;
    int32_t lastTurnGameSaved = 0; ///< The game turn at which the world was last written or read.

protected:
    /// Starts the store's per-frame answers, engages the frame-rate mode the player chose and keeps the screen
    /// awake; a headless run keeps its own time step.
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    template <int Quarter, bool TakesSetup> void RegisterPending(const std::string& name, const std::string& kind);
    void BuildZones();
    void ConnectInput();
    /// A saved game that cannot be read: logged, and the game held behind the "Loading failure" message.
    void ShowLoadingFailure(const std::string& reason);
    korvun::engine::IRand& LaunchRand();

    std::shared_ptr<korvun::engine::IRand> m_launch_rand;
    std::shared_ptr<LaunchData> m_given_launch;
    PlayerSettings* m_player_settings = nullptr;

    std::unique_ptr<korvun::engine::Rand> m_region_rand;
    // The themes, each handed the world's pieces it works on.
    std::unique_ptr<ZoneRoadNetwork> m_roads;
    std::unique_ptr<ZoneSelection> m_selection;
    std::unique_ptr<WorldSaving> m_saving;
    std::unique_ptr<WorldScenarioSetup> m_scenario_setup;
    std::unique_ptr<WorldUnlocks> m_unlocks;
    std::unique_ptr<WorldGameEnd> m_game_end;
    std::unique_ptr<WorldLocaleSymbols> m_locale_symbols;
    std::unique_ptr<WorldDebugRender> m_debug_render;
    std::unique_ptr<korvun::engine::Rand> m_mission_rand;
    /// Kept apart from and destroyed after the stand-ins that point at them.
    std::vector<std::unique_ptr<ISimulate>> m_adopted;
    std::vector<std::unique_ptr<PendingSystem>> m_pending;
    PerkSystem m_perks;
    std::unique_ptr<ISimulate> m_perk_step;
    std::unique_ptr<WorldDots> m_dots;
    std::unique_ptr<WorldPauseMenuGame> m_pause_menu_game;
    bool m_logged_full_scan = false;
    korvun::engine::InputEvents* m_input = nullptr;
    struct HeldAnalytics {
        std::string ident;
        std::vector<std::string> texts;
        std::vector<int32_t> numbers;
    };
    std::vector<HeldAnalytics> m_held_analytics;
};

} // namespace korvun::game
