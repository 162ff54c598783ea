/*
 * Checks the events around experts and other civilian teams: attacks on them, their refusal to
 * work beside soldiers, the cost of what they roll out and the ambush. The table test sets zone
 * flags, tokens or triggers and lets RunEventCase drive one event on a fresh rig. The second test
 * keeps its rigs across passes instead, because it asks when the events notice that a team has
 * appeared. Some events need a real token in the zone while others go by the zone's flags alone,
 * so the helpers set the two separately.
 */
#include "game/events/GameEvents.h"

#include "game/tokens/Expert.h"
#include "game/tokens/WorldTokens.h"

#include "tests/game/events/EventCaseRig.h"

#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun {
namespace {

using test::EventCase;
using test::ScriptedEventsRig;

/// An expert token standing in the zone, its first frame run.
game::Expert& PlaceExpert(ScriptedEventsRig& rig, const std::string& zone)
{
    // The spawn below goes through world->tokens, so the component is added first when the fixture
    // has none.
    if (rig.fixture.world->tokens == nullptr) rig.fixture.world->GetEntity().Add<game::WorldTokens>();
    game::ZoneController& into = rig.Zone(zone);
    auto* expert
        = rig.fixture.world->tokens->SpawnToken<game::Expert>(into, into.position(), game::Expert::kTemplatePath, true);
    if (expert == nullptr) throw std::runtime_error("no expert");
    // These frames run before the caller sets any zone fields. Keep that order in new cases: place
    // the expert first, then describe the zone.
    rig.fixture.harness.Step(2);
    return *expert;
}

/// Insurgents in the zone and no soldier to hold them off.
void Besieged(ScriptedEventsRig& rig, const std::string& zone)
{
    game::ZoneSimulate& s = rig.Zone(zone).local();
    s.rebels_present = true;
    s.num_int_soldiers = 0;
    s.num_nat_soldiers = 0;
    // The flag is not enough to fire expert_under_attack: the case without a token sets it too and
    // must stay silent.
    s.has_expert = true;
}

/// Soldiers beside the civilian team of that kind, no insurgents.
void GuardedTeam(ScriptedEventsRig& rig, bool expert, bool archaeologist, bool operative)
{
    // The zone is fixed, so the rows that use this helper and show a dialog expect it in Delta.
    game::ZoneSimulate& s = rig.Zone("Delta").local();
    s.rebels_present = false;
    s.num_nat_soldiers = 1;
    // Stays true even when all three kinds are false. That is the team of another kind, for which
    // expert_safe_fort fires without a dialog.
    s.has_civilian = true;
    s.has_expert = expert;
    s.has_archaeologist = archaeologist;
    s.has_field_operative = operative;
}

TEST(ExpertEventsTest, EachExpertEventFiresOnItsTriggerOrState)
{
    const std::vector<EventCase> cases {
        { "an arrived expert among insurgents", "expert_under_attack",
            [](ScriptedEventsRig& rig) {
                PlaceExpert(rig, "Charlie");
                Besieged(rig, "Charlie");
            },
            true, "Experts under attack!", "explosion", "Charlie" },
        { "an expert still travelling in", "expert_under_attack",
            [](ScriptedEventsRig& rig) {
                game::Expert& expert = PlaceExpert(rig, "Charlie");
                // Leaves the expert three turns short of arriving. The zone is besieged as in the
                // case before, so the journey alone must hold the event back.
                expert.travelTurns = expert.travelTurnsElapsed + 3;
                Besieged(rig, "Charlie");
            },
            false },
        { "the zone's flag without a token", "expert_under_attack",
            [](ScriptedEventsRig& rig) { Besieged(rig, "Charlie"); }, false },
        { "a killed expert", "expert_killed",
            [](ScriptedEventsRig& rig) { rig.events.Trigger("expert_killed", &rig.Zone("Alpha")); }, true,
            "Experts killed in", "explosion", "Alpha" },
        { "experts beside soldiers", "expert_safe_fort",
            [](ScriptedEventsRig& rig) { GuardedTeam(rig, true, false, false); }, true, "Experts refuse to work",
            "expert", "Delta" },
        { "archaeologists beside soldiers", "expert_safe_fort",
            [](ScriptedEventsRig& rig) { GuardedTeam(rig, false, true, false); }, true, "Archaeologists refuse to work",
            "expert", "Delta" },
        { "field operatives beside soldiers", "expert_safe_fort",
            [](ScriptedEventsRig& rig) { GuardedTeam(rig, false, false, true); }, true, "Doctors refuse to work",
            "scenario_plague", "Delta" },
        { "another kind of specialist fires silently", "expert_safe_fort",
            [](ScriptedEventsRig& rig) { GuardedTeam(rig, false, false, false); }, true },
        { "an unfunded initiative rolled out", "expert_explain_cost",
            [](ScriptedEventsRig& rig) {
                // Cleared because building through corruption blocks this event, as the last of
                // its cases shows.
                rig.Region().expert_corruption_build = false;
                rig.Region().expert_build_cost = 3;
                // No additional zones gives the title for a single zone; the next case sets 1 and
                // gets the one for several zones.
                rig.Region().expert_additional_zones = 0;
                // Triggering comes after KeepOnly, which leaves this event registered, so the
                // trigger still finds it. The zone passed here is the one the dialog must show.
                rig.events.Trigger("expert_explain_cost", &rig.Zone("Bravo"));
            },
            true, "Experts roll out unfunded Initiative", "expert", "Bravo",
            [](ScriptedEventsRig& rig) {
                // The last dialog is the event's own, since RunEventCase has already made sure
                // that exactly one was added.
                const game::EventDialog& shown = rig.fixture.world->dialogs.back();
                EXPECT_EQ(shown.title, "Experts roll out unfunded Initiative");
                // The expected amount goes through the same Money formatting as the game, so the
                // test checks the cost of 3 without fixing how money is written.
                EXPECT_NE(shown.text.find(engine::Locale::Money(3)), std::string::npos) << shown.text;
                EXPECT_NE(shown.text.find(rig.Zone("Bravo").local().real_zone_name), std::string::npos);
            } },
        { "rolled out over the neighbours too", "expert_explain_cost",
            [](ScriptedEventsRig& rig) {
                rig.Region().expert_corruption_build = false;
                rig.Region().expert_additional_zones = 1;
                rig.events.Trigger("expert_explain_cost", &rig.Zone("Bravo"));
            },
            true, "Initiatives in multiple zones at once", "expert", "Bravo" },
        { "not while experts build through corruption", "expert_explain_cost",
            [](ScriptedEventsRig& rig) {
                rig.Region().expert_corruption_build = true;
                // The trigger is raised as in the firing cases, so a silent pass is down to the
                // corruption flag and not to a missing trigger.
                rig.events.Trigger("expert_explain_cost", &rig.Zone("Bravo"));
            },
            false },
        { "an ambush on a plain expert next to insurgent land", "expert_small_attack_mission",
            [](ScriptedEventsRig& rig) {
                PlaceExpert(rig, "Bravo");
                game::ZoneSimulate& s = rig.Zone("Bravo").local();
                s.has_expert = true;
                s.neighbours_with_rebels = 1;
                s.neighbour_rebels_territory_count = 1;
                s.num_int_soldiers = 0;
                s.num_nat_soldiers = 0;
                // Starts at 0, with the activity flag below off, so that the 1 and the true
                // checked afterwards can only come from the outcome.
                s.r2rr = 0;
                s.rebel_visual_spawn_activity = false;
            },
            true, "Insurgent Ambush!", "expert", "Bravo",
            [](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.Zone("Bravo").local().r2rr, 1.0f);
                EXPECT_TRUE(rig.Zone("Bravo").local().rebel_visual_spawn_activity);
                // The passes stop at the first firing, so the counter is read before another pass
                // could raise it.
                EXPECT_EQ(rig.events.turnsSinceLastEvent, 0) << "it resets the recent-event counter";
            },
            30, 5000 },
        { "an archaeologist is not ambushed", "expert_small_attack_mission",
            [](ScriptedEventsRig& rig) {
                // Only the attachment makes this token other than a plain expert. As the ambush is
                // drawn by chance, 3000 silent passes stand in for never.
                PlaceExpert(rig, "Bravo").attachment = game::Token::AttachmentType::Archaeologist;
                game::ZoneSimulate& s = rig.Zone("Bravo").local();
                s.has_expert = true;
                s.neighbours_with_rebels = 1;
                s.neighbour_rebels_territory_count = 1;
            },
            false, nullptr, nullptr, nullptr, {}, 30, 3000 },
    };
    for (const EventCase& c : cases)
        test::RunEventCase(c);
}

/// No zone holds experts or a civilian team.
void NoTeams(ScriptedEventsRig& rig)
{
    for (game::ZoneController* zone : rig.fixture.world->zones) {
        zone->local().has_expert = false;
        // The civilian flag goes too, because GuardedTeam sets it for teams of every kind and
        // expert_safe_fort would fire on it.
        zone->local().has_civilian = false;
    }
}

// Guards against reading the teams once and holding on to the answer. The first block changes the
// zones between two passes, the second in the middle of one.
TEST(ExpertEventsTest, TheTeamsTheZonesHoldAreReadAgainAtEachPassAndAfterEachFiring)
{
    {
        SCOPED_TRACE("a team placed between two passes");
        ScriptedEventsRig rig;
        NoTeams(rig);
        rig.PassOnly("expert_safe_fort");
        EXPECT_EQ(rig.events.EventCount("expert_safe_fort"), 0) << "no team stands anywhere";
        GuardedTeam(rig, false, false, false);
        // Same rig and same event as the silent pass above. Had the first answer been kept, the
        // count would stay at 0.
        rig.PassOnly("expert_safe_fort");
        EXPECT_EQ(rig.events.EventCount("expert_safe_fort"), 1) << "the next pass sees the team";
    }
    {
        SCOPED_TRACE("a team placed by an outcome earlier in the same pass");
        ScriptedEventsRig rig;
        NoTeams(rig);
        rig.events.RegisterEvent(
            "team_arrives",
            [&rig]() -> std::optional<bool> {
                // An event method is called for several questions, told apart by flags. This one
                // agrees to the global condition, places the team as its outcome and returns
                // nullopt for anything it does not answer.
                if (rig.events.condition_global) return true;
                if (rig.events.outcome) GuardedTeam(rig, false, false, false);
                return std::nullopt;
            },
            VeskoEventAttribute(1));
        std::vector<BaseGameEvents::Bundle*> order;
        // The experts' question reads the teams before the arrival, the team's question after it.
        for (const char* ident : { "expert_under_attack", "team_arrives", "expert_safe_fort" }) {
            BaseGameEvents::Bundle* bundle = rig.events.Find(ident);
            ASSERT_NE(bundle, nullptr) << ident;
            order.push_back(bundle);
        }
        // Replaces the whole list, so just these three run and in this order. With the arrival
        // first, the test would pass even if the teams were read once per pass.
        rig.events.events = order;
        rig.Pass();
        EXPECT_EQ(rig.events.EventCount("team_arrives"), 1);
        EXPECT_EQ(rig.events.EventCount("expert_under_attack"), 0);
        // If the teams read for expert_under_attack were still in use here, no zone would seem to
        // hold one and the count would be 0.
        EXPECT_EQ(rig.events.EventCount("expert_safe_fort"), 1) << "the outcome's team is seen in the same pass";
    }
}

} // namespace
} // namespace korvun
