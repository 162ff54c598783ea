/*
 * Checks the insurgent events: which state of the region or of a zone, or which trigger, makes
 * them fire, and which dialog follows. A large table of cases goes to the shared runner, with many
 * firing cases set beside a near miss that must stay silent. The later tests use a rig directly
 * where one pass is not enough: random draws repeated until they hit, the weights behind the
 * insurgency's start zone, warnings that repeat at a rising bound, and an event that rearms
 * itself. Zone conditions need a known background, so those cases quiet the whole map before they
 * change a single zone.
 */
#include "game/events/GameEvents.h"

#include "game/tokens/CaveToken.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldEvents.h"

#include "tests/game/events/ScriptedEventsRig.h"

#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Partner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun {
namespace {

using game::ZoneController;
using game::ZoneSimulate;
using test::ScriptedEventCase;
using test::ScriptedEventsRig;

/// Every zone quiet and free: no insurgents, no control, no bases, no soldiers.
void QuietEveryZone(ScriptedEventsRig& rig)
{
    // Leaves the map without a candidate, so the zone a case changes afterwards is the one that
    // can fire. Call it before the case's own settings, as it would wipe them.
    for (ZoneController* zone : rig.fixture.world->zones) {
        ZoneSimulate& s = zone->local();
        s.rebel_rebel = 0;
        s.rebel_rebel_traveling = 0;
        s.zone_rebel_control = false;
        // A zone held from the start is no news to taliban_control_zone, so a flag left over here
        // would silence a case that expects the takeover.
        s.initial_rebel_control = false;
        s.has_rebel_base = false;
        s.neighbour_has_rebel_base = false;
        // Defence has to go as well: a single soldier silences stop_taliban_in_town, and a single
        // fort shrinks a zone's start weight to a trace.
        s.num_int_soldiers = 0;
        s.num_nat_soldiers = 0;
        s.num_forts = 0;
        s.has_militairy_hq = false;
    }
}

/// A token of that kind spawned in Echo from its template.
template <class Kind> Kind& SpawnInEcho(ScriptedEventsRig& rig)
{
    // The collection is added at the first spawn alone, so a case can call this twice and both
    // tokens land in the same one.
    if (rig.fixture.world->tokens == nullptr) rig.fixture.world->GetEntity().Add<game::WorldTokens>();
    ZoneController& echo = rig.Zone("Echo");
    Kind* spawned = rig.fixture.world->tokens->SpawnToken<Kind>(echo, echo.position(), Kind::kTemplatePath, true);
    // The result is a reference, so there is no null to return, and an ASSERT cannot be used in a
    // function that returns a value.
    if (spawned == nullptr) throw std::runtime_error(std::string("no token from ") + Kind::kTemplatePath);
    return *spawned;
}

TEST(InsurgentEventsTest, EachEventFiresOnItsConditionsOrTriggerAndShowsItsDialog)
{
    // A case without a title expects no dialog. Where it stands beside a case that fires, the
    // difference between them shows what decides: an invasion_shock of 10 brings the rumour, 18
    // does not. Cases with a null trigger rest on conditions alone.
    const std::vector<ScriptedEventCase> cases {
        { "rumour: the civil servant's region gets the military initiatives", "taliban_coming_soon",
            [](ScriptedEventsRig& rig) { rig.Region().invasion_shock = 10; }, nullptr, nullptr,
            "Insurgency rumoured - Military Initiatives authorised", "rebelsymbol" },
        { "no rumour while the invasion is far off", "taliban_coming_soon",
            [](ScriptedEventsRig& rig) { rig.Region().invasion_shock = 18; } },
        { "an uprising shows where a camp recruits", "taliban_recruitment_spotted", nullptr, "uprising_successful",
            "Bravo", "Surprise Attack in {zone}", "rebelcamp" },
        { "a camp discovered", "training_camp_spotted", nullptr, "Training_Camp_Spotted", "Charlie",
            "Insurgent Camp discovered", "rebelcamp" },
        { "a camp destroyed", "training_camp_destroyed", nullptr, "training_camp_destroyed", "Charlie",
            "Insurgent Camp destroyed", "explosion" },
        { "camps keep training", "try_to_prevent_recruitment",
            [](ScriptedEventsRig& rig) {
                rig.Region().training_succeed_count = 6;
                rig.Region().num_rebel_base = 2;
                // As many camps stand as there ever were, 2 of 2, so none has been destroyed yet.
                // The next case has 1 of 2 and stays silent with the same training count.
                rig.Region().num_rebel_base_ever = 2;
            },
            nullptr, nullptr, "Tip: Find and destroy Insurgent Camps", "rebelcamp" },
        { "no camp tip once a camp was destroyed", "try_to_prevent_recruitment",
            [](ScriptedEventsRig& rig) {
                rig.Region().training_succeed_count = 6;
                rig.Region().num_rebel_base = 1;
                rig.Region().num_rebel_base_ever = 2;
            } },
        { "a zone taken", "taliban_control_zone",
            [](ScriptedEventsRig& rig) {
                // Without this, a zone the fixture left under insurgent control could be reported
                // in place of Foxtrot.
                QuietEveryZone(rig);
                rig.Zone("Foxtrot").local().zone_rebel_control = true;
            },
            nullptr, "Foxtrot", "Insurgents take over {zone}", "rebelsymbol" },
        { "a zone held from the start is no news", "taliban_control_zone",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                rig.Zone("Foxtrot").local().zone_rebel_control = true;
                // The sole difference from the case above: the control dates from the start and so
                // is not a takeover.
                rig.Zone("Foxtrot").local().initial_rebel_control = true;
            } },
        { "connected territory", "taliban_control_joined_up_zones",
            [](ScriptedEventsRig& rig) {
                rig.Region().max_rebel_territory = 5.0f;
                rig.Region().invasion_shock = 0;
            },
            nullptr, nullptr, "Insurgents control a number of connected zones", "rebelsymbol" },
        { "the first flight", "taliban_flee_tip", nullptr, "first_taliban_flee", "Delta", "Insurgents escape to {zone}",
            "rebelsymbol" },
        { "no flee tip where insurgents flee to several zones", "taliban_flee_tip",
            [](ScriptedEventsRig& rig) { rig.Region().max_flee_destinations = 2; }, "first_taliban_flee", "Delta" },
        { "flights go on after the tip", "taliban_flee_warn",
            [](ScriptedEventsRig& rig) {
                // The warning depends on the tip having fired, so the tip goes first through its
                // own trigger. The case after this one sets a higher count, 5, without the tip and
                // stays silent: flights alone are not enough.
                rig.FireFirst("taliban_flee_tip", "first_taliban_flee", "Delta");
                rig.Region().total_rebel_flee_count = 2;
            },
            nullptr, nullptr, "Warning - Insurgents escaping from our soldiers", "rebelsymbol" },
        { "no flee warning before the tip", "taliban_flee_warn",
            [](ScriptedEventsRig& rig) { rig.Region().total_rebel_flee_count = 5; } },
        { "an encirclement", "rebels_surrounded_and_killed", nullptr, "rebels_surrounded_and_killed", "Alpha",
            "Insurgents destroyed in {zone}", "rebelsymbol" },
        { "a growing insurgency against a low reputation", "insurgency_increasing",
            [](ScriptedEventsRig& rig) {
                // A chance of 1 makes the draw certain, so this case needs no loop of passes.
                rig.Region().num_zone_rebel_control = 100; // chance 1
                rig.Region().starting_authority = 30.0f;
            },
            nullptr, nullptr, "Insurgency 'increasingly dangerous'", "rebelsymbol" },
        { "peace talks possible", "taliban_open_for_peace",
            [](ScriptedEventsRig& rig) {
                game::WorldSimulation& region = rig.Region();
                region.insurgency_started = true;
                region.new_negotiation_speed = 1.0f;
                region.temp_negotiation_mod = 1.0f;
                // With both negotiation factors at 1, 51 turns since the start are enough for the
                // offer.
                region.turns_since_insurgency_started = 51;
            },
            nullptr, nullptr, "Insurgents open to peace talks", "rebelsymbol",
            [](ScriptedEventsRig& rig) { EXPECT_TRUE(rig.Region().taliban_open_to_peace); } },
        { "no talks once they started", "taliban_open_for_peace",
            [](ScriptedEventsRig& rig) {
                game::WorldSimulation& region = rig.Region();
                region.insurgency_started = true;
                region.new_negotiation_speed = 1.0f;
                region.temp_negotiation_mod = 1.0f;
                region.turns_since_insurgency_started = 51;
                // The other values equal those of the case above, so this flag alone keeps the
                // offer away. The check wants the region's own flag still false, not just a
                // missing dialog.
                region.taliban_negotiation_started = true;
            },
            nullptr, nullptr, nullptr, nullptr,
            [](ScriptedEventsRig& rig) { EXPECT_FALSE(rig.Region().taliban_open_to_peace); } },
        { "the peace bar", "E_peace_bar_appeared",
            [](ScriptedEventsRig& rig) { rig.Region().taliban_negotiation_started = true; }, nullptr, nullptr,
            "Tip: See Peace progress on right hand side", "peace" },
        { "slow talks after the peace bar", "E_taliban_slow_negotiations",
            [](ScriptedEventsRig& rig) {
                rig.Region().taliban_negotiation_started = true;
                rig.Region().peace_deal_succeed_perc = 0.1f;
                // The peace bar event itself needs negotiations to have started, so it can be
                // fired only after the flag above is set.
                rig.FireFirst("E_peace_bar_appeared");
            },
            nullptr, nullptr, "Slow progress with peace negotiations", "peace" },
        { "the deal done", "peace_done", [](ScriptedEventsRig& rig) { rig.Region().peace_complete = true; }, nullptr,
            nullptr, "Peace deal completed", "peace" },
        { "a zone retaken", "taliban_retake_zone",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                rig.Zone("Charlie").local().zone_rebel_control = true;
                // Control together with earlier overruns is what makes this a retaking and not a
                // first fall.
                rig.Zone("Charlie").local().times_overrun_by_rebels = 2;
            },
            nullptr, "Charlie", "Insurgents retake {zone}", "rebelsymbol" },
        { "no retake warning where retaking costs nothing more", "taliban_retake_zone",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                // The zone is set up exactly as in the case above; with this region flag the
                // retaking costs no authority, and the warning has no reason to appear.
                rig.Region().disable_rebel_retake_authloss = true;
                rig.Zone("Charlie").local().zone_rebel_control = true;
                rig.Zone("Charlie").local().times_overrun_by_rebels = 2;
            } },
        { "a populous zone held long", "reputation_falling_long_term_rebel_control",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                // Three factors are multiplied and compared with 0.1: the time held, the cube of
                // the population share and this regional loss. Here that gives 100 x 0.5 x 0.5 x
                // 0.5 x 1 = 12.5, far above the bound.
                rig.Region().long_term_auth_loss_from_reb_control = 1.0f;
                ZoneSimulate& s = rig.Zone("Bravo").local();
                s.zone_rebel_control = true;
                s.time_zone_rebel_control = 100.0f;
                s.zone_pop_perc = 0.5f; // 100 x 0.125 > 0.1
            },
            nullptr, "Bravo", "Reputation damaged by long term Insurgent control of {zone}", "rebelsymbol" },
        { "a sparse zone held briefly where the region loses much", "reputation_falling_long_term_rebel_control",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                // The regional loss carries this case: 1 x 0.008 alone would stay far below 0.1,
                // but times 20 it comes to 0.16.
                rig.Region().long_term_auth_loss_from_reb_control = 20.0f;
                ZoneSimulate& s = rig.Zone("Bravo").local();
                s.zone_rebel_control = true;
                s.time_zone_rebel_control = 1.0f;
                s.zone_pop_perc = 0.2f; // 1 x 0.008 x 20 > 0.1
            },
            nullptr, "Bravo", "Reputation damaged by long term Insurgent control of {zone}", "rebelsymbol" },
        { "a populous zone held briefly", "reputation_falling_long_term_rebel_control",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                rig.Region().long_term_auth_loss_from_reb_control = 1.0f;
                ZoneSimulate& s = rig.Zone("Bravo").local();
                s.zone_rebel_control = true;
                // The share and the regional loss are those of the first of these three cases; the
                // shorter time brings the product down to 0.0625, below 0.1.
                s.time_zone_rebel_control = 0.5f;
                s.zone_pop_perc = 0.5f; // 0.5 x 0.125 < 0.1
            } },
        { "insurgents unopposed in a town where few live", "stop_taliban_in_town",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                ZoneController& town = rig.Zone("Bravo");
                // The case rests on the map having Bravo as a town. If that changes, this line
                // says so, instead of a missing dialog further on.
                ASSERT_EQ(town.core_zone_type, game::CoreZoneType::Urban);
                ZoneSimulate& s = town.local();
                // A share this small raises no alarm in the country, as the next case shows with
                // the same numbers, so here it is the town that counts.
                s.zone_pop_perc = 0.01f;
                s.rebel_rebel = 3;
                s.rebel_present_timer = 7.0f;
                s.security_level = 0.5f;
            },
            nullptr, "Bravo", "Insurgents threaten high population area in {zone}", "rebelsymbol" },
        { "insurgents unopposed in the country where few live", "stop_taliban_in_town",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                ZoneController& country = rig.Zone("Delta");
                // Set and not asserted: the case needs open country whatever type the map gives
                // Delta.
                country.core_zone_type = game::CoreZoneType::Rural;
                ZoneSimulate& s = country.local();
                s.zone_pop_perc = 0.01f;
                s.rebel_rebel = 3;
                s.rebel_present_timer = 7.0f;
                s.security_level = 0.5f;
            } },
        { "insurgents in an undefended town", "stop_taliban_in_town",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                ZoneSimulate& s = rig.Zone("Delta").local();
                // Ten times the share of the two cases above. The zone's type is left as the map
                // has it.
                s.zone_pop_perc = 0.1f;
                s.rebel_rebel = 3;
                s.rebel_present_timer = 7.0f;
                s.security_level = 0.5f;
            },
            nullptr, "Delta", "Insurgents threaten high population area in {zone}", "rebelsymbol" },
        { "a defended town", "stop_taliban_in_town",
            [](ScriptedEventsRig& rig) {
                QuietEveryZone(rig);
                ZoneSimulate& s = rig.Zone("Delta").local();
                s.zone_pop_perc = 0.1f;
                s.rebel_rebel = 3;
                s.rebel_present_timer = 7.0f;
                s.security_level = 0.5f;
                // One soldier is the whole difference from the case above, and already counts as a
                // defence.
                s.num_nat_soldiers = 1;
            } },
        { "a costly fall", "taliban_big_authority_damage", nullptr, "big_rebel_takeover", "Echo",
            "Reputation significantly reduced by fall of {zone}", "authority" },
        { "a catastrophic fall", "taliban_mega_big_authority_damage", nullptr, "mega_big_rebel_takeover", "Echo",
            "Reputation catastrophically reduced by fall of {zone}", "authority" },
        { "insurgents hold too much", "rebel_insurgency_grows",
            [](ScriptedEventsRig& rig) {
                rig.Region().num_zones = 6;
                // The bound is 0.3 of the zones: 6 x 0.3 = 1.8, and 3 held zones exceed it.
                rig.Region().num_zone_rebel_control = 3; // 1.8 < 3
                rig.Region().initial_rebel_zones = 0;
            },
            nullptr, nullptr, "Insurgents winning control of the region", "rebelsymbol" },
        { "no growth beyond the zones held at the start", "rebel_insurgency_grows",
            [](ScriptedEventsRig& rig) {
                rig.Region().num_zones = 6;
                rig.Region().num_zone_rebel_control = 3;
                // Two of the three zones were held from the start, which leaves a gain of one, and
                // one does not exceed 1.8.
                rig.Region().initial_rebel_zones = 2;
            } },
        { "a stronger insurgency", "threat_rising",
            [](ScriptedEventsRig& rig) {
                game::WorldSimulation& region = rig.Region();
                // The starting value is kept low against the present strength, 4 against 10, so
                // that the growth is plain.
                region.starting_rebel_max = 4;
                region.rebel_max_strength_local = 10.0f;
                region.rebel_rebel = 5;
                region.num_zone_rebel_control = 5;
            },
            nullptr, nullptr, "Insurgent threat increasing", "rebelsymbol" },
        { "the headquarters under attack", "headquarters_almost_dead",
            [](ScriptedEventsRig& rig) {
                auto& tokens = rig.fixture.world->GetEntity().Add<game::WorldTokens>();
                ZoneController& echo = rig.Zone("Echo");
                auto* hq = tokens.SpawnToken<game::Headquarter>(
                    echo, echo.position(), game::Headquarter::kTemplatePath, true);
                ASSERT_NE(hq, nullptr);
                // Half health is low enough for the warning; full health is 1, as the last case of
                // the table shows.
                hq->health = 0.5f;
            },
            nullptr, "Echo", "Your HQ is in danger", "hq" },
        { "a hurt cave beside a headquarters in full health", "headquarters_almost_dead",
            [](ScriptedEventsRig& rig) {
                // The cave is badly hurt and spawned first, so an event that looked at whichever
                // token comes first, or at the lowest health in the zone, would wrongly warn here.
                SpawnInEcho<game::CaveToken>(rig).health = 0.1f;
                SpawnInEcho<game::Headquarter>(rig).health = 1.0f;
            } },
        { "a hurt headquarters beside a cave in full health", "headquarters_almost_dead",
            [](ScriptedEventsRig& rig) {
                // The mirror of the case above: the cave's full health must not hide the hurt
                // headquarters.
                SpawnInEcho<game::CaveToken>(rig).health = 1.0f;
                SpawnInEcho<game::Headquarter>(rig).health = 0.5f;
            },
            nullptr, "Echo", "Your HQ is in danger", "hq" },
        { "a hurt headquarters behind a healthy one in its zone", "headquarters_almost_dead",
            [](ScriptedEventsRig& rig) {
                // Which of the two comes first in the zone's list is not taken for granted from
                // the order of spawning; it is looked up below before the health is shared out.
                game::Headquarter& first = SpawnInEcho<game::Headquarter>(rig);
                game::Headquarter& second = SpawnInEcho<game::Headquarter>(rig);
                // The zone question reads the zone's first headquarters: that one is healthy.
                const std::vector<game::Token*>& tokens = rig.Zone("Echo").tokens;
                // Both iterators come from the same vector, so comparing them tells which token
                // stands earlier. That one gets full health and the other gets half, and the event
                // must stay silent.
                const bool firstLeads = std::find(tokens.begin(), tokens.end(), &first)
                    < std::find(tokens.begin(), tokens.end(), &second);
                (firstLeads ? first : second).health = 1.0f;
                (firstLeads ? second : first).health = 0.5f;
            } },
        { "a headquarters in full health", "headquarters_almost_dead",
            [](ScriptedEventsRig& rig) {
                auto& tokens = rig.fixture.world->GetEntity().Add<game::WorldTokens>();
                ZoneController& echo = rig.Zone("Echo");
                auto* hq = tokens.SpawnToken<game::Headquarter>(
                    echo, echo.position(), game::Headquarter::kTemplatePath, true);
                ASSERT_NE(hq, nullptr);
                // Measured against a maximum of 3, a health of 1 would be a third and lower than
                // the half that warns above. The silence shows that the region's maximum does not
                // enter into it.
                rig.Region().fort_hq_max_health = 3.0f; // compared with 1, not 3
                hq->health = 1.0f;
            } },
    };
    test::RunScriptedEventCases(cases);
}

TEST(InsurgentEventsTest, TheRumourRecommendsTheMilitaryInitiativesUnderTheGeneralAndNews)
{
    // The partner changes the wording: under the General the initiatives are "recommended", while
    // the first case of the table expects "authorised".
    ScriptedEventsRig rig(game::test::FixtureLaunch(1, &game::Partner::General()));
    std::vector<std::pair<std::string, int32_t>> news;
    // The handler writes to the local list by reference. The list is declared before the
    // connection, so it is destroyed after it.
    auto listening = rig.fixture.world->events.news.Connect(
        [&](const std::string& line, int32_t priority) { news.emplace_back(line, priority); });
    rig.Region().invasion_shock = 0;
    rig.PassOnly("taliban_coming_soon");
    // A missing dialog ends the test here, before the next line reads its text.
    ASSERT_NE(rig.Dialog("Insurgency rumoured - Military Initiatives recommended"), nullptr);
    EXPECT_EQ(rig.Dialog("Insurgency rumoured - Military Initiatives recommended")->text,
        "Insurgents are preparing to attack the region. Deploy soldiers to defend the region.");
    ASSERT_EQ(news.size(), 1u);
    // The news drops the first half of the dialog's title and is sent with priority 2.
    EXPECT_EQ(news[0], std::make_pair(std::string("Military Initiatives recommended"), 2));
}

TEST(InsurgentEventsTest, TheFirstAttackStartsTheInsurgencyWhereTheWeightsDraw)
{
    ScriptedEventsRig rig;
    QuietEveryZone(rig);
    game::WorldSimulation& region = rig.Region();
    // Puts the region just before the first attack: no shock left, one base to come from, and an
    // insurgency not yet begun, which the event itself has to start.
    region.invasion_shock = 0;
    region.num_rebel_base = 1;
    region.insurgency_started = false;
    // Only Delta borders a base: every other zone weighs 0 on a normal difficulty.
    rig.Zone("Delta").local().neighbour_has_rebel_base = true;
    // The event adds 1 to this value, so it is read beforehand and the check does not depend on
    // what the fixture put there.
    const float potentialBefore = rig.Zone("Delta").local().potential_rebel_base;
    // Stops at the first firing, so the count asserted below is exactly 1. At a chance of 0.2, 200
    // misses in a row are about 4 in 10 to the 20, so reaching the bound means that the event is
    // blocked and not unlucky.
    for (int pass = 0; pass < 200 && rig.events.EventCount("taliban_forces_spotted") == 0; ++pass)
        rig.PassOnly("taliban_forces_spotted", 30 + pass); // the 0.2 chance is drawn every pass
    ASSERT_EQ(rig.events.EventCount("taliban_forces_spotted"), 1);
    EXPECT_TRUE(region.insurgency_started);
    const ZoneSimulate& delta = rig.Zone("Delta").local();
    EXPECT_FLOAT_EQ(delta.potential_rebel_base, potentialBefore + 1.0f);
    // The amount is not fixed, so a range is checked: both 4 and 5 are right.
    EXPECT_GE(delta.local_autospawn, 4);
    EXPECT_LE(delta.local_autospawn, 5);
    EXPECT_TRUE(delta.rebel_visual_spawn_activity);
    EXPECT_TRUE(delta.force_rebels_visible);
    // The title is built with Delta as the zone, so a start drawn anywhere else would find no
    // dialog here.
    const game::EventDialog* dialog
        = rig.Dialog(ScriptedEventsRig::Expected("Insurgents reported in {zone}", &rig.Zone("Delta")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->zone, &rig.Zone("Delta"));
    EXPECT_EQ(dialog->image, "rebelsymbol");
}

TEST(InsurgentEventsTest, TheStartZoneWeighsBasesTownsDefenceAndOnCasualMountainsAndEdges)
{
    ScriptedEventsRig rig;
    QuietEveryZone(rig);
    ZoneController& zone = rig.Zone("Delta");
    ZoneSimulate& s = zone.local();
    // A town weighs half as much as other land. The factor is read from the zone, so the sums
    // below hold whichever type the map gives it.
    const float town = zone.core_zone_type == game::CoreZoneType::Urban ? 1.0f : 2.0f;

    rig.Region().difficulty = 1;
    s.neighbour_has_rebel_base = true;
    s.has_rebel_base = true;
    // A base next door adds 10 and a base of the zone's own adds 4, hence 14 in a town and 28
    // elsewhere.
    EXPECT_FLOAT_EQ(rig.events.InsurgencyStartWeight(zone), 14.0f * town);
    s.num_forts = 1;
    // One fort takes 14 down to 0.00014. The weight stays above zero, so a defended zone can still
    // be drawn.
    EXPECT_FLOAT_EQ(rig.events.InsurgencyStartWeight(zone), 14.0f * town * 0.00001f) << "defended zones keep a trace";
    // Taken back, or the trace factor would run through the Casual checks below.
    s.num_forts = 0;

    rig.Region().difficulty = 0; // Casual: the zone's own base counts nothing
    // Tags and edge flag are cleared first so that the plain weight holds neither factor; they are
    // then added one after the other and measured against it.
    zone.tags.clear();
    zone.is_on_edge_of_map = false;
    const float plain = rig.events.InsurgencyStartWeight(zone);
    // On Casual the weight is also multiplied by 10 and divided by the number of connected
    // neighbours: a town with 4 of them gets 10 x 1 x 10 / 4 = 25. The max keeps the divisor at 1
    // for a zone without neighbours.
    EXPECT_FLOAT_EQ(plain, 10.0f * town * 10.0f / static_cast<float>(std::max(zone.numConnectedNeighbours, 1)));
    zone.tags.push_back("mountain");
    // The mountain tag divides by ten, so the 25 of that example becomes 2.5.
    EXPECT_FLOAT_EQ(rig.events.InsurgencyStartWeight(zone), plain / 10.0f);
    zone.is_on_edge_of_map = true;
    // The edge multiplies by 20 on top of the mountain's tenth: 2.5 becomes 50, twice the plain
    // weight.
    EXPECT_FLOAT_EQ(rig.events.InsurgencyStartWeight(zone), plain / 10.0f * 20.0f);
}

TEST(InsurgentEventsTest, TheFleeWarningRepeatsOnlyAsFlightsOutgrowItsFiringsAndTheGroupsDestroyed)
{
    ScriptedEventsRig rig;
    // The tip has to fire first, or no number of flights would bring the warning.
    rig.FireFirst("taliban_flee_tip", "first_taliban_flee", "Delta");
    game::WorldSimulation& region = rig.Region();
    region.total_rebel_flee_count = 2;
    // One destroyed group raises the bound for a repeat. The first warning is not held to that
    // bound: it comes at 2 flights, well below it.
    region.total_rebel_destroyed_count = 1;
    rig.PassOnly("taliban_flee_warn");
    EXPECT_EQ(rig.events.EventCount("taliban_flee_warn"), 1) << "the first warning at the second flight";
    region.total_rebel_flee_count = 24; // 1 x 8 + 1 x 16 = 24: not beyond
    rig.PassOnly("taliban_flee_warn");
    EXPECT_EQ(rig.events.EventCount("taliban_flee_warn"), 1);
    // One flight past the bound of 24 brings the repeat. That firing counts too, so a third
    // warning would need still more flights.
    region.total_rebel_flee_count = 25;
    rig.PassOnly("taliban_flee_warn");
    EXPECT_EQ(rig.events.EventCount("taliban_flee_warn"), 2);
}

TEST(InsurgentEventsTest, AZoneFallingRearmsItsWarningForTheNextFall)
{
    ScriptedEventsRig rig;
    // Both zones go through the same rig on purpose: the second round shows that the event fires
    // again after the first, which a fresh rig for each zone could not show.
    for (const char* zone : { "Bravo", "Charlie" }) {
        SCOPED_TRACE(zone);
        ZoneController& fallen = rig.Zone(zone);
        // Several earlier falls are what put the words "multiple times" into the text checked
        // below.
        fallen.local().times_overrun_by_rebels = 3;
        fallen.local().zone_pop_perc = 0.2f;
        // Must be 1 in both rounds, so the second fall has to be taken up just like the first.
        ASSERT_EQ(rig.events.Trigger("big_rebel_takeover", &fallen), 1);
        rig.PassOnly("taliban_big_authority_damage");
        const game::EventDialog* dialog
            = rig.Dialog(ScriptedEventsRig::Expected("Reputation significantly reduced by fall of {zone}", &fallen));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->zone, &fallen);
        EXPECT_NE(dialog->text.find("multiple times"), std::string::npos) << dialog->text;
        // These three checks together show the rearming: the trigger is gone, the event waits
        // again and its count is back at 0. Since the count is taken back, the dialog is the proof
        // that the event fired at all.
        EXPECT_FALSE(rig.events.triggers.Contains("big_rebel_takeover")) << "the trigger is forgotten";
        EXPECT_TRUE(rig.Waiting("taliban_big_authority_damage"));
        EXPECT_EQ(rig.events.EventCount("taliban_big_authority_damage"), 0) << "its firing taken back";
    }
}

} // namespace
} // namespace korvun
