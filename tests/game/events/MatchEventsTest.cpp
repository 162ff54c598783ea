/*
 * Checks events that depend on the kind of match and on a partner's region: the insurgency rumour,
 * the first insurgents reported, and the start and end of an assault. A second rig plays the
 * partner, and its world is written into an OpponentWorldInfo that the tested region points to.
 * Each test prepares the region, passes one or more turns and then looks at event counts, dialogs
 * and the state left behind. The report is held by pointer, so it has to exist for as long as
 * turns are passed.
 */
#include "tests/game/events/LaunchKindEventsSteps.h"

#include <gtest/gtest.h>

namespace korvun {
namespace {

using korvun::engine::Locale;
using test::EventCase;
using test::kCard;
using test::MatchLaunch;
using test::NewsLog;
using test::ScriptedEventsRig;

// Runs one event against combinations of match kind, governor, shock value and partner warning. A
// rumour must bring its dialog, one news line and an opened padlock together; without one, the
// event count stays 0 and the padlock stays shut.
TEST(LaunchKindEventsTest, TheMatchRumourComesWithTheInvasionOrThePartnersWarning)
{
    struct Case {
        const char* name;
        bool versus;
        const game::Partner* governor;
        int32_t shock;
        bool partnerWarned;
        // A null here also means that `body` and `news` are null, and the loop tests only this
        // field to choose its branch.
        const char* title; ///< None: no rumour.
        const char* body;
        const char* news;
    };
    const char* const kAuthorised = "Insurgency rumoured - Military Initiatives authorised";
    const char* const kAuthorisedBody = "Insurgents are preparing to attack the region. Military Initiatives are now "
                                        "available, deploy soldiers to defend the region.";
    // Shock values 17 and 18 sit on either side of the limit: 17 brings the rumour and 18 does
    // not. At 40 only the partner's warning can bring it, and the last two cases differ just in
    // `versus`, so they isolate the rule that the warning counts in co-operative matches alone.
    const Case cases[] = {
        { "the invasion near", false, nullptr, 17, false, kAuthorised, kAuthorisedBody,
            "Military Initiatives unlocked" },
        { "the invasion near, a competitive match", true, nullptr, 17, false, kAuthorised, kAuthorisedBody,
            "Military Initiatives unlocked" },
        { "the general only recommends", false, &game::Partner::General(), 0, false,
            "Insurgency rumoured - Military Initiatives recommended",
            "Insurgents are preparing to attack the region. Deploy soldiers to defend the region.",
            "Military Initiatives recommended" },
        { "the invasion far, the partner not warned", false, nullptr, 18, false, nullptr, nullptr, nullptr },
        { "the invasion far, the co-operative partner warned", false, nullptr, 40, true, kAuthorised, kAuthorisedBody,
            "Military Initiatives unlocked" },
        { "a competitive opponent's warning is no warning", true, nullptr, 40, true, nullptr, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two games in one process, each holding the other's region as its partner's.
        ScriptedEventsRig partner(MatchLaunch(c.versus));
        // The governor is given to this rig only; the partner keeps the default one.
        ScriptedEventsRig rig(MatchLaunch(c.versus, c.governor));
        game::OpponentWorldInfo partnerReport;
        game::test::Report(partnerReport, *partner.fixture.world);
        // Set after Report has filled the structure, so that filling it cannot overwrite the
        // case's value.
        partnerReport.coop_insurgent_shock_override = c.partnerWarned;
        rig.Region().opponentWorld = &partnerReport;
        ui::TechCard& card = test::JoinCard(rig, kCard);
        // The technology is locked first, because otherwise finding it open at the end would prove
        // nothing.
        card.PadlockTech("deploy_us_soldiers_1", true);
        NewsLog news(rig);
        test::KeepOnly(rig.events, "taliban_coming_soon_coop");
        // Set last, right before the turn is passed, so that no earlier set-up step can replace
        // it.
        rig.Region().invasion_shock = c.shock;
        rig.Pass(30);
        if (c.title == nullptr) {
            EXPECT_EQ(rig.events.EventCount("taliban_coming_soon_coop"), 0);
            EXPECT_TRUE(card.Find("deploy_us_soldiers_1")->padlock);
            continue;
        }
        // A hard stop: the dialog and news checks below make sense only if the event fired exactly
        // once.
        ASSERT_EQ(rig.events.EventCount("taliban_coming_soon_coop"), 1);
        const game::EventDialog* dialog = rig.Dialog(c.title);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->text, c.body);
        EXPECT_EQ(dialog->image, "rebelsymbol");
        EXPECT_EQ(dialog->zone, nullptr);
        ASSERT_EQ(news.lines.size(), 1u);
        // The text is wrapped in std::string so that the pair compares characters and not
        // pointers.
        EXPECT_EQ(news.lines[0], std::make_pair(std::string(c.news), 2));
        // This also holds for the general's case, where the texts only recommend the initiatives.
        EXPECT_FALSE(card.Find("deploy_us_soldiers_1")->padlock) << "the military initiatives open";
    }
}

// Puts 3 insurgents in each named zone and clears the others, then makes the region's total agree.
// Naming Echo and Delta gives a total of 6; an empty list gives 0. A zone named twice still gets
// 3, since the list is only searched.
void RebelsIn(ScriptedEventsRig& rig, const std::vector<const char*>& zones)
{
    int32_t total = 0;
    for (game::ZoneController* zone : rig.fixture.world->zones) {
        // Zones are matched by address, after looking up each name in the rig.
        const bool here = std::find_if(zones.begin(), zones.end(), [&](const char* z) { return zone == &rig.Zone(z); })
            != zones.end();
        zone->local().rebel_rebel = here ? 3 : 0;
        total += zone->local().rebel_rebel;
    }
    rig.Region().rebel_rebel = total;
    // Cleared so that a later true can only come from the turn under test.
    rig.Region().insurgency_started = false;
}

// Covers the competitive report of the first insurgents, then the co-operative assault, mostly as
// EventCase tables handed to RunEventCase with the matching launch settings.
TEST(LaunchKindEventsTest, TheCompetitiveMatchReportsItsFirstInsurgentsAndTheAssaultComesAndGoes)
{
    // Builds a check to run after the event. It captures by value because `expected` is gone once
    // this outer lambda returns.
    const auto started = [](bool expected) {
        return [=](ScriptedEventsRig& rig) { EXPECT_EQ(rig.Region().insurgency_started, expected); };
    };
    // Echo is named before Delta, yet Delta is expected: the zone comes from map order, not from
    // the order of the list.
    const std::vector<EventCase> versus {
        { "the first zone in map order with insurgents", "taliban_forces_spotted_versus",
            [](ScriptedEventsRig& rig) {
                RebelsIn(rig, { "Echo", "Delta" });
            },
            true, "Insurgents reported in", "rebelsymbol", "Delta", started(true) },
        { "no insurgents, no report", "taliban_forces_spotted_versus",
            [](ScriptedEventsRig& rig) { RebelsIn(rig, {}); }, false, nullptr, nullptr, nullptr, started(false) },
    };
    for (const EventCase& c : versus)
        test::RunEventCase(c, MatchLaunch(true));
    // Insurgents are present as in the first case, so the kind of match is what keeps the event
    // from firing.
    test::RunEventCase({ "a co-operative match has no such report", "taliban_forces_spotted_versus",
                           [](ScriptedEventsRig& rig) { RebelsIn(rig, { "Delta" }); }, false, nullptr, nullptr, nullptr,
                           started(false) },
        MatchLaunch(false));

    {
        SCOPED_TRACE("fires once");
        ScriptedEventsRig rig(MatchLaunch(true));
        test::KeepOnly(rig.events, "taliban_forces_spotted_versus");
        RebelsIn(rig, { "Charlie" });
        // Thirty turns, 30 to 59, pass with the insurgents still in place, so the condition stays
        // true while the count must remain 1.
        for (int32_t turn = 30; turn < 60; ++turn)
            rig.Pass(turn);
        EXPECT_EQ(rig.events.EventCount("taliban_forces_spotted_versus"), 1);
    }

    // The assault names the partner's region: the partner here plays Khost.
    ScriptedEventsRig partner(MatchLaunch(false));
    // The partner's region is changed before Report reads that world, because the dialogs are
    // expected to name it.
    partner.fixture.world->launchdata->meta = &game::Launcher::Khost();
    game::OpponentWorldInfo partnerReport;
    game::test::Report(partnerReport, *partner.fixture.world);
    // Links a rig to the shared report. It is also used alone as the set-up of the two negative
    // cases, which shows that having a partner is not enough to fire either event.
    const auto partnered = [&partnerReport](ScriptedEventsRig& rig) { rig.Region().opponentWorld = &partnerReport; };
    // Taken through the same localisation as displayed text, so the expected sentences do not
    // hard-code the region's name.
    const std::string khost = Locale::Text(game::Launcher::Khost().region_name);
    // The start event follows the region's coop_insurgent_surge flag, while the end event is fired
    // by an explicit Trigger. In both cases the partner is linked first, so its name is available
    // for the text.
    const std::vector<EventCase> assault {
        { "the assault coming", "insurgent_surge_start",
            [&](ScriptedEventsRig& rig) {
                partnered(rig);
                rig.Region().coop_insurgent_surge = true;
            },
            true, "Insurgent Assault incoming!", "rebelsymbol", nullptr,
            [&](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.Dialog("Insurgent Assault incoming!")->text,
                    "A large Insurgent force has left " + khost
                        + " and is targeting your Region. Deploy more soldiers to repel the Insurgents! Greater "
                          "numbers of Soldiers will end the Insurgent Assault more quickly.");
            } },
        { "no assault", "insurgent_surge_start", partnered, false },
        { "the assault over", "insurgent_surge_end",
            [&](ScriptedEventsRig& rig) {
                partnered(rig);
                rig.events.Trigger("insurgent_surge_end");
            },
            true, "Insurgent Assault stopped!", "rebelsymbol", nullptr,
            [&](ScriptedEventsRig& rig) {
                EXPECT_EQ(rig.Dialog("Insurgent Assault stopped!")->text,
                    "The Insurgent force is retreating back to " + khost + ".");
            } },
        { "the end waits for the assault to end", "insurgent_surge_end", partnered, false },
    };
    for (const EventCase& c : assault)
        test::RunEventCase(c, MatchLaunch(false));
}

} // namespace
} // namespace korvun
