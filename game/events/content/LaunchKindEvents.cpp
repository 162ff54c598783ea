// Events that belong to one kind of game only: in a campaign, the rewards for the maps already won and the crisis
// that strikes every later map; on the volcano map, the zone picked to erupt, its warning, its eruption and its
// calm; in a two-player match, the rumour of the insurgency, the first insurgents of a competitive match and the
// insurgent assault of a co-operative one.

#include "game/events/GameEvents.h"

#include "game/campaign/ScoreCard.h"
#include "game/initiatives/TechCard.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Neighbour.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Rand.h"
#include "foundation/core/SortedPicker.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace korvun {

using game::Simulator;
using game::ZoneController;
using korvun::engine::Locale;
using Narrative = game::Campaign::EventNarrative;

namespace {

// Puts each event in one method that is asked in stages: a member flag (condition_enable,
// condition_global, condition_local or outcome) says which stage is wanted, and the first flag
// found set decides. A condition answers true or false; a stage the method does not handle, and a
// finished outcome, return nullopt. Events reach one another through shared state rather than
// calls. A campaign crisis stores its turn in the campaign, where the tests on the other maps read
// it, and the zone pick stores a start turn in global() from which later volcano events work.
// Outcomes expect their conditions to have held just before.
constexpr int32_t kNewsMedium = 1;

/// Halves to the even neighbour, as the rewards are rounded.
int32_t RoundHalfEven(double value)
{
    // Floor rather than a cast keeps the rest between 0 and 1 for negative values too: -0.25 gives
    // -1 and a rest of 0.75, which rounds to 0.
    const double down = std::floor(value);
    const double rest = value - down;
    // An exact half goes up only from an odd floor: 2.5 stays at 2, while 3.5 becomes 4. The
    // remainder is compared with 0 because fmod gives -1, not 1, for a negative odd floor.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) return static_cast<int32_t>(down + 1.0);
    return static_cast<int32_t>(down);
}

/// The funds a won map sends on: the base-1.25 logarithm of its final funds, at least 1.
int32_t RewardMoney(float finalFunds)
{
    // The logarithm has no value at zero or below, so a map that ended without funds or in debt
    // takes the minimum here.
    if (finalFunds <= 0.0f) return 1;
    // Dividing two natural logarithms changes the base. Final funds of 100 give about 20.6, so 21
    // is sent on; 200 gives about 23.7, so 24. Doubling the funds adds only about 3.
    const auto logarithm = static_cast<float>(std::log(static_cast<double>(finalFunds)) / std::log(1.25));
    // Funds under 1.25 have a logarithm below 1, or even a negative one, and are raised to 1
    // before rounding.
    return RoundHalfEven(std::max(logarithm, 1.0f));
}

/// The reputation a won map lends: 0.15 of its final reputation less 1; 1 when that is below 2.
int32_t RewardReputation(float finalAuthority)
{
    // The lower limit is tested on the rounded number: 17 gives 1.55, which rounds to 2 and stays,
    // while 15 gives 1.25, rounds to 1 and ends as 1. A final reputation of 100 lends 14.
    const int32_t reputation = RoundHalfEven(0.15 * static_cast<double>(finalAuthority) - 1.0);
    return reputation < 2 ? 1 : reputation;
}

} // namespace

// ---- Campaign ----

bool GameEvents::CampaignCrisisEnabled(int32_t narrative) const
{
    // Launch data and campaign may each be absent; either way the pointer is null and the answer
    // below is no.
    const game::Campaign* campaign = world.launchdata != nullptr ? world.launchdata->campaign.get() : nullptr;
    // The campaign carries one narrative, so a crisis event is enabled only when its own number
    // matches. Beyond that, the map must be the one where the crisis first breaks out, or a turn
    // must already have been stored by StrikeCampaignCrisis.
    return campaign != nullptr && static_cast<int32_t>(campaign->e_narrative_enabled) == narrative
        && (campaign->GetMapNumber() == campaign->e_narrative_map || campaign->e_narrative_turn > 0);
}

// Decides the moment of the strike in two ways. The narrative's own map rolls for it, and any
// other map waits for the turn that was stored when it struck.
bool GameEvents::CampaignCrisisDue() const
{
    const game::Campaign* campaign = world.launchdata != nullptr ? world.launchdata->campaign.get() : nullptr;
    if (campaign == nullptr) return false;
    const int32_t turn = Simulator::gameturn();
    // The turn is tested first, so no roll is made before turn 56. From then on each asking has a
    // 0.01 chance.
    if (campaign->GetMapNumber() == campaign->e_narrative_map) return turn > 55 && Utils::Chance(0.01f);
    // The match is exact: with a stored turn of 70, only an asking during turn 70 says yes, not
    // one at 69 or 71.
    return turn == campaign->e_narrative_turn;
}

// Pays out for maps won earlier in the campaign, at the game turn the campaign lists them under.
// Condition and outcome both look up the current turn, so the outcome has to run in the turn the
// condition was met or it would find a different list.
std::optional<bool> GameEvents::reward_for_previous_gauntlets()
{
    game::Campaign* campaign = world.launchdata != nullptr ? world.launchdata->campaign.get() : nullptr;
    if (condition_enable) return campaign != nullptr && campaign->GetNumWon() > 0;
    if (condition_global)
        return campaign != nullptr && campaign->HasCompletedGauntletsAtGameTurn(Simulator::gameturn());
    if (outcome && campaign != nullptr) {
        // Several maps can fall on one turn. Each pays its own reward and gets its own dialog and
        // news line.
        for (const auto& won : campaign->GetCompletedGauntletsAtGameTurn(Simulator::gameturn())) {
            // The rewards are worked out from the won map's score card, not from the present
            // region's funds or reputation.
            const int32_t money = RewardMoney(won->scoreCard->dollar_currency);
            const int32_t reputation = RewardReputation(won->scoreCard->authority);
            global().dollar_currency += static_cast<float>(money);
            global().auth_change_other += static_cast<float>(reputation);
            // The numbered placeholders follow the argument order: {0} is the won map's name, {1}
            // the funds formatted as money and {2} the reputation. Changing the order of the
            // arguments means changing the text too.
            ShowDialog(EventText("Nearby region stabilised!"),
                EventText("{0} was successfully stabilised by {operation}. Your reputation increases accordingly and "
                          "excess funds from the stable region are made available.\n{operation} in {region} gains "
                          "{1} and {2} reputation.",
                    won->gauntletName, Locale::Money(money), reputation),
                "news", nullptr, true);
            world.events.news.Invoke(
                Locale::News("{0} was stabilised, citizens rejoice.", won->gauntletName), kNewsMedium);
        }
    }
    return std::nullopt;
}

namespace {

/// What a campaign crisis does to a region that met it so well: the dialog's body and the changes.
struct CrisisOutcome {
    // Goes through EventText before it is shown, so it may hold placeholders such as {region} and
    // {operation}.
    const char* body;
    float reputation; ///< Added to `auth_change_other`.
    float support; ///< Added to `gov_perception_max`.
};

/// The cholera's outcomes by how many of the two sanitation initiatives are funded.
constexpr CrisisOutcome kCholera[] {
    { "The disease has infected many people in {region} due to a lack of sanitation initiatives. Regional support "
      "decreased.",
        0.0f, -3.0f },
    { "The disease only infected some people in {region} due to the roll out of basic sanitation initiatives. "
      "Regional support slightly increased.",
        0.0f, 1.0f },
    { "The disease infected almost no one in {region} due to the roll out of advanced sanitation initiatives. "
      "Significant boost to support and reputation.",
        4.0f, 1.0f },
};

/// The economic crisis's outcomes: two development initiatives or fewer, three to five, more.
constexpr CrisisOutcome kJobs[] {
    { "{operation} failed to develop the economy in {region} with devastating consequences for the local people. "
      "Regional support decreased.",
        0.0f, -3.0f },
    { "{operation} partially developed the economy in {region} with which helped mitigate consequences for the local "
      "people. Regional support slightly increased.",
        0.0f, 1.0f },
    { "{operation} efforts to develop the economy in {region} completely protected local people from the "
      "consequences of the crisis. Regional support and reputation significantly increased.",
        4.0f, 2.0f },
};

/// The phone lines' outcomes by how many of the two telecoms initiatives are funded.
constexpr CrisisOutcome kTelecoms[] {
    { "Sadly the phone network crashed for hours as telecoms initiatives were not funded in {region}. Regional "
      "support decreased.",
        0.0f, -2.0f },
    { "The phone network was able to mostly handle demand as basic telecoms initiatives were funded in {region}. "
      "Regional support slightly increased.",
        0.0f, 1.0f },
    { "Fortunately the phone network was able to fully handle demand as advanced telecoms initiatives were funded in "
      "{region}. Significantly boosting support and reputation.",
        5.0f, 2.0f },
};

} // namespace

// Counts how many of the named initiatives are applied. Callers use the result directly as a table
// index, so a list of two names needs a table of three rows, for 0, 1 and 2; a third name would
// need a fourth row.
int32_t GameEvents::AppliedOf(std::initializer_list<const char*> idents) const
{
    return static_cast<int32_t>(
        std::count_if(idents.begin(), idents.end(), [this](const char* ident) { return TechApplied(ident); }));
}

// Shared outcome of the three crises: records the turn, applies the changes to the region and
// shows the dialog. The campaign must exist, which holds once CampaignCrisisEnabled has said yes.
// The stored turn also satisfies that test on maps other than the narrative's own, so the crisis
// can follow the player there.
void GameEvents::StrikeCampaignCrisis(
    const char* title, const char* image, const char* opening, const char* body, float reputation, float support)
{
    // Every later map of the campaign meets the crisis at this same turn.
    world.launchdata->campaign->e_narrative_turn = Simulator::gameturn();
    global().auth_change_other += reputation;
    global().gov_perception_max += support;
    // The opening is optional; a null one leaves the body alone, without a leading space. Each
    // part is passed through EventText separately, so each is a text of its own.
    const std::string text = opening != nullptr ? EventText(opening) + " " + EventText(body) : EventText(body);
    ShowDialog(EventText(title), text, image, nullptr, true);
}

// The cholera crisis. When and where it strikes is left to the shared campaign tests; only the
// choice of outcome is its own.
std::optional<bool> GameEvents::campaign_cholera()
{
    if (condition_enable) return CampaignCrisisEnabled(static_cast<int32_t>(Narrative::CHOLERA));
    if (condition_global) return CampaignCrisisDue();
    if (outcome) {
        // With neither initiative the index is 0 and support falls by 3; with one it is 1 and
        // support rises by 1; with both it is 2, which adds 4 reputation as well. Which of the two
        // is funded makes no difference.
        const CrisisOutcome& met = kCholera[AppliedOf({ "advanced_sanitation", "basic_sanitation" })];
        StrikeCampaignCrisis(
            "Cholera outbreak in multiple regions", "river", nullptr, met.body, met.reputation, met.support);
    }
    return std::nullopt;
}

// The economic crisis, graded by how far a whole group of initiatives has been funded instead of
// by two named ones.
std::optional<bool> GameEvents::campaign_jobs()
{
    if (condition_enable) return CampaignCrisisEnabled(static_cast<int32_t>(Narrative::JOBS));
    if (condition_global) return CampaignCrisisDue();
    if (outcome) {
        const int32_t developed = CivilianGroupApplied("development");
        // The group's count can exceed the table, so it is sorted into three bands rather than
        // used as an index: 2 picks row 0, 3 and 5 pick row 1, and 6 picks row 2.
        const CrisisOutcome& met = kJobs[developed <= 2 ? 0 : developed <= 5 ? 1 : 2];
        StrikeCampaignCrisis(
            "Economic crisis impacts multiple regions", "protest", nullptr, met.body, met.reputation, met.support);
    }
    return std::nullopt;
}

// The phone line crisis. Unlike the other two it passes an opening sentence, which
// StrikeCampaignCrisis puts before the body in every outcome.
std::optional<bool> GameEvents::campaign_telecom()
{
    if (condition_enable) return CampaignCrisisEnabled(static_cast<int32_t>(Narrative::TELECOMS));
    if (condition_global) return CampaignCrisisDue();
    if (outcome) {
        const CrisisOutcome& met = kTelecoms[AppliedOf({ "telecoms_1", "telecoms_2" })];
        StrikeCampaignCrisis("Phone line demand spikes in multiple regions", "news",
            "The hugely popular 'Talent Search!' television show has recently added a phone in vote option.", met.body,
            met.reputation, met.support);
    }
    return std::nullopt;
}

// ---- The volcano map ----

bool GameEvents::OnEruptionMap() const
{
    // Compares map identifiers rather than objects, and answers no when there is no launch data.
    return world.launchdata != nullptr
        && game::launch_queries::MapIdent(*world.launchdata) == game::Launcher::Eruption().ident;
}

// Chooses the next zone to erupt by giving each eligible zone a weight and letting the picker
// choose. It only marks the zone and starts its timer; the warning and the eruption are announced
// by other events that read what is written here.
std::optional<bool> GameEvents::eruption_zone_pick_zone()
{
    if (condition_enable) return OnEruptionMap();
    if (condition_global) return global().eruption_enabled && Simulator::gameturn() > 40;
    if (outcome) {
        const game::WorldSimulation& region = global();
        const int32_t turn = Simulator::gameturn();
        korvun::engine::SortedPicker<ZoneController*> picker;
        for (ZoneController* candidate : world.zones) {
            const game::ZoneSimulate& state = *candidate->simulation;
            // The headquarters' zone is spared while the government holds fewer than two zones; camps and
            // towns only late in the game.
            if (state.has_militairy_hq && region.num_zone_gov_control < 2) continue;
            // Zones with an insurgent camp and urban zones stay out of the draw until turn 220.
            if (turn < 220 && (state.has_rebel_base || candidate->core_zone_type == game::CoreZoneType::Urban))
                continue;
            // A zone already marked or erupting is left out, so the same zone cannot be marked
            // twice at once.
            if (state.eruption_zone_picked || state.eruption_zone_active) continue;
            // The factors multiply. A zone with an earlier eruption counted, on the map edge and
            // beside an active eruption, weighs 0.1 * 0.5 * 0.3 = 0.015, against 1 for a fresh
            // inland zone.
            float weight = state.eruption_zone_count < 1 ? 1.0f : 0.1f;
            if (candidate->is_on_edge_of_map) weight *= 0.5f;
            const bool besideEruption = std::any_of(
                candidate->neighbours.begin(), candidate->neighbours.end(), [](const game::Neighbour& l) {
                    // A neighbour link may lead to no zone, or to one without simulation data;
                    // both count as not erupting.
                    const ZoneController* other = l.Zone();
                    return other != nullptr && other->simulation != nullptr && other->simulation->eruption_zone_active;
                });
            if (besideEruption) weight *= 0.3f;
            // Terrain matters only while the region's eruption total is 2 or less. A zone tagged
            // both mountain and valley gets 1.1 * 1.2 = 1.32.
            if (region.eruption_num_zones_total <= 2) {
                if (candidate->HasTag("mountain")) weight *= 1.1f;
                if (candidate->HasTag("valley")) weight *= 1.2f;
            }
            // The random factor varies the order among similar zones without undoing the larger
            // rules: a zone with an earlier eruption reaches at most 0.1 * 1.2 = 0.12, while an
            // otherwise equal fresh one keeps at least 0.8.
            picker.Add(candidate, weight * korvun::engine::Rand::Float(0.8f, 1.2f));
        }
        // When every zone was ruled out nothing is written, and the earlier start turn stays as it
        // was.
        if (picker.Count() > 0) {
            float probability = 0.0f;
            ZoneController* picked = picker.Pick(probability);
            if (picked != nullptr) {
                picked->simulation->eruption_zone_picked = true;
                // The timer runs from 1 to 1.6 times the region's maximum: a setting of 10 gives
                // between 10 and 16.
                picked->simulation->eruption_zone_timer
                    = global().eruption_zone_timer_max * korvun::engine::Rand::Float(1.0f, 1.6f);
                // Read by emergency_military_access and eruption_zone_warning. A later pick
                // overwrites it, so the warning then counts from the newer turn.
                global().eruption_start_turn = turn;
            }
        }
    }
    return std::nullopt;
}

// Advises military initiatives once a zone has been picked, which is when eruption_start_turn
// becomes positive, unless the first soldier deployment is already applied.
std::optional<bool> GameEvents::emergency_military_access()
{
    if (condition_enable) return OnEruptionMap();
    if (condition_global)
        return global().eruption_enabled && global().eruption_start_turn >= 1 && !TechApplied("deploy_us_soldiers_1");
    if (outcome)
        ShowDialog(EventText("Volcanic Instability - Military Initiatives recommended"),
            EventText("Volcanic activity is imminent. Deploy soldiers to help evacuate zones."),
            "scenario_beforethestorm", nullptr, true);
    return std::nullopt;
}

// Warns a fixed 16 turns after the pick: a zone picked on turn 60 is announced on turn 76 and on
// no other. The local condition then finds the zone by its picked mark, so that mark must still be
// set at that time.
std::optional<bool> GameEvents::eruption_zone_warning()
{
    if (condition_enable) return OnEruptionMap();
    if (condition_global)
        return global().eruption_enabled && global().eruption_start_turn > 0
            && Simulator::gameturn() == global().eruption_start_turn + 16;
    if (condition_local) return local().eruption_zone_picked;
    if (outcome)
        ShowDialog(EventText("Eruption warning in {zone}!"),
            EventText("Volcanic activity has been detected. All Structures, Soldiers and Insurgents within the zone "
                      "will be destroyed in the impending eruption."),
            "explosion", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::eruption_zone_cleared()
{
    // Announces the eruption itself: its trigger is the zone erupting.
    if (condition_enable) return OnEruptionMap();
    // The global answer stays yes for as long as eruptions are enabled; the local condition picks
    // out the erupting zone.
    if (condition_global) return global().eruption_enabled;
    if (condition_local) return local().eruption_zone_active;
    if (outcome)
        ShowDialog(EventText("Volcanic eruption in {zone}"),
            EventText("Lava flows are preventing Soldiers and Insurgents from moving in the zone."), "event_eruption",
            zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::eruption_zone_started()
{
    // Announces the calm: its trigger is the zone's hazard cleared.
    if (condition_enable) return OnEruptionMap();
    // There is no local condition here, so the zone named in the dialog is the one the trigger
    // supplied.
    if (condition_global) return global().eruption_enabled;
    if (outcome)
        ShowDialog(EventText("Eruption stops in {zone}"),
            EventText("The local volcanic activity has ceased and Stabilisation efforts can continue, for now..."),
            "news_onsite", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::eruption_use_soldiers()
{
    if (condition_enable) return OnEruptionMap();
    // The chance is rolled last, only after the initiative is found missing and the region's
    // eruption total has reached 4.
    if (condition_global)
        return global().eruption_enabled && !TechApplied("eruption_fast_move") && global().eruption_num_zones_total >= 4
            && Utils::Chance(0.03f);
    if (outcome)
        ShowDialog(EventText("Use Soldiers to evacuate zones"),
            EventText("Soldiers can use their military training to more effectively manage zone evacuation efforts. "
                      "Fund the {0} initiative to quickly move Soldiers to Eruption warning zones.",
                Locale::Text(InitiativeName("eruption_fast_move"))),
            "intsoldiers", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::eruption_farms()
{
    if (condition_enable) return OnEruptionMap();
    // More than 3 is the same threshold of 4 that eruption_use_soldiers uses, here with a much
    // smaller chance of 0.005.
    if (condition_global)
        return global().eruption_enabled && global().eruption_num_zones_total > 3 && Utils::Chance(0.005f);
    if (outcome) {
        ShowDialog(EventText("Farmers Celebrate Increased Crop Yields"),
            EventText("Eruptions have spread volcanic ash across {region}, boosting soil fertility and profits for "
                      "local farmers."),
            "rural", nullptr, true);
        // Adds to the modifier instead of setting it, so it builds on whatever other effects have
        // put there.
        global().rural_civilian_terrain_mod += 0.1f;
    }
    return std::nullopt;
}

// ---- Two-player matches ----

std::optional<bool> GameEvents::taliban_coming_soon_coop()
{
    if (condition_enable) return InMatch();
    if (condition_global) {
        // Low invasion shock is enough in either kind of match: 17 says yes, while 18 falls
        // through to the partner test below.
        if (global().invasion_shock < 18) return true;
        // The partner's warning came: the insurgents are on their way to both regions.
        const game::OpponentWorldInfo* partner = global().opponentWorld;
        const auto& match = world.launchdata->multiplayerMetadata;
        return InMatch() && match && match->isCoop() && partner != nullptr && partner->coop_insurgent_shock_override;
    }
    if (outcome) AnnounceInsurgencyRumour(world.partner == &game::Partner::General());
    return std::nullopt;
}

std::optional<bool> GameEvents::taliban_forces_spotted_versus()
{
    if (condition_enable) return InMatch();
    // Both kinds of match enable this event, but only a competitive one with insurgents in the
    // region lets it happen.
    if (condition_global) return InCompetitiveMatch() && global().rebel_rebel > 0;
    if (outcome) {
        // Takes the first zone in list order that holds insurgents, not the one with the most.
        const auto first = std::find_if(world.zones.begin(), world.zones.end(),
            [](const ZoneController* z) { return z->simulation != nullptr && z->simulation->rebel_rebel > 0; });
        ZoneController* start = first != world.zones.end() ? *first : nullptr;
        // The zone is set as the event's context before the report is made. If no zone was found,
        // both calls receive null.
        SetZoneContext(start);
        ReportInsurgentsIn(start);
        // Marks the insurgency as begun for the whole region; rebel_activity_hidden_explain waits
        // for this flag.
        global().insurgency_started = true;
    }
    return std::nullopt;
}

// Follows the region's surge flag, and passes no zone because the assault targets the region as a
// whole.
std::optional<bool> GameEvents::insurgent_surge_start()
{
    if (condition_enable) return InMatch();
    if (condition_global) return global().coop_insurgent_surge;
    if (outcome)
        ShowDialog(EventText("Insurgent Assault incoming!"),
            EventText("A large Insurgent force has left {other_region} and is targeting your Region. Deploy more "
                      "soldiers to repel the Insurgents! Greater numbers of Soldiers will end the Insurgent Assault "
                      "more quickly."),
            "rebelsymbol", nullptr, true);
    return std::nullopt;
}

// Answers only the enable question. No global condition looks at the surge flag, so the moment of
// the end has to come from a trigger.
std::optional<bool> GameEvents::insurgent_surge_end()
{
    if (condition_enable) return InMatch();
    if (outcome)
        ShowDialog(EventText("Insurgent Assault stopped!"),
            EventText("The Insurgent force is retreating back to {other_region}."), "rebelsymbol", nullptr, true);
    return std::nullopt;
}

} // namespace korvun
