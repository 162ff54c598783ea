/*
 * Builds the game's decision system and ties its themes together. The constructor fills the shared
 * presets, installs the callbacks through which other systems reach the decisions, and then makes
 * one object per theme with a reference back to this one. EachTable pairs each theme object with
 * its method table in one fixed order; LoadDecisions uses it to register the methods and Table to
 * list them without any game. The rest are helpers the themes share: story draws and triggers, the
 * removal of an open card, and the wording of magnitudes and chances.
 */
#include "game/decisions/GameDecisions.h"

#include "game/decisions/AirDropDecisions.h"
#include "game/decisions/AirstrikeDecisions.h"
#include "game/decisions/CampaignNarrativeDecisions.h"
#include "game/decisions/CivilProjectDecisions.h"
#include "game/decisions/DamMapDecisions.h"
#include "game/decisions/DefencePlacement.h"
#include "game/decisions/DepotDecisions.h"
#include "game/decisions/DisasterDecisions.h"
#include "game/decisions/GenieDecisions.h"
#include "game/decisions/GovernanceDecisions.h"
#include "game/decisions/InsurgencyDecisions.h"
#include "game/decisions/OilMapDecisions.h"
#include "game/decisions/OpiumDecisions.h"
#include "game/decisions/PeaceDecisions.h"
#include "game/decisions/ReinforcementDecisions.h"
#include "game/decisions/ScenarioMechanicDecisions.h"
#include "game/decisions/SecurityDecisions.h"
#include "game/decisions/SocietyDecisions.h"
#include "game/decisions/SurgeDecisions.h"
#include "game/decisions/VolcanoMapDecisions.h"
#include "game/decisions/WithdrawalDecisions.h"

#include "game/events/BaseGameEvents.h"
#include "game/events/WorldDecisions.h"
#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"
#include "game/tokens/Token.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "customscenarios/Scenario.h"

#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Locale;

namespace {

// The text is looked up once, when the decisions are made, so a later change of language does not
// reach an existing preset.
NamedFloat Preset(const char* english, float value)
{
    return NamedFloat { Locale::Text(english), value };
}

} // namespace

// The fall presets hold positive amounts: support_fall_vhigh is 5.0, just like support_vhigh. The
// direction lies in the builder that receives the preset, so passing one to the wrong builder
// turns its effect round while its text still says the opposite.
GameDecisions::GameDecisions(WorldController& worldcontroller)
    : BaseGameDecisions(worldcontroller)
    , corruption_low(Preset("Slightly increase Corruption", 0.014f))
    , corruption_medium(Preset("Increase Corruption", 0.034f))
    , corruption_high(Preset("Significantly increase Corruption", 0.064f))
    , corruption_vhigh(Preset("Very significantly increase corruption", 0.11f))
    , support_low(Preset("Slightly increase Support Level", 1.0f))
    , support_medium(Preset("Increase Support Level", 2.0f))
    , support_high(Preset("Significantly increase Support Level", 3.0f))
    , support_vhigh(Preset("Very significantly increase Support Level", 5.0f))
    , support_fall_low(Preset("Slightly decrease Support Level", 1.0f))
    , support_fall_medium(Preset("Decrease Support Level", 2.0f))
    , support_fall_high(Preset("Significantly decrease Support Level", 3.0f))
    , support_fall_vhigh(Preset("Very significantly decrease Support Level", 5.0f))
    , support_fall_mega(Preset("Catastrophically decrease Support Level", 15.0f))
    , loc_support_low(Preset("Slightly increase zone Support Level", 1.0f))
    , loc_support_medium(Preset("Increase zone Support Level", 2.5f))
    , loc_support_high(Preset("Significantly increase zone Support Level", 4.5f))
    , loc_support_vhigh(Preset("Very significantly increase zone Support Level", 7.0f))
    , loc_support_fall_low(Preset("Slightly decrease zone Support Level", 1.0f))
    , loc_support_fall_medium(Preset("Decrease zone Support Level", 2.5f))
    , loc_support_fall_high(Preset("Significantly decrease zone Support Level", 4.5f))
    , loc_support_fall_vhigh(Preset("Very significantly decrease zone Support Level", 7.0f))
{
    // The initiatives card may join the game before or after the decisions: it is looked up when asked.
    initiativeApplied = [this](std::string_view ident) {
        // Without the card the answer is false, the same as for an initiative that is not applied.
        const korvun::ui::TechCard* card = korvun::ui::TechCard::Of(world);
        return card != nullptr && card->IsApplied(ident);
    };
    initiativeAppliedTurn = [this](std::string_view ident) -> std::optional<int32_t> {
        const korvun::ui::TechCard* card = korvun::ui::TechCard::Of(world);
        const Tech* tech = card != nullptr ? card->Find(ident) : nullptr;
        // A missing card and an unknown ident both end here with no value, which keeps them apart
        // from an initiative that exists but was never applied.
        if (tech == nullptr) return std::nullopt;
        return tech->gameturn_applied;
    };
    // The callback captures this object but is stored in the world's events, so it has to be
    // cleared before this object goes; the destructor does that.
    world.events.removeDecisionAbout
        = [this](Token* soldier, const std::string& ident) { return RemoveEngagedWithdrawalDecision(soldier, ident); };
    // The themes are made last, when the presets and callbacks they may reach through the
    // reference are ready. A theme's constructor must not use a theme made further down, whose
    // pointer is still null. This order is independent of the registration order in EachTable.
    m_peace = std::make_unique<PeaceDecisions>(*this);
    m_airstrikes = std::make_unique<AirstrikeDecisions>(*this);
    m_campaign = std::make_unique<CampaignNarrativeDecisions>(*this);
    m_security = std::make_unique<SecurityDecisions>(*this);
    m_volcanoMap = std::make_unique<VolcanoMapDecisions>(*this);
    m_oilMap = std::make_unique<OilMapDecisions>(*this);
    m_society = std::make_unique<SocietyDecisions>(*this);
    m_governance = std::make_unique<GovernanceDecisions>(*this);
    m_civilProjects = std::make_unique<CivilProjectDecisions>(*this);
    m_damMap = std::make_unique<DamMapDecisions>(*this);
    m_insurgency = std::make_unique<InsurgencyDecisions>(*this);
    m_opium = std::make_unique<OpiumDecisions>(*this);
    m_depots = std::make_unique<DepotDecisions>(*this);
    m_reinforcements = std::make_unique<ReinforcementDecisions>(*this);
    m_withdrawals = std::make_unique<WithdrawalDecisions>(*this);
    m_surge = std::make_unique<SurgeDecisions>(*this);
    m_disasters = std::make_unique<DisasterDecisions>(*this);
    m_airDrops = std::make_unique<AirDropDecisions>(*this);
    m_genie = std::make_unique<GenieDecisions>(*this);
    m_scenarioMechanics = std::make_unique<ScenarioMechanicDecisions>(*this);
}

GameDecisions::~GameDecisions()
{
    // The events would otherwise keep a callback into a destroyed object. The destructor is
    // defined in this file because destroying the theme pointers needs the complete theme classes,
    // which the header only declares.
    world.events.removeDecisionAbout = nullptr;
}

// Being static, it has no theme objects at hand, so it passes each visitor an accessor that finds
// the theme in whatever GameDecisions it is given. A visitor that wants only the tables can ignore
// the accessor and needs no game. A new theme needs a member, its creation in the constructor, an
// accessor and a visit here; without the visit its decisions are never registered.
template <class Visit> void GameDecisions::EachTable(Visit&& visit)
{
    const auto peace = [](GameDecisions& decisions) -> PeaceDecisions& { return *decisions.m_peace; };
    const auto opium = [](GameDecisions& decisions) -> OpiumDecisions& { return *decisions.m_opium; };
    const auto insurgency = [](GameDecisions& decisions) -> InsurgencyDecisions& { return *decisions.m_insurgency; };
    const auto damMap = [](GameDecisions& decisions) -> DamMapDecisions& { return *decisions.m_damMap; };
    const auto civilProjects
        = [](GameDecisions& decisions) -> CivilProjectDecisions& { return *decisions.m_civilProjects; };
    const auto governance = [](GameDecisions& decisions) -> GovernanceDecisions& { return *decisions.m_governance; };
    const auto society = [](GameDecisions& decisions) -> SocietyDecisions& { return *decisions.m_society; };
    const auto oilMap = [](GameDecisions& decisions) -> OilMapDecisions& { return *decisions.m_oilMap; };
    const auto volcanoMap = [](GameDecisions& decisions) -> VolcanoMapDecisions& { return *decisions.m_volcanoMap; };
    const auto security = [](GameDecisions& decisions) -> SecurityDecisions& { return *decisions.m_security; };
    const auto campaign = [](GameDecisions& decisions) -> CampaignNarrativeDecisions& { return *decisions.m_campaign; };
    const auto airstrikes = [](GameDecisions& decisions) -> AirstrikeDecisions& { return *decisions.m_airstrikes; };
    const auto depots = [](GameDecisions& decisions) -> DepotDecisions& { return *decisions.m_depots; };
    const auto reinforcements
        = [](GameDecisions& decisions) -> ReinforcementDecisions& { return *decisions.m_reinforcements; };
    const auto withdrawals = [](GameDecisions& decisions) -> WithdrawalDecisions& { return *decisions.m_withdrawals; };
    const auto surge = [](GameDecisions& decisions) -> SurgeDecisions& { return *decisions.m_surge; };
    const auto disasters = [](GameDecisions& decisions) -> DisasterDecisions& { return *decisions.m_disasters; };
    const auto airDrops = [](GameDecisions& decisions) -> AirDropDecisions& { return *decisions.m_airDrops; };
    const auto genie = [](GameDecisions& decisions) -> GenieDecisions& { return *decisions.m_genie; };
    const auto scenarioMechanics
        = [](GameDecisions& decisions) -> ScenarioMechanicDecisions& { return *decisions.m_scenarioMechanics; };
    // The order of these calls is the registration order, so moving a line changes the order in
    // which decisions are considered and saved. Peace is visited twice with the same object: its
    // main table comes first and its co-operative table eighteenth, after the volcano map.
    visit(peace, PeaceDecisions::Table());
    visit(depots, DepotDecisions::Table());
    visit(reinforcements, ReinforcementDecisions::Table());
    visit(withdrawals, WithdrawalDecisions::Table());
    visit(surge, SurgeDecisions::Table());
    visit(airstrikes, AirstrikeDecisions::Table());
    visit(governance, GovernanceDecisions::Table());
    visit(society, SocietyDecisions::Table());
    visit(security, SecurityDecisions::Table());
    visit(civilProjects, CivilProjectDecisions::Table());
    visit(disasters, DisasterDecisions::Table());
    visit(insurgency, InsurgencyDecisions::Table());
    visit(campaign, CampaignNarrativeDecisions::Table());
    visit(damMap, DamMapDecisions::Table());
    visit(opium, OpiumDecisions::Table());
    visit(oilMap, OilMapDecisions::Table());
    visit(volcanoMap, VolcanoMapDecisions::Table());
    visit(peace, PeaceDecisions::CoopTable());
    visit(airDrops, AirDropDecisions::Table());
    visit(genie, GenieDecisions::Table());
    visit(scenarioMechanics, ScenarioMechanicDecisions::Table());
}

const BuiltInTable& GameDecisions::Table()
{
    // Built on the first call and kept for the whole run. It copies the ident and limits out of
    // each theme's table, leaves the methods behind, and does not include a scenario's own
    // decisions.
    static const BuiltInTable table = [] {
        std::vector<BuiltInDecision> entries;
        EachTable([&entries](const auto&, const auto& themeTable) {
            for (const auto& entry : themeTable.Entries())
                entries.push_back({ entry.ident, entry.meta });
        });
        return BuiltInTable(std::move(entries));
    }();
    return table;
}

void GameDecisions::LoadDecisions(const com::korvunworks::foundation::Scenario* scenario)
{
    // Applying the accessor to this object yields the theme whose methods the table names.
    // Built-in decisions go in first, so a scenario's own always follow them; with no scenario
    // only the built-in ones are loaded.
    EachTable([this](const auto& theme, const auto& table) { AutomagicallyRegisterDecisions(theme(*this), table); });
    // The file's own integrity test refuses a file whose hash does not match, with the scenario named.
    if (scenario != nullptr) LoadScenarioDecisions(*scenario);
}

BaseGameDecisions* GameDecisions::AddTo(WorldController& world)
{
    // This returns before anything is built, and it has to: a second GameDecisions would take over
    // the removal callback in the world's events and then clear it on its own destruction, leaving
    // the first one without it.
    if (BaseGameDecisions* existing = DecisionsOf(world)) return existing;
    return AddDecisionSystem(world, std::make_unique<GameDecisions>(world));
}

void GameDecisions::SpawnGarrisons(int32_t numGarrisons)
{
    DefencePlacement(world).SpawnGarrisons(numGarrisons);
}

// Finds the first open card with both that ident and that very soldier, compared by address, and
// takes it down. Further matches stay open, and a null soldier matches only a card that has no
// context.
bool GameDecisions::RemoveEngagedWithdrawalDecision(const Token* soldier, const std::string& ident)
{
    for (auto it = engaged.begin(); it != engaged.end(); ++it) {
        BaseGameDecisions::EngagedDecision& card = **it;
        if (card.decision->ident != ident || card.context != soldier) continue;
        // This copy of the shared pointer keeps the card alive once it is erased from the list, as
        // the steps below still use it. The erase also ends the use of the iterator, which is why
        // the loop returns instead of going on.
        const std::shared_ptr<BaseGameDecisions::EngagedDecision> kept = *it;
        engaged.erase(it);
        // With its results emptied, the card has no outcome left to apply. The marker may already
        // be gone, hence the test before it is destroyed, and the handle is then reset so that the
        // card no longer refers to it.
        kept->results.clear();
        if (Token* marker = kept->token.Get()) marker->Destroy();
        kept->token = nullptr;
        ApplyForcePause(*kept, false);
        return true;
    }
    return false;
}

bool GameDecisions::NarrativeDraw() const
{
    // Each call draws again, so two calls in the same turn can disagree; a caller that needs one
    // answer twice must keep it.
    return Utils::Chance(global().narrative_lack_of_activity_chance());
}

bool GameDecisions::StoryEventFired(std::string_view ident) const
{
    BaseGameEvents* events = BaseGameEvents::Of(world);
    return events != nullptr && events->EventFired(ident);
}

void GameDecisions::FireStoryTrigger(const std::string& name, ZoneController* storyZone)
{
    // In a game without events the trigger is dropped silently, and the caller is not told.
    if (BaseGameEvents* events = BaseGameEvents::Of(world)) events->Trigger(name, storyZone);
}

// The bounds are strict, so a value exactly on one falls into the band below. With a top of 5 each
// band is 1 wide: 4.5 gives "very significantly ", 4.0 gives "significantly ", 2.5 gives an empty
// text, 1.5 gives "slightly " and 0.5 gives "very slightly ". A value above the top stays in the
// highest band. The adverbs end in a space so that they can be put straight before the next word.
std::optional<std::string> GameDecisions::default_scale(float arg, float top_band_max_five)
{
    const float band = top_band_max_five / 5.0f;
    if (arg > 4.0f * band) return Locale::T("very significantly ");
    if (arg > 3.0f * band) return Locale::T("significantly ");
    // The middle band is a real magnitude without an adverb. Its empty text is not the same as the
    // missing value below, which means there is nothing to size.
    if (arg > 2.0f * band) return std::string();
    if (arg > band) return Locale::T("slightly ");
    if (arg > 0.0f) return Locale::T("very slightly ");
    return std::nullopt;
}

std::string GameDecisions::default_chance(float arg)
{
    // Values outside the range are shown as its nearest end: 1.2 reads as 100%, and a negative
    // chance becomes 0, which the next test shows as less than 1%, not as 0%.
    const float clamped = std::clamp(arg, 0.0f, 1.0f);
    // The single-precision 0.005 lies just below the double one: it shows as less than 1% too.
    if (static_cast<double>(clamped) < 0.005) return Locale::Text("<i><{0:P0} chance:</i>", 0.01);
    return Locale::Text("<i>{0:P0} chance:</i>", clamped);
}

} // namespace korvun::game
