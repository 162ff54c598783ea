// The insurgency and its end: the rumour that opens the military side of the game, the first attack (which
// starts the insurgency and chooses where), camps, zones falling and retaken, flights and encirclements, the
// warnings that the insurgency grows, the attack on the headquarters, and the road to a peace deal.

#include "game/events/GameEvents.h"
#include "game/events/ZoneScreen.h"

#include "game/initiatives/TechCard.h"
#include "game/tokens/Headquarter.h"
#include "game/world/GameDifficulty.h"
#include "game/world/Neighbour.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/tables/Partner.h"

#include "foundation/core/Rand.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

namespace korvun {

using game::ZoneController;
using korvun::engine::Locale;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

namespace {

// Runs the story events of the insurgency, each event method being entered with a flag that says
// what is asked of it. Under a condition flag it tells whether the event may fire, for the region
// or for the zone in context; under the outcome flag it shows its dialog and sometimes changes the
// simulation. Questions a method does not handle, and outcomes, return std::nullopt. Where region
// and zone are both asked, the region's answer must pass whenever a zone's could, so both share
// the helpers below. The first attack sets insurgency_started, without which peace is not offered.
constexpr int32_t kNewsHigh = 2;

/// Asked of every zone each turn: the final kind is matched by its exact type, without the cast's search.
const game::Headquarter* FirstHeadquarters(const ZoneController& zone)
{
    // Comparing typeid finds the exact class only, so a subclass of Headquarter would be passed
    // over without notice; the assertion stops the build if the class is ever opened to
    // derivation.
    static_assert(std::is_final_v<game::Headquarter>);
    // The null test has to stay ahead of typeid, which throws std::bad_typeid on a dereferenced
    // null pointer of a polymorphic type. Once the types are equal, the static_cast needs no
    // further check.
    for (const game::Token* token : zone.tokens)
        if (token != nullptr && typeid(*token) == typeid(game::Headquarter))
            return static_cast<const game::Headquarter*>(token);
    return nullptr;
}

/// A headquarters stands in the zone with less health than the limit.
bool HeadquartersHurt(const ZoneController& zone, float limit)
{
    const game::Headquarter* hq = FirstHeadquarters(zone);
    // Only the first headquarters in token order counts, and a zone without one is not hurt.
    // Health equal to the limit does not count as hurt either.
    return hq != nullptr && hq->health < limit;
}

/// Some headquarters in the zone has less health than the limit, each token's health read before its class, which
/// most tokens' health answers. It passes wherever HeadquartersHurt does (and where a second headquarters is hurt and
/// the first not): the region-wide question, whose zone question then decides.
bool SomeHeadquartersHurt(const ZoneController& zone, float limit)
{
    // With two headquarters at health 1.0 and 0.4 and a limit of 1.0, this loop returns true while
    // HeadquartersHurt, which stops at the first, returns false. The difference may only ever go
    // that way, or a hurt headquarters would be missed.
    for (const game::Token* token : zone.tokens)
        if (token != nullptr && token->health < limit && typeid(*token) == typeid(game::Headquarter)) return true;
    return false;
}

bool HasTag(const ZoneController& zone, std::string_view tag)
{
    // The whole tag must match, case included; a tag that merely contains the text is not found.
    return std::find(zone.tags.begin(), zone.tags.end(), tag) != zone.tags.end();
}

/// The insurgents took the zone again, after holding it before.
bool RetakenByInsurgents(const game::ZoneSimulate& state)
{
    // The first fall leaves the count at 1 and does not pass; from 2 onwards it does, but only
    // while the insurgents still hold the zone.
    return state.zone_rebel_control && state.times_overrun_by_rebels > 1;
}

bool HeldByInsurgents(const game::ZoneSimulate& state)
{
    return state.zone_rebel_control;
}

/// The insurgents hold the zone, which they did not hold when the game began.
bool TakenByInsurgents(const game::ZoneSimulate& state)
{
    return state.zone_rebel_control && !state.initial_rebel_control;
}

/// Insurgents have stood for a while in a zone with no soldier and little security.
bool InsurgentsUnopposed(const game::ZoneSimulate& state)
{
    // All four limits are needed together, and the timer and security limits are strict: a timer
    // of exactly 6 or a security level of exactly 0.8 does not pass.
    return state.total_rebels() > 0 && state.num_soldiers() < 1 && state.rebel_present_timer > 6.0f
        && state.security_level < 0.8f;
}

/// The same in a town or a zone where many people live.
bool InsurgentsUnopposedAmongMany(const ZoneController& zone, const game::ZoneSimulate& state)
{
    // An urban zone qualifies whatever its population share; any other zone needs more than 5
    // percent.
    return (zone.core_zone_type == game::CoreZoneType::Urban || state.zone_pop_perc > 0.05f)
        && InsurgentsUnopposed(state);
}

/// The insurgents have held the zone so long, where so many live, that the reputation suffers; `regionLoss` is the
/// region's loss from a zone's control.
bool LongRuleDamages(const game::ZoneSimulate& state, float regionLoss)
{
    // Cubing the population share makes small zones count for very little. With a region loss of
    // 1, a share of 0.1 gives 0.001 and needs a time above 100, while a share of 0.2 gives 0.008
    // and needs only more than 12.5. A share or a loss of zero never passes, however long the rule
    // lasts.
    return HeldByInsurgents(state)
        && state.time_zone_rebel_control * std::pow(state.zone_pop_perc, 3.0f) * regionLoss > 0.1f;
}

} // namespace

// Gives the relative chance that the first attack starts in this zone, for taliban_forces_spotted
// to draw from. Only a base next door, or outside Casual one in the zone itself, gives any weight;
// all later steps multiply or divide, so a zone with neither stays at 0 and is left out of the
// draw. The candidate must have a simulation, as it is read without a check.
float GameEvents::InsurgencyStartWeight(const ZoneController& candidate) const
{
    const game::ZoneSimulate& state = *candidate.simulation;
    const bool casual = game::RulesDifficulty(global()) == game::Difficulty::Casual;
    // Outside Casual, bases both next door and in the zone give 14, and 28 if the zone is not
    // urban. With a defender that becomes 0.00028, far behind an undefended zone but still above
    // zero.
    float weight = state.neighbour_has_rebel_base ? 10.0f : 0.0f;
    if (!casual && state.has_rebel_base) weight += 4.0f;
    // Defended zones keep a trace of their weight: among defended zones alone the proportions still hold.
    if (state.has_militairy_hq || state.num_soldiers() + state.num_forts >= 1) weight *= 0.00001f;
    if (candidate.core_zone_type != game::CoreZoneType::Urban) weight *= 2.0f;
    // Casual pushes the start towards the edge, away from mountains and into zones with few
    // connections. A non-urban edge zone without the mountain tag, with a base next door and four
    // connections, gets 10 * 2 * 10 * 20 / 4 = 1000.
    if (casual) {
        if (!HasTag(candidate, "mountain")) weight *= 10.0f;
        if (candidate.is_on_edge_of_map) weight *= 20.0f;
        // The floor of 1 keeps a zone without connected neighbours from dividing by zero.
        weight /= static_cast<float>(std::max(candidate.numConnectedNeighbours, 1));
    }
    return weight;
}

// The flag changes only the wording of the dialog and the news. The technologies are unlocked on
// both paths, so a caller cannot use recommendOnly to hold them back.
void GameEvents::AnnounceInsurgencyRumour(bool recommendOnly)
{
    std::string news;
    if (recommendOnly) {
        ShowDialog(EventText("Insurgency rumoured - Military Initiatives recommended"),
            EventText("Insurgents are preparing to attack the region. Deploy soldiers to defend the region."),
            "rebelsymbol", nullptr, true);
        news = Locale::News("Military Initiatives recommended");
    } else {
        ShowDialog(EventText("Insurgency rumoured - Military Initiatives authorised"),
            EventText("Insurgents are preparing to attack the region. Military Initiatives are now available, "
                      "deploy soldiers to defend the region."),
            "rebelsymbol", nullptr, true);
        news = Locale::News("Military Initiatives unlocked");
    }
    world.events.news.Invoke(news, kNewsHigh);
    // Techs() may return null, and then the announcement is still made but nothing is unlocked.
    if (ui::TechCard* card = Techs()) card->UnlockMillitaryTechs();
}

void GameEvents::ReportInsurgentsIn(ZoneController* start)
{
    ShowDialog(EventText("Insurgents reported in {zone}"),
        EventText("Insurgents are attacking {zone} and preventing stability. Left unhindered they will take over the "
                  "zone. Deploy soldiers to stop them."),
        "rebelsymbol", start, true);
}

std::optional<bool> GameEvents::taliban_coming_soon()
{
    // The first attack needs invasion_shock at zero or below, which lies inside this range, so the
    // rumour's condition holds whenever the attack's does.
    if (condition_global) return global().invasion_shock < 18;
    // Any one of the three cases turns the announcement into a mere recommendation.
    if (outcome)
        AnnounceInsurgencyRumour(world.partner == &game::Partner::General() || world.simulation->eruption_enabled
            || InScenario(OfficialScenario::Omnigovernor));
    return std::nullopt;
}

std::optional<bool> GameEvents::taliban_forces_spotted()
{
    // The chance is tested after the match, shock and tutorial checks but before the base count.
    // Changing that order changes in which turns a random number is drawn, and with it the later
    // course of a seeded game.
    if (condition_global)
        return !InCompetitiveMatch() && !(global().invasion_shock > 0) && !world.IsTutorialActive()
            && Utils::Chance(0.2f) && global().num_rebel_base > 0;
    if (outcome) {
        // Zones without weight never enter the picker, so TryPick can come up empty, for example
        // when no zone has or borders a base.
        korvun::engine::RandomPicker<ZoneController*> picker;
        for (ZoneController* candidate : world.zones) {
            const float weight = InsurgencyStartWeight(*candidate);
            if (weight > 0.0f) picker.Add(candidate, weight);
        }
        ZoneController* start = nullptr;
        // The fallback gives each zone the same chance, whatever its defences. Its index stays in
        // range only because RandomInt is taken to leave out its upper bound.
        if (!picker.TryPick(start) && !world.zones.empty())
            start = world.zones[static_cast<size_t>(
                korvun::engine::Rand::Default().RandomInt(0, static_cast<int32_t>(world.zones.size())))];
        // With no zones at all the method leaves here, before the insurgency is marked as started
        // or any other state is touched.
        if (start == nullptr) return std::nullopt;
        // The context has to be set before local() is called below, so that the changes reach the
        // picked zone and not whichever zone was in context before.
        SetZoneContext(start);
        global().insurgency_started = true;
        world.events.sound.Invoke("audio/insurgents_spawn-v3", 1.0f, nullptr);
        game::ZoneSimulate& state = local();
        state.potential_rebel_base += 1.0f;
        // Neighbours joined by a link of zero weight get no share of the potential. The tests run
        // from the link to its zone to its simulation, since each pointer must be known before the
        // next is followed.
        for (const game::Neighbour& link : start->neighbours)
            if (link.weight() > 0.0f && link.Zone() != nullptr && link.Zone()->simulation != nullptr)
                link.Zone()->simulation->potential_rebel_base += 1.0f;
        // The amount is added to what the zone already has to spawn, so an earlier value is kept.
        state.local_autospawn += korvun::engine::Rand::Default().RandomInt(4, 6);
        state.rebel_visual_spawn_activity = true;
        state.force_rebels_visible = true;
        ReportInsurgentsIn(start);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::taliban_recruitment_spotted()
{
    // This event answers only whether it is enabled; nothing here tests when it should fire, so
    // that has to be decided by whoever triggers it.
    if (condition_enable) return !world.IsTutorialActive();
    if (outcome)
        ShowDialog(EventText("Surprise Attack in {zone}"),
            EventText("A new group of Insurgents have been detected. They will have come from a nearby Insurgent "
                      "base. Use drones and troops to try and find it."),
            "rebelcamp", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::training_camp_spotted()
{
    // There is no condition branch, so each question gets std::nullopt and the event depends on
    // being triggered from elsewhere with its zone already in context.
    if (outcome)
        ShowDialog(EventText("Insurgent Camp discovered"),
            EventText("We have the coordinates of an Insurgent camp in {zone}, which has been launching attacks on "
                      "the surrounding zones. Destroy it immediately with soldiers or airstrikes."),
            "rebelcamp", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::training_camp_destroyed()
{
    if (outcome)
        ShowDialog(EventText("Insurgent Camp destroyed"),
            EventText("The Insurgent camp in {zone} has been destroyed, setting back the insurgency. The Insurgents "
                      "will set up a new base: keep an eye out for it."),
            "explosion", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::try_to_prevent_recruitment()
{
    // The tip is for players who have not reduced the camps: with 3 ever and 3 now it can show,
    // with 3 ever and 2 now it cannot.
    if (condition_global)
        return global().training_succeed_count > 5 && global().num_rebel_base >= global().num_rebel_base_ever;
    if (outcome)
        ShowDialog(EventText("Tip: Find and destroy Insurgent Camps"),
            EventText("Insurgent camps left alone keep training new Insurgents. Search for them with soldiers or "
                      "drones near the zones where Insurgents launched surprise attacks."),
            "rebelcamp", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::taliban_control_zone()
{
    // Region and zone ask the same predicate, so the two answers cannot drift apart; a change to
    // TakenByInsurgents reaches both. Zones the insurgents held from the start never count as
    // taken.
    if (condition_global) return game::SomeZoneMay<TakenByInsurgents>(world);
    if (condition_local) return TakenByInsurgents(local());
    if (outcome)
        ShowDialog(EventText("Insurgents take over {zone}"),
            EventText("{zone} is now controlled by the Insurgents, which reduces your Reputation over time. Losing "
                      "more populous areas costs more."),
            "rebelsymbol", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::taliban_control_joined_up_zones()
{
    // Five is the smallest territory that passes.
    if (condition_global)
        return global().max_rebel_territory > 4 && global().invasion_shock < 1
            && !InScenario(OfficialScenario::Airdrop);
    if (outcome)
        ShowDialog(EventText("Insurgents control a number of connected zones"),
            EventText("The Insurgents gain recruitment and combat bonuses from the number of connected zones they "
                      "control. Stop them holding large areas."),
            "rebelsymbol", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::taliban_flee_tip()
{
    if (condition_global) return global().max_flee_destinations == 1;
    if (outcome)
        ShowDialog(EventText("Insurgents escape to {zone}"),
            EventText("Insurgents always try to escape to a neighbouring zone when they are beaten. Surround them "
                      "with soldiers to cut off their escape. Insurgents cannot cross rivers or the edge of the map."),
            "rebelsymbol", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::taliban_flee_warn()
{
    // The first warning needs two flights; after that each warning given raises the bar by 8 and
    // each destroyed group by 16. One warning and no destroyed group needs at least 9 flights, two
    // warnings and one destroyed group at least 33. The tip must have fired before, since it
    // explains the escapes this warning builds on.
    if (condition_global) {
        const int32_t flights = global().total_rebel_flee_count;
        const int32_t destroyed = global().total_rebel_destroyed_count;
        const int32_t warned = EventCount("taliban_flee_warn");
        return flights >= 2 && (warned == 0 || warned * 8 + destroyed * 16 < flights) && EventFired("taliban_flee_tip");
    }
    if (outcome)
        ShowDialog(EventText("Warning - Insurgents escaping from our soldiers"),
            EventText("Beaten Insurgents escape to neighbouring zones. Surround them with soldiers to cut off their "
                      "escape."),
            "rebelsymbol", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::rebels_surrounded_and_killed()
{
    if (outcome)
        ShowDialog(EventText("Insurgents destroyed in {zone}"),
            EventText("The Insurgents were completely destroyed in battle: {operation} surrounded them and they "
                      "could not escape to a neighbouring zone."),
            "rebelsymbol", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::insurgency_increasing()
{
    if (condition_global) {
        // The chance grows by one percent with each zone held: 3 zones give 3 percent, 10 give 10.
        // With two zones or fewer the expression stops before the chance is tested.
        const int32_t held = global().num_zone_rebel_control;
        return held > 2 && Utils::Chance(static_cast<float>(held) * 0.01f) && global().authority() < 40.0f;
    }
    if (outcome)
        ShowDialog(EventText("Insurgency 'increasingly dangerous'"),
            EventText("The Insurgents seek to destroy your Reputation and control the region. The region can never "
                      "be stabilised unless they are defeated."),
            "rebelsymbol", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::taliban_open_for_peace()
{
    if (condition_global) {
        const game::WorldSimulation& region = global();
        // A beaten insurgency stands in for negotiation speed only. The other limits still apply,
        // so with temp_negotiation_mod below 1 there is no offer even when no insurgent or base is
        // left.
        const bool beaten
            = region.total_rebels() < 1 && region.num_rebel_base < 1 && region.turns_since_insurgency_started > 120;
        // Without a beaten insurgency the offer can come after turn 50 of the insurgency,
        // otherwise only after turn 120. Once negotiations have started the condition closes for
        // good as long as that flag stays set.
        return !region.disable_peace && (region.new_negotiation_speed >= 1.0f || beaten)
            && region.temp_negotiation_mod >= 1.0f && region.turns_since_insurgency_started > 50
            && region.insurgency_started && !region.taliban_negotiation_started;
    }
    if (outcome) {
        // The outcome records the offer in the region's state as well as showing it, so the
        // assignment must survive any change to the dialog.
        global().taliban_open_to_peace = true;
        ShowDialog(EventText("Insurgents open to peace talks"),
            EventText("Recent defeats have damaged the Insurgents' morale and their belief in winning. Intel "
                      "suggests their leaders would be open to peace talks."),
            "rebelsymbol", nullptr, true);
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::E_peace_bar_appeared()
{
    if (condition_global) return global().taliban_negotiation_started;
    if (outcome)
        ShowDialog(EventText("Tip: See Peace progress on right hand side"),
            EventText("The peace negotiation bar on the right of the screen shows how the negotiations progress. "
                      "Military pressure on the Insurgents speeds them up."),
            "peace", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::E_taliban_slow_negotiations()
{
    if (condition_global) {
        const game::WorldSimulation& region = global();
        // Progress must be below a quarter, between rounds, with neither a walkout nor a victory.
        // Waiting for E_peace_bar_appeared ensures the player has been told about the bar before
        // hearing that it moves slowly.
        return !region.peace_or_control_victory() && region.taliban_negotiation_started && !region.taliban_walk_out
            && region.peace_deal_succeed_perc < 0.25f && !region.peace_round_underway
            && EventFired("E_peace_bar_appeared");
    }
    if (outcome)
        ShowDialog(EventText("Slow progress with peace negotiations"),
            EventText("Very little progress is being made. The Insurgents may be holding the talks back to maximise "
                      "their military advantage; military defeats make them keener to negotiate."),
            "peace", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::peace_done()
{
    if (condition_global) return global().peace_complete;
    if (outcome)
        ShowDialog(EventText("Peace deal completed"),
            EventText("People across the region celebrate the peace deal with the Insurgents. Despite hardliners on "
                      "both sides it seems likely to hold, and zones are now significantly easier to stabilise."),
            "peace", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::taliban_retake_zone()
{
    // The switch disable_rebel_retake_authloss is tested in the region's question alone; the
    // zone's question does not repeat it.
    if (condition_global)
        return !global().disable_rebel_retake_authloss && game::SomeZoneMay<RetakenByInsurgents>(world);
    if (condition_local) return RetakenByInsurgents(local());
    if (outcome)
        ShowDialog(EventText("Insurgents retake {zone}"),
            EventText("The Insurgents have retaken a zone they held before. Repeated retaking of the same zone "
                      "significantly increases the damage to your Reputation, as people doubt they will ever be "
                      "kept safe."),
            "rebelsymbol", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::reputation_falling_long_term_rebel_control()
{
    // Region-wide, the zone question itself (it draws nothing): zones were held, but not long enough or where few
    // live, in most turns, and every zone was asked in each of them.
    if (condition_global) {
        // The loss is read once and captured by value, so all zones in this pass are measured with
        // the same factor.
        const float regionLoss = global().long_term_auth_loss_from_reb_control;
        return game::SomeZoneMayPass(world, [regionLoss](const ZoneController&, const game::ZoneSimulate& state) {
            return LongRuleDamages(state, regionLoss);
        });
    }
    if (condition_local) return LongRuleDamages(local(), global().long_term_auth_loss_from_reb_control);
    if (outcome)
        ShowDialog(EventText("Reputation damaged by long term Insurgent control of {zone}"),
            EventText("The longer the Insurgents control zones, the greater the impact on your Reputation, "
                      "especially where many people live."),
            "rebelsymbol", zone, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::stop_taliban_in_town()
{
    // Region-wide, the zone question itself (it draws nothing), where it asked for unopposed insurgents in any
    // zone and then every zone in the many turns they stood only where few live.
    if (condition_global) return game::SomeZoneMay<InsurgentsUnopposedAmongMany>(world);
    if (condition_local) {
        const game::ZoneSimulate& state = local();
        return InsurgentsUnopposedAmongMany(*zone, state);
    }
    if (outcome)
        ShowDialog(EventText("Insurgents threaten high population area in {zone}"),
            EventText("The Insurgents try to maximise the damage to your Reputation by attacking zones where many "
                      "people live. Defend high population areas first."),
            "rebelsymbol", zone, true);
    return std::nullopt;
}

// Shared by both takeover events, with local() and zone expected to be the fallen zone. The flag
// picks the strength of the wording, while the overrun count and population pick the reason given:
// repeated falls of a populous area, population alone, or repeated falls alone.
void GameEvents::ShowTakeoverDamage(const char* trigger, int32_t overrunLimit, bool catastrophic)
{
    const game::ZoneSimulate& state = local();
    std::string title, body;
    if (catastrophic)
        title = EventText("Reputation catastrophically reduced by fall of {zone}");
    else
        title = EventText("Reputation significantly reduced by fall of {zone}");
    // With a limit of 3, a third fall at a share of 0.08 gives the first text and at 0.02 the
    // last. A first or second fall gives the middle text without the population being read.
    if (state.times_overrun_by_rebels >= overrunLimit && state.zone_pop_perc > 0.05f)
        body = catastrophic ? EventText("{zone} has fallen to the Insurgents. This high population area has been "
                                        "captured by the Insurgents multiple times. As a result, {operation} "
                                        "Reputation has been catastrophically reduced.")
                            : EventText("{zone} has fallen to the Insurgents. This high population area has been "
                                        "captured by the Insurgents multiple times. As a result, {operation} "
                                        "Reputation has been significantly reduced.");
    else if (state.times_overrun_by_rebels < overrunLimit)
        body = catastrophic ? EventText("{zone} has fallen to the Insurgents. This is a high population area. As a "
                                        "result, {operation} Reputation has been catastrophically reduced.")
                            : EventText("{zone} has fallen to the Insurgents. This is a high population area. As a "
                                        "result, {operation} Reputation has been significantly reduced.");
    else
        body = catastrophic ? EventText("{zone} has fallen to the Insurgents again. They have taken it multiple "
                                        "times. As a result, {operation} Reputation has been catastrophically "
                                        "reduced.")
                            : EventText("{zone} has fallen to the Insurgents again. They have taken it multiple "
                                        "times. As a result, {operation} Reputation has been significantly reduced.");
    ShowDialog(title, body, "authority", zone, true);
    // Every later fall of a zone shows the warning again.
    UnTrigger(trigger);
}

std::optional<bool> GameEvents::taliban_big_authority_damage()
{
    if (outcome) ShowTakeoverDamage("big_rebel_takeover", 3, false);
    return std::nullopt;
}

std::optional<bool> GameEvents::taliban_mega_big_authority_damage()
{
    // The catastrophic form speaks of repeated capture from the second fall, one earlier than the
    // significant form.
    if (outcome) ShowTakeoverDamage("mega_big_rebel_takeover", 2, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::rebel_insurgency_grows()
{
    // Zones held at the start are subtracted, so only gains count. In a region of 20 zones the
    // limit is 6, and with 3 held at the start the insurgents must hold 10 to pass.
    if (condition_global)
        return static_cast<float>(global().num_zones) * 0.3f
            < static_cast<float>(global().num_zone_rebel_control - global().initial_rebel_zones);
    if (outcome)
        ShowDialog(EventText("Insurgents winning control of the region"),
            EventText("The Insurgents are gaining control of too many zones and damaging your Reputation. Push "
                      "them out of these zones with soldiers."),
            "rebelsymbol", nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::threat_rising()
{
    if (condition_global) {
        const game::WorldSimulation& region = global();
        // The test for a positive starting strength must come first, as it guards the division.
        // From a start of 8 the strength has to rise above 10, and at least five insurgents and
        // five held zones are needed too, which keeps small numbers from raising the alarm.
        return region.starting_rebel_max > 0
            && region.rebel_max_strength_total_float() / static_cast<float>(region.starting_rebel_max) > 1.25f
            && region.total_rebels() > 4 && region.num_zone_rebel_control > 4;
    }
    if (outcome)
        ShowDialog(EventText("Insurgent threat increasing"),
            EventText("Push the Insurgents back and stabilise zones before things get out of control!"), "rebelsymbol",
            nullptr, true);
    return std::nullopt;
}

std::optional<bool> GameEvents::headquarters_almost_dead()
{
    // Region-wide first: the zones' tokens are read for a hurt headquarters, and no zone is asked while none is.
    if (condition_global) {
        // Capping the limit at the maximum health keeps an undamaged headquarters from counting as
        // hurt: with a maximum of 0.8 and health 0.8 the test fails, while a maximum of 2 leaves
        // the limit at 1. The zone's question below must use the same limit.
        const float limit = std::min(global().fort_hq_max_health, 1.0f);
        return std::any_of(world.zones.begin(), world.zones.end(), [limit](const ZoneController* candidate) {
            // A null entry counts as a pass, because this stage may only rule the event out when
            // no zone could be concerned.
            return candidate == nullptr || SomeHeadquartersHurt(*candidate, limit);
        });
    }
    // An evacuated zone in an eruption game gives no warning even if its headquarters is hurt.
    // That exception is tested here only, so the region's question can pass and the zone's still
    // refuse.
    if (condition_local)
        return HeadquartersHurt(*zone, std::min(global().fort_hq_max_health, 1.0f))
            && !(global().eruption_enabled && local().eruption_zone_evacuated);
    if (outcome)
        ShowDialog(EventText("Your HQ is in danger"),
            EventText("Your HQ in {zone} is under attack by the Insurgents. If it falls, your mission will fail!"),
            "hq", zone, true);
    return std::nullopt;
}

} // namespace korvun
