/*
 * Starts a level, puts its systems on the turn clock and answers questions about the map. The
 * first frame runs LateStart, which settles the launch data and passes it to LoadWithLauncher;
 * that method finds the scene's map and simulator, builds the zones and registers the systems. A
 * system that joins later takes over a pending place registered for its kind. Later frames resume
 * a waiting saved game, step the simulator and move the dots. Saving, scenarios, unlocks,
 * selection and the end of the game are forwarded to helper objects created in the constructor.
 */
#include "game/world/WorldController.h"

#include "game/app/perks/Perk.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"

#include "game/world/Autosave.h"
#include "game/world/GlobalState.h"
#include "game/world/ITokenWorld.h"
#include "game/world/Lattice.h"
#include "game/world/LaunchQueries.h"
#include "game/world/NewsSystem.h"
#include "game/world/OilFlowWatcher.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/PendingSystem.h"
#include "game/world/ReplaySystem.h"
#include "game/world/Simulator.h"
#include "game/world/WorldDebugRender.h"
#include "game/world/WorldDots.h"
#include "game/world/WorldGameEnd.h"
#include "game/world/WorldLocaleSymbols.h"
#include "game/world/WorldMeta.h"
#include "game/world/WorldPauseMenu.h"
#include "game/world/WorldPlaceScripts.h"
#include "game/world/WorldSaving.h"
#include "game/world/WorldScenarioSetup.h"
#include "game/world/WorldSimulation.h"
#include "game/world/WorldUnlocks.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneRoadNetwork.h"
#include "game/world/ZoneSelection.h"
#include "game/world/ZoneSimulate.h"
#include "game/world/ZoneSteps.h"

#include "foundation/geometry/InputEvents.h"
#include "foundation/geometry/TouchEvent.h"

#include "foundation/core/Bench.h"
#include "foundation/core/Log.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scenes.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::CSVContainer;
using korvun::engine::Log;
using korvun::engine::Rand;

// WorldGameEnd receives *m_unlocks, so m_unlocks has to be declared before m_game_end in the
// class: members are initialised in declaration order, whatever the order of this list.
WorldController::WorldController()
    : m_roads(std::make_unique<ZoneRoadNetwork>(zones))
    , m_selection(std::make_unique<ZoneSelection>(selected, hoveredZones, allowZoneDeselect, events))
    , m_saving(std::make_unique<WorldSaving>(*this))
    , m_scenario_setup(std::make_unique<WorldScenarioSetup>(*this))
    , m_unlocks(std::make_unique<WorldUnlocks>(*this))
    , m_game_end(std::make_unique<WorldGameEnd>(*this, *m_unlocks))
    , m_locale_symbols(std::make_unique<WorldLocaleSymbols>(*this))
    , m_debug_render(std::make_unique<WorldDebugRender>(*this))
{
}

// Defined here, where the types held by the unique_ptr members are complete, as deleting them
// requires.
WorldController::~WorldController() = default;

void WorldController::Reflect(eng::Fields& f)
{
    f.Add("simulator", simulatorRef);
}

void WorldController::OnCreated()
{
    // A headless run's frame rate is its own time step (a simulation's turn length), chosen by its runner.
    if (GetEntity().GetScene().GetEngine().GetBackend().IsHeadless()) return;
    // A game started without the player's settings read plays at the setting's default, high.
    const bool highFPS = !App::areSharedSettingsLoaded() || App::sharedSettings().highFPS;
    if (highFPS)
        App::EngageHighFPS();
    else
        App::EngageLowFPS();
    App::ApplyGenericEngineSettings();
}

void WorldController::OnFirstFrame()
{
    // The world is loaded before input is connected, so the zones are in place when the first
    // touch arrives.
    LateStart();
    ConnectInput();
}

void WorldController::OnFrame()
{
    // A headless run's frame time is the step its runner chose, not a measure of the machine: it never feeds
    // the low-frame-rate warning.
    const float frame_time = eng::Time::unscaledDeltaTime();
    // A frame time of 0 is left out because it has no frame rate; 0.02 seconds adds 50.
    if (frame_time > 0.0f && !eng::Engine::Current().GetBackend().IsHeadless()) fps.Add(1.0f / frame_time);
    korvun::engine::Bench::Frame().Tick();
    if (IsSavedGameWaiting()) {
        // The runner puts the token systems on the world after its start, and the saved pieces need them: the
        // game holds still until they have joined.
        if (tokenSystem == nullptr) return;
        // Reading comes before the simulator's update, so the first step after a resume works on
        // the restored state. A failed read does not end the frame; the forced pause taken by
        // ShowLoadingFailure holds game time instead.
        if (const auto read = ResumeSavedGame(); read.HasError()) ShowLoadingFailure(read.ErrorText());
    }
    if (simulator != nullptr) simulator->UpdateSimulator();
    // The dots receive both game time and unscaled frame time.
    if (m_dots) m_dots->Frame(Simulator::deltaTime(), eng::Time::unscaledDeltaTime());
}

void WorldController::ShowLoadingFailure(const std::string& reason)
{
    Log::Error("Loading exception: {0}", reason);
    // Game time stands still behind the message; the player goes back to the menu from it.
    GlobalState::ForcedPause().Retain("crash");
    using korvun::engine::Locale;
    ShowDialog(Locale::Text("Loading failure"),
        Locale::Text("The saved game is corrupted. Sorry about that - it shouldn't happen again :("), "");
}

void WorldController::LaunchWhenLoaded(
    eng::SceneLoad& load, std::shared_ptr<LaunchData> launch, PlayerSettings& settings)
{
    // The launch data is shared with the callback, but the settings are captured by reference and
    // must outlive the scene's activation.
    load.onActivated = [launch = std::move(launch), &settings](eng::Scene& scene) {
        for (WorldController* world : scene.GetEngine().GetScenes().FindAllOfType<WorldController>(true)) {
            // The search covers the engine's scenes, inactive objects included, so worlds that
            // belong to another scene are passed over.
            if (&world->GetEntity().GetScene() != &scene) continue;
            world->GiveLaunch(launch);
            world->GivePlayerSettings(settings);
        }
    };
}

PlayerSettings& WorldController::playerSettings()
{
    // Settings handed over by LaunchWhenLoaded take precedence; a world started without them uses
    // the application's shared ones.
    return m_player_settings != nullptr ? *m_player_settings : App::SharedPlayerSettings();
}

void WorldController::LateStart()
{
    eng::Scenes& scenes = eng::Engine::Current().GetScenes();
    meta = scenes.FindOfType<WorldMeta>();
    // Moving the pointer out empties m_given_launch, so prepared launch data serves one start.
    std::shared_ptr<LaunchData> launch = std::move(m_given_launch);
    if (launch) {
        Log::Info("Launching with menu prepared LaunchData.");
    } else {
        const std::string scene_name = meta != nullptr ? meta->GetEntity().GetScene().Name() : std::string("null");
        Log::Info("Launching by inferring LaunchData from scene: '{0}'", scene_name);
        // Without prepared data the scene's name selects the map. An unknown name, which may be
        // the "null" used when there is no WorldMeta, falls back to the default launcher, so
        // LoadWithLauncher receives launch data on either path.
        const Launcher* map = Launcher::FindByScene(scene_name);
        if (map == nullptr) {
            Log::Warning("Could not find LaunchData for scene '{0}'. Using default.", scene_name);
            map = &Launcher::FloodPlains();
        }
        launch = std::make_shared<LaunchData>(*map);
    }
    LoadWithLauncher(launch);
}

namespace {

/// The game's perk system on the turn clock: quarter 3 and every set-up phase.
class PerkSystemStep : public ISimulateQ3, public ISimulationSetup {
public:
    explicit PerkSystemStep(WorldController& world_controller)
        : m_world(world_controller)
    {
    }
    // The perk system is fetched from the world on each call, so the step works on whatever
    // m_perks holds at that moment.
    void SimulateQ3(WorldSimulation&, WorldController&) override { m_world.perks().SimulateQ3(); }
    void Setup(WorldSimulation&, WorldController&, LoadPhase phase) override { m_world.perks().Setup(m_world, phase); }

private:
    WorldController& m_world;
};

/// The zones a level lists, each once, linked only to zones of the map: a level from outside may list a zone
/// twice, or link a zone to nothing or to a zone it does not list, and every rule walks the links to zones.
std::vector<ZoneController*> MapZones(const WorldMeta& meta)
{
    std::vector<ZoneController*> zones;
    for (const eng::Handle<ZoneController>& listed : meta.zones) {
        ZoneController* found = listed.Get();
        // An empty handle in the level's list is dropped without a warning.
        if (found == nullptr) continue;
        if (std::find(zones.begin(), zones.end(), found) != zones.end()) {
            Log::Warning("The level lists the zone '{0}' more than once; it is played once.", found->ident());
            continue;
        }
        zones.push_back(found);
    }
    // Links are checked in a second pass because a zone may link to one listed after it. With A,
    // B, A listed, the result is A, B; a link from A to itself or to an unlisted C is erased,
    // while A to B stays.
    for (ZoneController* zone : zones)
        std::erase_if(zone->neighbours, [&](const Neighbour& link) {
            ZoneController* other = link.Zone();
            if (other != nullptr && other != zone && std::find(zones.begin(), zones.end(), other) != zones.end())
                return false;
            Log::Warning(
                "The zone '{0}' has a link that leads to no other zone of the map; it is left out.", zone->ident());
            return true;
        });
    // Runs after the erasing, so each link it visits leads to a zone of the map.
    for (ZoneController* zone : zones)
        for (Neighbour& link : zone->neighbours)
            link.KeepZone();
    return zones;
}

} // namespace

korvun::engine::IRand& WorldController::LaunchRand()
{
    // The cast gives both branches the common interface type; a launch without its own generator
    // draws from the default one.
    return m_launch_rand ? *m_launch_rand : static_cast<korvun::engine::IRand&>(Rand::Default());
}

template <int Quarter, bool TakesSetup>
void WorldController::RegisterPending(const std::string& name, const std::string& kind)
{
    // The simulator is given a reference to the object, not to the vector's slot, so the place
    // keeps its address when m_pending grows. `kind` is the key TakeOverPending searches for,
    // while `name` goes to the simulator, which must already be set.
    m_pending.push_back(std::make_unique<PendingSystemOf<Quarter, TakesSetup>>(kind));
    simulator->Add(*m_pending.back(), name);
}

void WorldController::LoadWithLauncher(std::shared_ptr<LaunchData> launch)
{
    Log::Info("LoadWithLauncher and difficulty {0}", launch->difficulty);
    // `launch` is empty after this move, so everything below reads launchdata.
    launchdata = std::move(launch);
    // Set before BuildZones, whose random choice of zones draws from LaunchRand().
    m_launch_rand = launchdata->GetRand(0);
    if (launchdata->partner == nullptr) {
        Log::Warning(launchdata->loadContext
                ? "Launchdata has no partner configured. Using the default one instead. Has loadContext."
                : "Launchdata has no partner configured. Using the default one instead. No loadContext.");
        // The default is written back into the launch data too, so later readers of it see the
        // same partner as this world.
        launchdata->partner = &Partner::CivilServant();
    }
    partner = launchdata->partner;
    eng::Scenes& scenes = eng::Engine::Current().GetScenes();
    // LateStart has usually looked for this already; a direct call of LoadWithLauncher finds it
    // here. If the search finds none, inactive objects are searched and the first WorldMeta found
    // is switched on.
    if (meta == nullptr) meta = scenes.FindOfType<WorldMeta>();
    if (meta == nullptr) {
        for (WorldMeta* inactive : scenes.FindAllOfType<WorldMeta>(true)) {
            Log::Warning("Region scene root isn't active. Enabling it now.");
            inactive->GetEntity().SetActive(true);
            meta = inactive;
            break;
        }
    }
    // Loading goes on without a map: each later use of `meta` checks for null, and the zone list
    // stays empty.
    if (meta == nullptr)
        Log::Error("Unable to find component 'WorldMeta'. Likely this indicates that the level scene hasn't been "
                   "loaded yet.");
    // The reflected reference comes first, then a search of the scenes, then a new component on
    // this entity. From here on `simulator` is not null, which the registrations below rely on.
    simulator = simulatorRef.Get();
    if (simulator == nullptr) simulator = scenes.FindOfType<Simulator>();
    if (simulator == nullptr) simulator = &GetEntity().Add<Simulator>();
    simulator->world = this;
    lattice = meta != nullptr ? meta->lattice.Get() : nullptr;

    if (launchdata->tutorialMode != TutorialMode::None) RegisterPending<0, false>("tutorial", "Tutorial");
    // The startup perks go in before the advisors' perks, so SetupAdvisorPerks can see which ones
    // are already enabled.
    m_perks = PerkSystem(launchdata->GetStartupPerks());
    SetupAdvisorPerks();
    m_perk_step = std::make_unique<PerkSystemStep>(*this);
    // This achievement controller is created on the Black Gold map alone; elsewhere the pointer is
    // not set here.
    if (launchdata->meta != nullptr && launchdata->meta->ident == Launcher::BlackGold().ident)
        oilFlowAchievementController = std::make_unique<BlackGoldOilFlowAchievementController>(*this);
    simulator->Add(*m_perk_step, "perks");
    zones.clear();
    if (meta != nullptr) zones = MapZones(*meta);
    // Needs the zones gathered just above, with their stray links already removed.
    ComputeRoadNetwork();
    InitTagProperties(launchdata->meta != nullptr ? launchdata->meta->tag_properties_sheet
                                                  : std::string("Terrain Values.xlsx$default"));
    const int32_t seed = launchdata->isChallenge() ? launch_queries::ChallengeSeed(*launchdata) : 1987;
    if (launchdata->isChallenge()) {
        // A challenge gives missions and regions separate generators, so draws for one do not
        // shift the other's sequence. A challenge seed of 100 gives 103 for missions and 102 for
        // regions; without a challenge both use the default generator.
        m_mission_rand = std::make_unique<Rand>(seed + 3);
        m_region_rand = std::make_unique<Rand>(seed + 2);
    }
    RegisterPending<2, true>("tokenAttachments", "TokenAttachments");
    // Comes after MapZones because the argument depends on the zone count: 20 zones give 140.
    populationpipes = std::make_unique<PopulationPipes>(7 * static_cast<int32_t>(zones.size()));
    m_dots = std::make_unique<WorldDots>(*this);
    // Points into m_dots, so it is valid only as long as that object lives.
    dotsystem = &m_dots->dots();
    // Built before the zones and the scenario steps that follow. The generator is chosen here, so
    // m_region_rand has to be set first.
    simulation = std::make_unique<WorldSimulation>(
        *this, m_region_rand ? static_cast<korvun::engine::IRand&>(*m_region_rand) : Rand::Default());
    simulation->opname = launchdata->operationName.empty() ? std::string("Hopeful Dawn") : launchdata->operationName;
    simulator->global = simulation.get();
    SetupLocaleSymbols();
    Log::Info("Using zone_sheet '{0}'", meta != nullptr ? meta->mapdata : std::string());
    RegisterPending<0, false>("Vehicles", "VehicleSystem");
    BuildZones();
    korvun::engine::Bench::Load().Begin("Zone Distances");
    stepsController = std::make_unique<ZoneStepsController>(zones);
    stepsController->SetUpZoneDistances(zones);
    korvun::engine::Bench::Load().End("Zone Distances");
    // Groups and the start date are applied after BuildZones, when the zones already carry their
    // sheet values and their own scenario values.
    m_scenario_setup->ApplyScenarioGroups();
    m_scenario_setup->ApplyScenarioStartDate();
    // Each lake and river keeps this place on the turn clock for its look, which greys and groups it.
    if (meta != nullptr)
        for (const WaterOutline& body : meta->water)
            RegisterPending<3, true>("water", body.TurnClockKind());
    simulator->Add(*this, "WorldController");
    RegisterPending<2, true>("ZoneActions", "ZoneActions");
    RegisterPending<0, false>("Tokens", "WorldTokens");
    simulator->Add(*m_dots, "DotSystem");
    RegisterPending<0, true>("Missions", "MissionController");
    if (lattice != nullptr) simulator->Add(*lattice, "Lattice");
    RegisterPending<0, true>("Techs", "TechCard");
    RegisterPending<0, false>("Deployment", "Deployment");
    RegisterPending<0, false>("arrows", "SupportArrows");
    simulator->Add(*populationpipes, "PopPipes");
    RegisterPending<1, true>("GameEvents", "GameEvents");
    RegisterPending<3, true>("GameDecisions", "GameDecisions");
    RegisterPending<0, true>("Abilities", "AbilitySystem");
    RegisterPending<0, true>("GameView", "GameView");
    RegisterPending<0, true>("DebugFeatures", "DebugFeatures");
    RegisterPending<0, true>("DebugButtons", "DebugButtons");
    // Like the other systems created here, it is owned by a member of this class; the simulator
    // receives a reference.
    replaySystem = std::make_unique<ReplaySystem>(*this);
    simulator->Add(*replaySystem, "ReplaySystem");
    RegisterPending<0, true>("SoundMachine", "SoundMachine");
    RegisterPending<0, true>("AnimationMachine", "AnimationMachine");
    RegisterPending<0, false>("Achievements", "AchievementController");
    newsSystem = std::make_unique<NewsSystem>();
    simulator->Add(*newsSystem, "NewsSystem");
    RegisterPending<0, false>("clouds", "Clouds");
    // The object exists in each game, but only a challenge campaign puts it on the turn clock.
    autosave = std::make_unique<Autosave>();
    if (launchdata->isChallengeCampaign()) simulator->Add(*autosave, "autosave");
    ApplyWorldSettings();
    m_scenario_setup->RaiseScenarioAnalytics();
}

void WorldController::BuildZones()
{
    korvun::engine::Bench::Load().Begin("Simulation and CSV");
    std::optional<CSVContainer> sheet;
    // A level that names no sheet leaves `sheet` empty; the zones are still built, each with a
    // warning and the defaults of its simulation.
    if (meta != nullptr && !meta->mapdata.empty()) sheet = CSVContainer::CreateFromAsset(meta->mapdata, true, 0);
    korvun::engine::RandomPicker<ZoneSimulate*> picker(LaunchRand());
    for (size_t i = 0; i < zones.size(); ++i) {
        ZoneController& zone = *zones[i];
        zone.world = this;
        // The index equals the zone's position in `zones`, so that list must not be reordered
        // afterwards.
        zone.index = static_cast<int32_t>(i);
        zone.simulation = std::make_unique<ZoneSimulate>(zone, *this);
        picker.Add(zone.simulation.get());
        // -1 covers both a missing sheet and a row that is not found.
        const int row = sheet ? sheet->FindRow("ident", zone.ident()) : -1;
        if (row < 0) {
            Log::Warning("Zone ident '{0}' is not found in the spreadsheet.", zone.ident());
        } else {
            eng::Fields fields = eng::Fields::Of(*zone.simulation);
            // Field errors are logged and the zone stays in the game.
            for (const auto& error : sheet->LoadFields(row, fields, zone))
                Log::Warning("Zone '{0}': {1}", zone.ident(), error.ErrorText());
        }
        // Applied after the sheet row, so a scenario's values override those of the sheet.
        m_scenario_setup->ApplyScenarioZone(zone);
        simulator->Add(zone, "zone");
    }
    korvun::engine::Bench::Load().End("Simulation and CSV");
    // Rounded up, so a map with any zones marks at least one: 10 zones give 1.5 and therefore 2,
    // and an empty map gives 0.
    const int32_t n = static_cast<int32_t>(std::ceil(0.15f * static_cast<float>(zones.size())));
    Log::Debug("picking {0} zones", n);
    // The count test ends the loop early if the picker has nothing left to offer.
    for (int32_t i = 0; i < n && picker.Count() > 0; ++i)
        picker.Pick()->ignore_priorities = true;
}

void WorldController::InitTagProperties(const std::string& sheet_name)
{
    std::optional<CSVContainer> sheet = CSVContainer::CreateFromAsset(sheet_name, true, 0);
    // Without the sheet the table stays as it was, and FindTagProperties answers null for idents
    // it does not hold.
    if (!sheet) return;
    for (int row = 0; row < sheet->Count(); ++row) {
        // The index is the row in the sheet, not the place in the table, so a skipped duplicate
        // still uses up its number.
        TagProperties properties(row);
        // A row with field errors is still entered, under whatever ident was read.
        for (const auto& error : sheet->Load(row, properties))
            Log::Warning("Tag properties row {0} of '{1}': {2}", row, sheet_name, error.ErrorText());
        if (tagproperties.contains(properties.ident)) {
            Log::Warning("Tag property ident '{0}' is a duplicate. Only the first instance is kept.", properties.ident);
            continue;
        }
        tagproperties.emplace(properties.ident, properties);
    }
    Log::Verbose("Read {0} tag properties from sheet '{1}'.", tagproperties.size(), sheet_name);
}

const TagProperties* WorldController::FindTagProperties(const std::string& ident) const
{
    const auto found = tagproperties.find(ident);
    // The pointer leads into the table itself, so it must not be kept beyond the life of its
    // entry.
    return found == tagproperties.end() ? nullptr : &found->second;
}

void WorldController::SetupAdvisorPerks()
{
    const auto enable = [this](const char* advisor, int32_t perk_ident) {
        // The perk is added only if the launch has the advisor and the perk is not yet enabled, so
        // a startup perk is not added a second time.
        if (!launch_queries::HasStaff(*launchdata, advisor) || m_perks.IsEnabled(perk_ident)) return;
        const Perk* perk = nullptr;
        // An ident that finds no perk is passed over without a message.
        if (Perk::FindByIdent(perk_ident).TryGet(perk) && perk != nullptr) m_perks.Add(*perk, false);
    };
    enable("MilitaryRecruiter", 40);
    enable("WarHero", 56);
}

eng::Fields WorldController::SimulationFields()
{
    // Valid only after LoadWithLauncher has created the simulation, which is dereferenced here.
    return eng::Fields::Of(*simulation);
}

void WorldController::SetSuperPriority(ZoneActionPriorityType priority)
{
    simulation->super_priority = priority;
}

void WorldController::AddExpensiveTechCategory(Category category)
{
    // The initiatives card keeps the expensive categories; until it exists the request has nowhere to go.
    Log::Debug("Expensive initiative category {0} noted without an initiatives card.", static_cast<int32_t>(category));
}

IPerkTech* WorldController::FindTech(const std::string& ident)
{
    Log::Info("Tech with ident {0} not found. May have been disabled or spelled incorrectly.", ident);
    return nullptr;
}

void WorldController::ApplyTech(IPerkTech&, int32_t, bool, bool, bool) { }

void WorldController::SpawnTrainee(int32_t numSoldiersNeeded, Partisan party, int32_t deployTurns,
    const std::vector<AttachmentType>& attachments, int32_t withdrawTimer, int32_t withdrawExtendedCount)
{
    // A missing token world and one that answers false end the same way, in the warning below.
    if (tokenWorld != nullptr
        && tokenWorld->SpawnTrainee(
            numSoldiersNeeded, party, deployTurns, attachments, withdrawTimer, withdrawExtendedCount))
        return;
    Log::Warning("No deployment to train {0} soldier(s) of party {1} for a perk.", numSoldiersNeeded,
        static_cast<int32_t>(party));
}

void WorldController::AddPerkAttachment(AttachmentType attachment, bool whileInGame)
{
    // The request goes to the handler if one is set; otherwise it is logged and not kept for
    // later.
    if (events.addPerkAttachment) {
        events.addPerkAttachment(attachment, whileInGame);
        return;
    }
    Log::Warning("No token attachments to receive the perk attachment {0}.", static_cast<int32_t>(attachment));
}

bool WorldController::UnlockAbility(AbilityType type, SubAbilityType subAbilityType, bool force)
{
    // With no handler set the answer is false, so a caller cannot tell that apart from a refused
    // unlock.
    return events.unlockAbility ? events.unlockAbility(type, subAbilityType, force) : false;
}

void WorldController::SimulateQ0(WorldSimulation& global_state, WorldController&)
{
    // The end-of-game step runs first, so turnStepped listeners see the state it leaves.
    m_game_end->TurnStep(global_state);
    events.turnStepped.Invoke();
}

void WorldController::Setup(WorldSimulation& global_state, WorldController& world, LoadPhase phase)
{
    // The global simulation runs each phase before the world's own part of it.
    simulation->Setup(global_state, world, phase);
    if (phase == LoadPhase::SpawningPrimary) {
        // Mirroring negates the horizontal stretch: (1, 1) becomes (-1, 1). It happens in this one
        // phase; running the phase twice would flip the map back.
        if (launchdata->flipMap()) stretch.x = -stretch.x;
        DoStretch();
    }
    if (phase == LoadPhase::Secondary && launchdata->scenario) m_scenario_setup->UnlockScenarioManualAbilities();
}

void WorldController::DoStretch()
{
    // A stretch of exactly (1, 1) changes nothing, so the transforms are left alone.
    if (stretch.x == 1.0f && stretch.y == 1.0f) return;
    // The map's root object carries the zones, so their reference points follow its scale.
    if (meta != nullptr) {
        eng::Transform& root = meta->GetTransform();
        const eng::Vector3 scale = root.LocalScale();
        // The stretch multiplies the scale the level already has: a scale of 2 with a stretch of
        // -1 gives -2. Calling this again would apply it once more.
        root.SetLocalScale({ scale.x * stretch.x, scale.y * stretch.y, scale.z });
    }
    // Zones and lattice are stretched by their own calls in addition to the root's scale, and must
    // receive the same factors to stay aligned.
    for (ZoneController* zone : zones)
        zone->Stretch(stretch);
    if (lattice != nullptr) lattice->Stretch(stretch);
}

bool WorldController::IsSpeedLocked() const
{
    // Multiplayer locks the speed whatever the simulation says.
    if (launchdata && launchdata->isMultiplayer()) return true;
    // Speeds are compared by their numeric order, so a value equal to Pause or below it does not
    // count as a lock.
    return simulation != nullptr
        && static_cast<int32_t>(simulation->lock_to_speed()) > static_cast<int32_t>(Simulator::GameSpeed::Pause);
}

bool WorldController::TakeOverPending(const std::string& kind, ISimulate& system)
{
    // The first place of the kind is used and the search ends there, even if another place has the
    // same kind.
    for (const std::unique_ptr<PendingSystem>& pending : m_pending)
        if (pending->kind == kind) {
            pending->takenOverBy = &system;
            // A system that joins after the set-up began runs the phases it missed, in their order.
            if (auto* setup = dynamic_cast<ISimulationSetup*>(&system);
                setup != nullptr && dynamic_cast<ISimulationSetup*>(pending.get()) != nullptr) {
                // Reached only when both the place and the joining system take part in set-up.
                pending->setupTakenOverBy = setup;
                // The loop runs over a copy of the phases, so it stays valid even if a Setup call
                // changes the place's list. If Init-like phases A and B have run, the newcomer
                // gets A, then B.
                for (const LoadPhase phase : std::vector<LoadPhase>(pending->phasesRun))
                    if (simulation != nullptr) setup->Setup(*simulation, *this, phase);
            }
            return true;
        }
    return false;
}

ISimulate* WorldController::TakenOver(const std::string& kind) const
{
    const PendingSystem* place = PendingPlace(*this, kind);
    // Null means either that no such place exists or that nobody has taken it over yet.
    return place != nullptr ? place->takenOverBy : nullptr;
}

korvun::engine::IRand& WorldController::MissionRand()
{
    if (m_mission_rand) return *m_mission_rand;
    return Rand::Default();
}

bool WorldController::AdoptPending(const std::string& kind, std::unique_ptr<ISimulate> system)
{
    // On a refusal the system is destroyed when this call returns, because ownership was passed in
    // by value.
    if (system == nullptr || !TakeOverPending(kind, *system)) return false;
    // Moving the unique_ptr does not move the object, so the pointer stored in the place stays
    // valid while m_adopted holds the system.
    m_adopted.push_back(std::move(system));
    return true;
}

bool WorldController::AwaitsOtherHeadquarters() const
{
    const OpponentWorldInfo* other = simulation != nullptr ? simulation->opponentWorld : nullptr;
    // With no opponent world there is nothing to wait for, so AreAllHQsPlaced depends on this
    // player's headquarters alone.
    return other != nullptr && !other->multiplayerHQPlaced;
}

bool WorldController::AreAllHQsPlaced() const
{
    return nexusPlaced && !AwaitsOtherHeadquarters();
}

void WorldController::PlaceNexus(ZoneController& zone)
{
    nexusZone = &zone;
    nexusPlaced = true;
    if (zone.simulation) zone.simulation->has_militairy_hq = true;
    // The simulator is told last, when the zone, the flag and the zone's own mark are already set
    // for whatever it does in response.
    if (simulator != nullptr) simulator->NexusIsPlaced();
}

void WorldController::WhenTokensJoin(std::function<void()> placement)
{
    // Runs at once when the tokens are present, otherwise waits for TokenCollectionJoined; callers
    // need not know which case applies.
    if (tokenSystem != nullptr)
        placement();
    else
        waitingForTokens.push_back(std::move(placement));
}

void WorldController::TokenCollectionJoined()
{
    // The list is moved out before any placement runs, so a placement that calls WhenTokensJoin
    // cannot disturb this loop. Placements run in the order they were handed in.
    std::vector<std::function<void()>> waiting = std::move(waitingForTokens);
    waitingForTokens.clear();
    for (const std::function<void()>& placement : waiting)
        placement();
}

bool WorldController::ShowDialog(const std::string& title, const std::string& text, const std::string& image,
    ZoneController* zone, bool allowInteraction, EventDialog::Category category)
{
    // The dialog is only queued here, and the answer is true in every case.
    dialogs.push_back({ title, text, image, zone, allowInteraction, category });
    return true;
}

ZoneController* WorldController::FindZone(const std::string& ident) const
{
    // The text "(NULL)" stands for no zone and is answered before the search; an unknown ident
    // gives null as well.
    if (ident == "(NULL)") return nullptr;
    for (ZoneController* zone : zones)
        if (zone->ident() == ident) return zone;
    return nullptr;
}

// Lets the hex under the point decide where it can and falls back on outline tests near borders.
// For a border hex of zone A, A's outline is tried first, then those of its neighbours, so a point
// just across the line is answered with B.
ZoneController* WorldController::GetZoneAt(eng::Vector2 worldspace, bool relaxed)
{
    const auto passes = [worldspace](const ZoneController& zone) { return zone.PassesOutlineTest(worldspace); };
    Hex* hex = lattice != nullptr ? lattice->GetHexAt(worldspace) : nullptr;
    // Without a lattice, or for a point with no hex, each zone's outline is tested in turn; the
    // message about it is logged once per world.
    if (hex == nullptr) {
        if (!m_logged_full_scan) {
            m_logged_full_scan = true;
            Log::Info("GetZoneAt() used strategy 4 - that's not great for performance");
        }
        for (ZoneController* zone : zones)
            if (passes(*zone)) return zone;
        return nullptr;
    }
    ZoneController* own = hex->Zone();
    if (own != nullptr) {
        // A hex well inside its zone needs no outline test. A relaxed query also accepts the owner
        // of a water or road hex without one.
        if ((hex->isInsideZone && !hex->isBorder)
            || (relaxed && (hex->terrain == Hex::Terrain::Water || hex->terrain == Hex::Terrain::Road)))
            return own;
        if (passes(*own)) return own;
        for (const Neighbour& link : own->neighbours)
            if (ZoneController* other = link.Zone(); other != nullptr && passes(*other)) return other;
    }
    // When no outline claims the point, a hex inside its zone still answers with its owner;
    // otherwise there is no zone.
    return hex->isInsideZone ? own : nullptr;
}

void WorldController::RaiseAnalytics(
    std::string_view ident, std::span<const std::string> texts, std::span<const int32_t> numbers)
{
    // With no listener yet, the event is held until RaiseHeldAnalytics.
    if (events.analytics.ListenerCount() > 0) {
        events.analytics.Invoke(ident, texts, numbers);
        return;
    }
    // The ident, texts and numbers are copied, since the view and the spans refer to memory the
    // caller owns.
    m_held_analytics.push_back(
        { std::string(ident), { texts.begin(), texts.end() }, { numbers.begin(), numbers.end() } });
}

void WorldController::RaiseHeldAnalytics()
{
    // The held list is emptied before the first event goes out, and the events keep their order.
    // They are not held again, so a listener should be attached before this is called.
    for (const HeldAnalytics& held : std::exchange(m_held_analytics, {}))
        events.analytics.Invoke(std::string_view(held.ident), std::span<const std::string>(held.texts),
            std::span<const int32_t>(held.numbers));
}

WorldPauseMenuGame& WorldController::PauseMenuGame()
{
    // Created on first use, then the same object is returned.
    if (!m_pause_menu_game) m_pause_menu_game = std::make_unique<WorldPauseMenuGame>(*this);
    return *m_pause_menu_game;
}

void WorldController::ConnectInput()
{
    // A second call does nothing, so the world is not subscribed twice.
    if (m_input != nullptr) return;
    m_input = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<korvun::engine::InputEvents>();
    // A scene without an input component gets one on this entity.
    if (m_input == nullptr) m_input = &GetEntity().Add<korvun::engine::InputEvents>();
    m_input->Subscribe(*this, -1);
}

WorldController::Outcome WorldController::TouchBegin(korvun::engine::TouchEvent& touch)
{
    m_selection->OnUnobservedTouch(touch);
    // The outcome is the same whether or not the selection made use of the touch.
    return Outcome::Observed;
}

void WorldController::OnZoneHover(ZoneController* zone, const korvun::engine::TouchEvent& touch, FailReason failReason)
{
    m_selection->OnZoneHover(zone, touch, failReason);
}

void WorldController::SetZoneSelected(ZoneController* zone, FailReason failReason, bool ignoreDeselect)
{
    m_selection->SetZoneSelected(zone, failReason, ignoreDeselect);
}

void WorldController::ComputeRoadNetwork()
{
    m_roads->ComputeRoadNetwork();
}

std::vector<Road*> WorldController::PathToRoads(
    const std::vector<ZoneController*>& path, bool finishOnFirstRoadFoundInZone)
{
    return m_roads->PathToRoads(path, finishOnFirstRoadFoundInZone);
}

std::vector<std::vector<ZoneController*>> WorldController::ComputeClusters(const ZonePredicate& isClusterPredicate)
{
    // The second predicate accepts each zone, so this overload leaves none out of consideration.
    return m_roads->ComputeClusters(isClusterPredicate, [](const ZoneController&) { return true; });
}

std::vector<std::vector<ZoneController*>> WorldController::ComputeClusters(
    const ZonePredicate& isClusterPredicate, const ZonePredicate& shouldConsider)
{
    return m_roads->ComputeClusters(isClusterPredicate, shouldConsider);
}

void WorldController::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    m_saving->Serialize(context, phase);
}

com::korvunworks::foundation::Error<> WorldController::ResumeSavedGame()
{
    // OnFrame calls this once the token systems are present and shows the failure dialog if an
    // error comes back.
    return m_saving->ResumeSavedGame();
}

korvun::engine::SaveMeta::GameSummary WorldController::GetSaveSummary() const
{
    return m_saving->GetSaveSummary();
}

std::string WorldController::GetQuickSaveFile() const
{
    return m_saving->GetQuickSaveFile();
}

bool WorldController::IsSavingAllowed() const
{
    return m_saving->IsSavingAllowed();
}

void WorldController::LaunchScenario(const com::korvunworks::foundation::Scenario& scenario, bool isTest)
{
    m_scenario_setup->LaunchScenario(scenario, isTest);
}

void WorldController::ApplyScenarioVariables(eng::Fields& destination, std::string_view destinationType,
    com::korvunworks::foundation::ScenarioVariables& variables, com::korvunworks::foundation::VariableLevel level)
{
    // Called on the type rather than on m_scenario_setup: the result depends on the arguments and
    // not on this world's helper.
    WorldScenarioSetup::ApplyScenarioVariables(destination, destinationType, variables, level);
}

void WorldController::HandleLaunchQueryInGame(const std::string& pathOrLink)
{
    m_scenario_setup->HandleLaunchQueryInGame(pathOrLink);
}

void WorldController::WarnOfLowFrameRate()
{
    m_game_end->WarnOfLowFrameRate();
}

void WorldController::CheckGameEnd()
{
    m_game_end->CheckGameEnd();
}

bool WorldController::CheckWin(bool debug)
{
    return m_game_end->CheckWin(debug);
}

bool WorldController::CheckLose(bool debug)
{
    return m_game_end->CheckLose(debug);
}

ScoreCard::EndValues WorldController::ScoreCardValues(const WorldSimulation& global) const
{
    return m_game_end->ScoreCardValues(global);
}

int32_t WorldController::StepsToHeadquarters(const ZoneController& zone) const
{
    // Until a headquarters is placed, the fixed distance of 10 steps is answered for whichever
    // zone is asked about.
    if (!nexusPlaced || nexusZone == nullptr) return 10;
    return zone.StepsTo(*nexusZone);
}

bool WorldController::CanUnlock() const
{
    return m_unlocks->CanUnlock();
}

void WorldController::DoUnlocks(const ScoreCard& scoreCard)
{
    m_unlocks->DoUnlocks(scoreCard);
}

AchievementController& WorldController::Achievements()
{
    // The controller belongs to m_unlocks, so the reference must not outlive this world.
    return m_unlocks->Achievements();
}

void WorldController::SetupLocaleSymbols()
{
    m_locale_symbols->SetupLocaleSymbols();
}

std::unique_ptr<Perk> WorldController::GetScenarioPerk(int32_t id)
{
    // Ownership of the returned perk passes to the caller, as it does for the player variant
    // below.
    return WorldLocaleSymbols::GetScenarioPerk(id);
}

std::unique_ptr<Perk> WorldController::GetScenarioPlayerPerk(int32_t id)
{
    return WorldLocaleSymbols::GetScenarioPlayerPerk(id);
}

DebugRenderMode WorldController::SetDebugRenderMode(DebugRenderMode mode)
{
    return m_debug_render->SetDebugRenderMode(mode);
}

void WorldController::RenderSelectionDebug(ZoneController& zone)
{
    m_debug_render->RenderSelectionDebug(zone);
}

} // namespace korvun::game
