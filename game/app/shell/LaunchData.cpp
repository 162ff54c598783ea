/*
 * Describes one game to be started: map, partner, difficulty, perks, initiatives and the mode it
 * belongs to. A launch comes from a map, a scenario, a tutorial or a save, and each constructor
 * begins with the defaults and then overrides them. `Serialize` stores tables and campaign parts
 * by ident or guid and looks them up again on loading. The mode is not stored as such:
 * `GetGameMode` derives it from the fields that are set.
 */
#include "game/app/shell/LaunchData.h"

#include "game/app/perks/Perk.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Log.h"
#include "foundation/core/OffsetSeed.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Context.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/Locale.h"

#include <filesystem>

namespace korvun::game {

using com::korvunworks::foundation::MetaVariables;
using com::korvunworks::foundation::Scenario;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SerializationVersion;

namespace {
// Stands in the save where a partner's ident would be, so the field is present even without a
// partner. Changing the text would make older saves look for a partner of that name.
constexpr std::string_view NO_PARTNER = "no-partner";
constexpr int32_t PERK_LEFT_OUT_OF_ALL_REBEL_PERKS = 149;
} // namespace

// The other constructors delegate here, so `meta` and `partner` point at something before anything
// else runs.
LaunchData::LaunchData()
    : meta(&Launcher::Default())
    , partner(&Partner::CivilServant())
{
}

LaunchData::LaunchData(
    const Launcher& launcher, std::shared_ptr<Campaign> campaignRun, std::optional<MultiplayerMetadata> mpMetaData)
    : LaunchData()
{
    meta = &launcher;
    campaign = std::move(campaignRun);
    multiplayerMetadata = mpMetaData;
    // Must follow the metadata assignment, since the choice of sheet depends on it.
    SetupInitiatives();
}

// A null scenario is accepted and leaves an ordinary launch on the default map.
LaunchData::LaunchData(std::shared_ptr<const Scenario> loaded, bool test)
    : LaunchData()
{
    scenario = std::move(loaded);
    if (scenario) {
        const auto& overview = scenario->overview;
        using MapType = com::korvunworks::foundation::Map::Type;
        using DifficultyType = com::korvunworks::foundation::Difficulty::Type;
        if (overview.scenario_map_selection != MapType::Any) {
            // The map is matched by name: the enumerator's own name must equal a launcher's ident.
            // Where none does, the default map stays.
            const auto name
                = EngEnumInfo(eng::EnumTag<MapType> {}).NameOf(static_cast<int64_t>(overview.scenario_map_selection));
            if (const Launcher* map = name ? Launcher::GetByIdent(*name) : nullptr) meta = map;
        }
        isTest = test;
        operationName = overview.opname.empty() ? Locale::Text("Hopeful Dawn") : overview.opname;
        // The scenario's scale has `Any` apart from the real levels and sits one higher than the
        // game's, so a stored 3 becomes difficulty 2. For `Any` the default is kept.
        if (overview.difficulty != DifficultyType::Any) difficulty = static_cast<int32_t>(overview.difficulty) - 1;
        partner = Partner::Find(overview.scenario_governor_selection);
        startupPerks.clear();
        // This official scenario starts with every perk of type `REBEL` except the one ident left
        // out above. The scenario's own perks follow after them.
        if (scenario->meta.officialScenario == MetaVariables::OfficialScenario::AllRebelPerks)
            for (const Perk* perk : Perk::All())
                if (perk->perktype == PerkType::REBEL && perk->ident != PERK_LEFT_OUT_OF_ALL_REBEL_PERKS)
                    startupPerks.push_back(perk);
        AppendScenarioPerks();
    }
    SetupInitiatives();
}

// The order matters. `Serialize` clears `startupPerks` for saves from V13 on, so scenario perks
// appended earlier would be lost. `context` is moved into `loadContext` last because loading still
// needs it, and the launch then keeps it for whoever reads the rest of the save.
LaunchData::LaunchData(std::shared_ptr<korvun::engine::LoadContext> context, std::shared_ptr<Campaign> campaignRun,
    std::shared_ptr<const Scenario> loaded)
    : LaunchData()
{
    campaign = std::move(campaignRun);
    scenario = std::move(loaded);
    if (context) Serialize(*context, korvun::engine::Phase::Loading);
    SetupInitiatives();
    if (scenario) AppendScenarioPerks();
    loadContext = std::move(context);
}

com::korvunworks::foundation::Error<std::shared_ptr<LaunchData>> LaunchData::Read(
    std::shared_ptr<korvun::engine::LoadContext> context, std::shared_ptr<Campaign> campaignRun,
    std::shared_ptr<const Scenario> loaded)
{
    using Result = com::korvunworks::foundation::Error<std::shared_ptr<LaunchData>>;
    std::shared_ptr<LaunchData> launch;
    // Loading happens inside the constructor, so it runs within a pass that turns a failure into
    // an error. `launch` is assigned only once construction has finished; a failed load hands out
    // no half-filled object.
    const auto pass = korvun::engine::Context::RunPass(
        [&] { launch = std::make_shared<LaunchData>(std::move(context), std::move(campaignRun), std::move(loaded)); });
    if (pass.HasError()) return Result::Failure(pass.ErrorText());
    return Result(std::move(launch));
}

std::shared_ptr<LaunchData> LaunchData::ForTutorial(TutorialMode mode)
{
    return ForTutorial(mode, Launcher::Khost(), 0);
}

std::shared_ptr<LaunchData> LaunchData::ForTutorial(TutorialMode mode, const Launcher& map, int32_t difficulty)
{
    auto launch = std::make_shared<LaunchData>(map);
    launch->difficulty = difficulty;
    launch->partner = &Partner::CivilServant();
    launch->tutorialMode = mode;
    return launch;
}

// Requires a scenario; both callers test for one first.
void LaunchData::AppendScenarioPerks()
{
    for (size_t i = 0; i < scenario->overview.perks.size(); ++i) {
        std::shared_ptr<const Perk> perk = Perk::CreateCustomPerk(*scenario, static_cast<int32_t>(i));
        // `startupPerks` holds plain pointers, and custom perks belong to no table, so
        // `m_scenarioPerks` keeps them alive. The plain pointer is taken before the move, which
        // leaves `perk` null. Whoever copies `startupPerks` elsewhere must keep this launch, or
        // the perks' owners, alive as well.
        startupPerks.push_back(perk.get());
        m_scenarioPerks.push_back(std::move(perk));
    }
}

bool LaunchData::isCustomScenario() const
{
    return scenario && scenario->meta.officialScenario == MetaVariables::OfficialScenario::None;
}

bool LaunchData::IsScenario(MetaVariables::OfficialScenario scen) const
{
    return scenario && scenario->meta.officialScenario == scen;
}

// Arcade is offered only for a plain game: any campaign, scenario, challenge, lobby or speed run
// rules it out.
bool LaunchData::isArcadeAllowed() const
{
    return !campaign && !scenario && !challenge && lobbyID == 0 && !isSpeedrun;
}

// One source asking for the flip is enough, and two do not cancel each other out. The gauntlet's
// flag counts only together with a campaign.
bool LaunchData::flipMap() const
{
    if (campaign && gauntlet && gauntlet->flip_map) return true;
    if (challenge && challenge->flipMap) return true;
    using Official = MetaVariables::OfficialScenario;
    return IsScenario(Official::FlippedMap) || IsScenario(Official::FlyingFortress)
        || IsScenario(Official::SouthernTropics);
}

std::string LaunchData::GetActualRegionName() const
{
    // Uses the campaign's current gauntlet, not this launch's own `gauntlet`. After it come the
    // challenge, a scenario's custom name and then the map's name. `meta` can be null after
    // loading an unknown map, hence the last test.
    if (campaign && campaign->gauntlet()) return Locale::Text(campaign->gauntlet()->gauntletName);
    if (challenge) return Locale::Text(challenge->region_name);
    if (scenario && !scenario->overview.custom_map_name.empty())
        return Locale::Text(scenario->overview.custom_map_name);
    return meta ? Locale::Text(meta->region_name) : std::string();
}

// Versus games and challenges get a new generator from a fixed seed, so the same seed and offset
// repeat the same sequence. Different offsets give separate uses their own sequence. Other games,
// co-op included, share the default generator, and there `seedOffset` has no effect.
std::shared_ptr<korvun::engine::IRand> LaunchData::GetRand(int32_t seedOffset) const
{
    if (lobbyID != 0 && multiplayerMetadata && multiplayerMetadata->isVersus())
        return std::make_shared<korvun::engine::Rand>(
            korvun::engine::OffsetSeed(multiplayerMetadata->map_seed, seedOffset));
    // The seeds come from outside (a lobby, the challenge service): moved on, they wrap round in 32 bits.
    if (challenge)
        return std::make_shared<korvun::engine::Rand>(korvun::engine::OffsetSeed(challenge->seed, seedOffset));
    // The shared generator is not owned by the answer.
    return std::shared_ptr<korvun::engine::IRand>(&korvun::engine::Rand::Default(), [](korvun::engine::IRand*) {});
}

// Several of these can be true at once, so the order of the tests is the rule. A campaign game
// with one cheat is `CHEATS` when `cheatIsGameMode` is true and `CAMPAIGN` when it is false; a
// speed run outranks the campaign it might belong to.
LaunchData::GameMode LaunchData::GetGameMode(bool cheatIsGameMode) const
{
    if (cheats.NumItems() > 0 && cheatIsGameMode) return GameMode::CHEATS;
    if (tutorialMode == TutorialMode::Civilian) return GameMode::TUTORIAL_CIVILIAN;
    // Any tutorial other than the civilian one counts as military, including a mode added later.
    if (tutorialMode != TutorialMode::None) return GameMode::TUTORIAL_MILITARY;
    if (isSpeedrun) return GameMode::SPEEDRUN;
    if (campaign) return GameMode::CAMPAIGN;
    if (challenge) return GameMode::CHALLENGE;
    if (isMultiplayer())
        return multiplayerMetadata && multiplayerMetadata->isVersus() ? GameMode::MULTIPLAYER_VERSUS
                                                                      : GameMode::MULTIPLAYER_COOP;
    if (scenario) return isCustomScenario() ? GameMode::CUSTOMSCENARIO : GameMode::OFFICIALSCENARIO;
    return isArcade ? GameMode::STANDARD_ARCADE : GameMode::STANDARD_REALISTIC;
}

std::string LaunchData::GetVerySelectiveGameModeLocalisedString(GameMode mode)
{
    if (mode == GameMode::STANDARD_ARCADE) return Locale::Text("Arcade Simulation");
    if (mode == GameMode::SPEEDRUN) return Locale::Text("Speed Run");
    return "";
}

// Perks are appended as they come: a perk already in the list appears twice.
void LaunchData::AddStartupPerks(const std::vector<const Perk*>& perks)
{
    startupPerks.insert(startupPerks.end(), perks.begin(), perks.end());
}

// Call this after `scenario` and `multiplayerMetadata` are set. A scenario wins over multiplayer.
void LaunchData::SetupInitiatives()
{
    if (scenario) {
        if (scenario->meta.hasInitiativeLab)
            initiatives_sheet = isCustomScenario()
                ? (std::filesystem::path(scenario->path) / "techs.csv").string()
                : Scenario::GetOfficialScenarioTechsFilepath(scenario->meta.uniqueDir);
        // A scenario without an initiative lab returns here too, leaving the sheet as it was
        // instead of taking the default one.
        return;
    }
    if (multiplayerMetadata) {
        initiatives_sheet = multiplayerMetadata->isVersus() ? "initiative data.xlsx$VERSUS initiatives"
                                                            : "initiative data.xlsx$COOP initiatives";
        return;
    }
    initiatives_sheet = std::string(DefaultInitiativesSheet);
}

// Fields have no names in the file, so both directions must pass them in the same order. Each
// version test skips a field that older saves lack; while loading, such a field keeps the value it
// had. New fields need a new version and a test of their own.
void LaunchData::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    const bool loading = phase == korvun::engine::Phase::Loading;
    context.Chapter("LaunchData");
    if (loading) {
        isConfigured = true;
    } else if (tutorialMode != TutorialMode::None) {
        Log::Error("Serializing a game with tutorial mode enabled. This does not work well, and must not be done.");
    }
    context.Serialize(difficulty);
    context.Serialize(operationName);
    cheats.Serialize(context, phase);
    if (context.version >= SerializationVersion::V2) staff.Serialize(context, phase);
    if (context.version >= SerializationVersion::V13) {
        if (loading) startupPerks.clear();
        Perk::Serialize(context, phase, startupPerks);
    }

    std::string mapIdent = meta ? meta->ident : std::string();
    context.Serialize(mapIdent);
    if (loading) {
        // Unlike the constructors, this does not fall back to a default map: an unknown ident is
        // logged and leaves `meta` null.
        meta = Launcher::GetByIdent(mapIdent);
        if (!meta) Log::Error("Could not load LaunchData for ident '{0}'.", mapIdent);
    }

    std::string partnerIdent = partner ? partner->ident : std::string(NO_PARTNER);
    if (!loading && !partner) Log::Warning("Saving a game without partner. This is highly unusual...");
    context.Serialize(partnerIdent);
    if (loading) {
        if (partnerIdent == NO_PARTNER) {
            Log::Warning("Loading a game without partner. This is highly unusual...");
            partner = nullptr;
        } else {
            partner = &Partner::GetByIdent(partnerIdent);
        }
    }

    if (context.version >= SerializationVersion::V18) context.Serialize(isSpeedrun);

    if (context.version >= SerializationVersion::V25) {
        // Saves of the desktop builds have no challenge chapter: looked for first, so that a reader that
        // insists on every chapter it opens does not refuse them.
        const auto* load = dynamic_cast<const korvun::engine::LoadContext*>(&context);
        // While saving, the cast gives null and the chapter is opened without a lookup. While
        // loading, `HasChapter` is asked first, and `Chapter` is called only if the chapter is
        // there.
        if ((load == nullptr || load->HasChapter("Challenge")) && context.Chapter("Challenge")) {
            // Cleared first because the block below is skipped when the save holds no challenge.
            if (loading) challenge.reset();
            context.IfTrueDuringSave(challenge != nullptr, [&] {
                // The arguments only create an object for `Serialize` to fill.
                if (loading) challenge = std::make_shared<Challenge>(0, 0, false);
                challenge->Serialize(context, phase);
            });
        } else if (loading) {
            Log::Warning("Save game was probably made on PC - skipped loading challenge save data (if any existed to "
                         "begin with). The rest of this save should load fine, but best to also test a mobile save.");
        }
    }
    if (context.version >= SerializationVersion::V13) SerializeGauntlet(context);
    // Comes after the gauntlet has been written, so it lies behind that data and not among the
    // fields at the top. Moving it up would break saves from V47 on.
    if (context.version >= SerializationVersion::V47_SIMPLIFICATION) context.Serialize(isArcade);
}

// Stores which gauntlet was played, not its contents: a flag, the gauntlet's guid, a second flag
// and the campaign's guid. Those contents come from the campaign on loading, so this needs a
// campaign that still has that gauntlet.
void LaunchData::SerializeGauntlet(korvun::engine::Context& context)
{
    const bool loading = context.phase == korvun::engine::Phase::Loading;
    context.Chapter("LaunchDataGauntlet");
    if (!loading) {
        context.IfTrueDuringSave(gauntlet != nullptr, [&] {
            context.Write(gauntlet->guid);
            if (!context.IfTrueDuringSave(campaign != nullptr, [&] { context.Write(campaign->guid); }))
                Log::Error("There was no campaign when the LaunchData Gauntlet got saved.");
        });
        return;
    }
    gauntlet.reset();
    // While loading, the condition passed is ignored and the stored flag is used, so `false` is a
    // mere filler here and below.
    context.IfTrueDuringSave(false, [&] {
        const korvun::engine::Guid gauntletGuid = context.ReadGuid();
        const bool hasCampaign = context.IfTrueDuringSave(false, [&] {
            const korvun::engine::Guid campaignGuid = context.ReadGuid();
            if (!campaign) {
                // A launch read without a campaign tries the campaign's own file. Success sets
                // `campaign` for the whole launch, so `GetGameMode` can then report a campaign
                // game.
                campaign = Campaign::LoadFromSave("campaign.v2.vesko.save");
                Log::Warning("Campaign was null. Tried to load one in the background, which {0}",
                    campaign ? "succeeded" : "failed");
            }
            if (!campaign) {
                Log::Error("Couldn't load gauntlet - there's no campaign active.");
                return;
            }
            // A different campaign guid is only logged. The gauntlet's guid decides: if this
            // campaign does not have it, `gauntlet` stays null and the load continues.
            if (campaign->guid != campaignGuid)
                Log::Error("Active campaign guid '{0}' doesn't matched saved campaign guid '{1}'. Proceeding anyway.",
                    campaign->guid.ToString(), campaignGuid.ToString());
            gauntlet = campaign->FindGauntlet(gauntletGuid);
            if (!gauntlet) Log::Warning("Could not load gauntlet. It is not found.");
        });
        if (!hasCampaign) Log::Error("There was no campaign when the LaunchData Gauntlet got saved.");
    });
}

// Returns views of string literals, which stay valid for the whole run. `UNKWOWN` and values
// outside the enum share the last line, and the missing default lets a compiler point out a new
// mode without a name.
std::string_view LaunchData::GameModeName(GameMode mode)
{
    using Mode = GameMode;
    switch (mode) {
    case Mode::STANDARD_REALISTIC:
        return "STANDARD_REALISTIC";
    case Mode::STANDARD_ARCADE:
        return "STANDARD_ARCADE";
    case Mode::SPEEDRUN:
        return "SPEEDRUN";
    case Mode::CAMPAIGN:
        return "CAMPAIGN";
    case Mode::CHALLENGE:
        return "CHALLENGE";
    case Mode::MULTIPLAYER_VERSUS:
        return "MULTIPLAYER_VERSUS";
    case Mode::MULTIPLAYER_COOP:
        return "MULTIPLAYER_COOP";
    case Mode::CUSTOMSCENARIO:
        return "CUSTOMSCENARIO";
    case Mode::OFFICIALSCENARIO:
        return "OFFICIALSCENARIO";
    case Mode::CHEATS:
        return "CHEATS";
    case Mode::TUTORIAL_CIVILIAN:
        return "TUTORIAL_CIVILIAN";
    case Mode::TUTORIAL_MILITARY:
        return "TUTORIAL_MILITARY";
    case Mode::UNKWOWN:
        break;
    }
    return "UNKWOWN";
}

} // namespace korvun::game
