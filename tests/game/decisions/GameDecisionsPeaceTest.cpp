/*
 * Follows the peace process from its registered limits through first contact and the five
 * negotiation rounds to the signed deal. Two helpers put the region into a known state, a test
 * then bends one or two fields, and the outcome is read back from the region and from the card.
 * Most tests open a card directly with ForceDecision, while the last one plays through turns and
 * so also depends on the offering conditions and the spacing between cards. An open card is handed
 * to the rig before an option is chosen, and baselines are read before the card opens.
 */
#include "game/decisions/GameDecisions.h"

#include "game/app/tables/Difficulty.h"

#include "tests/game/decisions/BuilderCases.h"
#include "tests/game/decisions/DecisionsRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::DecisionsRig;
using test::TestSymbols;
using Card = BaseGameDecisions::EngagedDecision;

/// The region ready for first contact: the timer run out, nobody talking yet.
void ReadyForContact(WorldSimulation& region)
{
    // With the delay at zero, contact is offered although taliban_open_to_peace is false. That
    // lets a case close one gate at a time and blame the result on that field alone.
    region.disable_peace = false;
    region.contact_timer = 0.0f;
    region.taliban_negotiation_started = false;
    region.unofficial_contact = false;
    region.taliban_contact_delay = 0.0f;
    region.taliban_open_to_peace = false;
}

/// Talks under way with the rounds' points gathered and no round open.
void TalksUnderWay(WorldSimulation& region)
{
    // 30 points out of 100 are enough for a round but far from enough for the final deal. Lowering
    // the points to 5 is enough to withhold the round again.
    region.taliban_negotiation_started = true;
    region.peace_round_underway = false;
    region.taliban_walk_out = false;
    region.required_negotiation_points = 100.0f;
    region.total_negotiation_points = 30.0f;
    region.negotiation_rounds_complete = 0;
    region.peace_deal_succeed_perc = 1.0f; // no objections drawn
    region.difficulty = Difficulty::Normal;
}

/// A change to a prepared region and whether the card is then offered.
struct RegionCase {
    const char* name;
    // Runs after the preparing helper, so it needs to touch just the fields that differ from the
    // prepared state.
    std::function<void(WorldSimulation&)> change;
    bool offered;
};

// Keeps the order of the card's options, so a comparison checks position as well as presence. An
// option without an ident still takes up a place in the list.
std::vector<std::string> Idents(const Card& card)
{
    std::vector<std::string> idents;
    for (const auto& option : card.options)
        idents.push_back(option->ident.value_or(""));
    return idents;
}

std::vector<std::string> Titles(const Card& card)
{
    std::vector<std::string> titles;
    for (const auto& option : card.options)
        titles.push_back(option->title);
    return titles;
}

TEST(GameDecisionsPeaceTest, TheDecisionsAreRegisteredInOrderWithTheirLimits)
{
    // The rows below are filled by position, so a field added or moved here must be added or moved
    // in each row too.
    struct Row {
        const char* ident;
        int32_t maxfire;
        int32_t recent;
        bool reset;
        int32_t repeat;
        int32_t deadline;
        bool doNotSerialize;
        const char* token;
        bool kibana;
    };
    // Contact and the final deal differ from the five issues: they have a maxfire of -1 and a
    // repeat interval above zero, where an issue has 1 and 0. The final deal alone has a recent
    // counter of 1.
    const Row rows[] = {
        { "taliban_contact", -1, 5, true, 50, 20, false, "peace", true },
        { "taliban_peace_issue_1", 1, 5, true, 0, 20, false, "peace", true },
        { "taliban_peace_issue_2", 1, 5, true, 0, 20, false, "peace", true },
        { "taliban_peace_issue_3", 1, 5, true, 0, 20, false, "peace", true },
        { "taliban_peace_issue_4", 1, 5, true, 0, 20, false, "peace", true },
        { "taliban_peace_issue_5", 1, 5, true, 0, 20, false, "peace", true },
        { "taliban_peace_final", -1, 1, true, 10, 20, false, "peace", true },
    };
    DecisionsRig rig;
    const auto& active = rig.decisions->decisions;
    // Fatal on purpose, because the loop indexes active by row and back() needs a list that is not
    // empty.
    ASSERT_GT(active.size(), std::size(rows)) << "the peace process comes first, the workbench last";
    EXPECT_EQ(active.back()->ident, "workbench");
    // The row index doubles as the registration slot, so swapping two decisions fails here even if
    // both keep their settings.
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.ident);
        const BaseGameDecisions::Decision& decision = *active[i];
        EXPECT_EQ(decision.ident, row.ident);
        // The optional is dereferenced on the next line, so a decision without attributes has to
        // stop the test first.
        ASSERT_TRUE(decision.meta.has_value());
        const VeskoDecisionAttribute& meta = *decision.meta;
        EXPECT_EQ(meta.maxfire, row.maxfire);
        EXPECT_EQ(meta.recent_event_and_dec_counter, row.recent);
        EXPECT_EQ(meta.reset_event_counter, row.reset);
        EXPECT_EQ(meta.repeat_interval, row.repeat);
        EXPECT_EQ(meta.deadline, row.deadline);
        EXPECT_EQ(meta.do_not_serialize, row.doNotSerialize);
        EXPECT_FALSE(meta.trigger.has_value());
        EXPECT_EQ(meta.token, row.token);
        EXPECT_EQ(meta.kibana, row.kibana);
        EXPECT_FALSE(meta.mutex.has_value());
        EXPECT_FLOAT_EQ(meta.mutex_speed_mod, 1.0f);
        EXPECT_TRUE(decision.hasGlobal);
        EXPECT_FALSE(decision.hasLocal) << "peace cards stand at the headquarters";
    }
}

TEST(GameDecisionsPeaceTest, ContactIsOfferedOnlyWhenTheRegionAllowsIt)
{
    // The first case changes nothing and proves the prepared region is enough. The last two share
    // a delay of 5 and differ in openness alone: an insurgent side open to peace gets the card
    // despite the delay.
    const RegionCase cases[] = {
        { "timer run out", [](WorldSimulation&) {}, true },
        { "timer still running", [](WorldSimulation& r) { r.contact_timer = 1.0f; }, false },
        { "peace switched off", [](WorldSimulation& r) { r.disable_peace = true; }, false },
        { "talks already started", [](WorldSimulation& r) { r.taliban_negotiation_started = true; }, false },
        { "contact already made", [](WorldSimulation& r) { r.unofficial_contact = true; }, false },
        { "delayed and not open", [](WorldSimulation& r) { r.taliban_contact_delay = 5.0f; }, false },
        { "delayed but open",
            [](WorldSimulation& r) {
                r.taliban_contact_delay = 5.0f;
                r.taliban_open_to_peace = true;
            },
            true },
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps one case's change from reaching the next.
        DecisionsRig rig;
        // The order matters: run after the change, the helper would set the changed field back.
        ReadyForContact(rig.Region());
        c.change(rig.Region());
        EXPECT_EQ(rig.decisions->MeetsGlobalCondition(*rig.decisions->Find("taliban_contact")), c.offered);
    }
}

TEST(GameDecisionsPeaceTest, ARoundOpensOnlyOnceItsPointsAreGathered)
{
    // The second case drops the points from 30 to 5 and leaves the rest ready, which isolates the
    // points check. The other three keep the 30 points and close a different gate.
    const RegionCase cases[] = {
        { "points well past the round's share", [](WorldSimulation&) {}, true },
        { "points short of the round's share", [](WorldSimulation& r) { r.total_negotiation_points = 5.0f; }, false },
        { "no talks", [](WorldSimulation& r) { r.taliban_negotiation_started = false; }, false },
        { "a round open", [](WorldSimulation& r) { r.peace_round_underway = true; }, false },
        { "walked out", [](WorldSimulation& r) { r.taliban_walk_out = true; }, false },
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionsRig rig;
        TalksUnderWay(rig.Region());
        c.change(rig.Region());
        // The five issues must give the same answer for the same region. With no round complete,
        // issue 5 is as acceptable as issue 1, so this condition is not what puts the issues in
        // order.
        for (int32_t issue = 1; issue <= 5; ++issue)
            EXPECT_EQ(rig.decisions->MeetsGlobalCondition(
                          *rig.decisions->Find("taliban_peace_issue_" + std::to_string(issue))),
                c.offered)
                << "issue " << issue;
        // The cases hold either 30 or 5 of the 100 points, so the final deal stays out of reach
        // even where a round may open.
        EXPECT_FALSE(rig.decisions->MeetsGlobalCondition(*rig.decisions->Find("taliban_peace_final")))
            << "the deal needs every point";
    }
}

TEST(GameDecisionsPeaceTest, TheFirstContactCardOffersTalksDelayAndThreats)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        float speed;
        bool open;
        std::string refusalLine;
    };
    // Speed and openness change together here, so the pair fixes the two ends of the refusal line
    // without showing how much either input adds.
    const Case cases[] = {
        { 1.0f, false, "No chance of Insurgents refusing talks." },
        { 0.0f, true, "<i>50% chance:</i> Insurgents refuses talks." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusalLine);
        DecisionsRig rig;
        ReadyForContact(rig.Region());
        rig.Region().new_negotiation_speed = c.speed;
        rig.Region().taliban_open_to_peace = c.open;
        // Both pointers are null, and the card is still expected to land on a zone, the one
        // checked below.
        std::shared_ptr<Card> card = rig.decisions->ForceDecision("taliban_contact", nullptr, nullptr, {});
        ASSERT_TRUE(card);
        EXPECT_EQ(card->title, "Unofficial contact with Insurgent leaders");
        EXPECT_EQ(card->image, "rebelsymbol");
        EXPECT_EQ(card->zone, &rig.Zone("Echo")) << "at the headquarters";
        EXPECT_EQ(Idents(*card), (std::vector<std::string> { "explore_peace", "do_nothing", "threaten" }));
        EXPECT_EQ(Titles(*card), (std::vector<std::string> { "Try to talk", "Delay", "Threaten" }));
        // at() throws if the second line is missing, which fails the test instead of reading past
        // the end.
        EXPECT_EQ(card->options[0]->flavours.at(1), c.refusalLine);
        const std::vector<std::string>& threat = card->options[2]->flavours;
        ASSERT_EQ(threat.size(), 3u) << "no support fall for a first threat";
        EXPECT_EQ(threat[1], "Gain 3 Reputation.");
        EXPECT_EQ(threat[2], "Insurgents will be antagonised (Insurgent Capability slightly increased).");
    }
}

TEST(GameDecisionsPeaceTest, ContactAnswersMoveTheTalksAndTheTimer)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        const char* option;
        size_t place;
        const char* result;
        bool started;
        float timer;
    };
    // The timer column is the whole value expected afterwards, as the prepared region starts at
    // zero. A threat therefore puts contact off longer than a plain delay, 220 against 130.
    const Case cases[] = {
        { "explore_peace", 0, "Insurgents agree to start peace talks", true, 0.0f },
        { "do_nothing", 1, "Contact delayed", false, 130.0f },
        { "threaten", 2, "Threaten Military repercussions", false, 220.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        DecisionsRig rig;
        WorldSimulation& region = rig.Region();
        ReadyForContact(region);
        region.new_negotiation_speed = 1.0f; // never refused, and no support fall for a delay
        region.total_negotiation_points = 0.0f;
        // Baselines are taken before the card opens, so a change made by merely presenting it
        // would show up as well.
        const float strength = region.rebel_max_strength_local;
        const float reputation = region.auth_change_other;
        std::shared_ptr<Card> card = rig.decisions->ForceDecision("taliban_contact", nullptr, nullptr, {});
        ASSERT_TRUE(card);
        // The card was opened on the decisions and not through the rig, so the rig has to be told
        // which card the choice belongs to.
        rig.card = card;
        ASSERT_EQ(card->options[c.place]->ident, c.option);
        rig.Choose(*card->options[c.place]);
        ASSERT_FALSE(card->results.empty());
        EXPECT_EQ(card->results.back().title, c.result) << "a willing enemy put off also costs support first";
        EXPECT_EQ(region.taliban_negotiation_started, c.started);
        // Once set, this flag blocks the contact card. Delaying and threatening leave it false, so
        // after those answers the timer is what holds contact back.
        EXPECT_EQ(region.unofficial_contact, c.started);
        EXPECT_FLOAT_EQ(region.total_negotiation_points, c.started ? 2.0f : 0.0f);
        EXPECT_FLOAT_EQ(region.contact_timer, c.timer);
        // c.option is a plain character pointer. Wrapping the literal in std::string compares the
        // text and not two addresses.
        const bool threatened = c.option == std::string("threaten");
        EXPECT_FLOAT_EQ(region.auth_change_other, reputation + (threatened ? 3.0f : 0.0f));
        EXPECT_FLOAT_EQ(region.rebel_max_strength_local, strength + (threatened ? 1.0f : 0.0f));
    }
}

TEST(GameDecisionsPeaceTest, EachStanceCompletesTheRoundWithItsOwnWeight)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    struct Case {
        size_t option;
        const char* ident;
        const char* title;
        float reputation;
        float weight;
        float strength;
    };
    // Idents are compared character by character, spaces included. Giving in costs the most
    // reputation and weighs almost nothing, while the hard line gains reputation but strengthens
    // the insurgents.
    const Case cases[] = {
        { 0, "political Tali 1", "Insurgents to govern", -7.0f, 0.001f, 0.0f },
        { 1, "poltical neutral 1", "Insurgents set up party", -3.0f, 0.8f, 0.0f },
        { 2, "political gov 1", "Insurgents banned", 4.0f, 1.24f, 3.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        DecisionsRig rig;
        WorldSimulation& region = rig.Region();
        TalksUnderWay(region);
        region.negotiation_rounds_complete = 2;
        region.total_negotiation_points = 70.0f;
        // Reputation 50: the concession costs its least, 7, and the compromise 3.
        region.starting_authority += 50.0f - region.authority();
        // Reputation is reached by adding the gap to a field: a reading of 62 would shift the
        // field by -12. This relies on the reading moving one for one with the field. The second
        // gap is measured after the first shift and so takes in any effect it had.
        region.auth_change_other += 50.0f - region.visualAuthority();
        region.universal_justice = false;
        region.rebel_rebel = 5; // insurgents still in the field: the hard line antagonises them fully
        // Read after the reputation was moved to 50, otherwise that shift would be counted as part
        // of the answer's effect.
        const float reputation = region.auth_change_other;
        const float strength = region.rebel_max_strength_local;
        std::shared_ptr<Card> card = rig.decisions->ForceDecision("taliban_peace_issue_1", nullptr, nullptr, {});
        ASSERT_TRUE(card);
        // Presenting the card sets the flag and the answer clears it again. While it is set, no
        // other issue meets its condition.
        EXPECT_TRUE(region.peace_round_underway) << "the round holds the points while open";
        EXPECT_EQ(card->title, "Peace: Political Participation");
        ASSERT_EQ(card->options.size(), 3u);
        BaseGameDecisions::OptionBlock& option = *card->options[c.option];
        EXPECT_EQ(option.ident, c.ident);
        EXPECT_EQ(option.title, c.title);
        EXPECT_FALSE(option.isLocked());
        rig.card = card;
        rig.Choose(option);
        ASSERT_FALSE(card->results.empty());
        EXPECT_EQ(card->results.front().title, c.title);
        EXPECT_FALSE(region.peace_round_underway);
        EXPECT_EQ(region.negotiation_rounds_complete, 3);
        // For the compromise the total becomes 1 + 0.8 = 1.8 with a count of 2, so a single answer
        // is expected to add its weight and one to the count.
        EXPECT_FLOAT_EQ(region.deal_compromise_total, 1.0f + c.weight);
        EXPECT_FLOAT_EQ(region.deal_compromise_count, 2.0f);
        EXPECT_FLOAT_EQ(region.auth_change_other, reputation + c.reputation);
        EXPECT_FLOAT_EQ(region.rebel_max_strength_local, strength + c.strength) << "two rounds done before";
    }
}

TEST(GameDecisionsPeaceTest, GivingInNeedsTheReputationItCosts)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    WorldSimulation& region = rig.Region();
    TalksUnderWay(region);
    // authority() goes to 50, the level at which the test above has the concession cost 7 and the
    // compromise 3. visualAuthority() then goes to 6, which lies between the two prices and so
    // locks just the first option.
    region.starting_authority += 50.0f - region.authority();
    region.auth_change_other += 6.0f - region.visualAuthority();
    std::shared_ptr<Card> card = rig.decisions->ForceDecision("taliban_peace_issue_2", nullptr, nullptr, {});
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->options[0]->isLocked()) << "the concession costs 7";
    EXPECT_EQ(card->options[0]->lockedTitle, "Reputation too low");
    EXPECT_FALSE(card->options[1]->isLocked()) << "the compromise costs 3";
    EXPECT_FALSE(card->options[2]->isLocked()) << "the hard line costs nothing";
}

TEST(GameDecisionsPeaceTest, ASignedDealEndsThePeaceProcessAndEveryFurtherCard)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    DecisionsRig rig;
    WorldSimulation& region = rig.Region();
    ReadyForContact(region);
    region.new_negotiation_speed = 1.0f;
    // The region's totals and the zones' own counts have to tell the same story, so both are
    // cleared of insurgents.
    region.num_zones = static_cast<int32_t>(rig.World().zones.size());
    region.num_zone_rebel_control = 0;
    region.num_zone_rebels_contesting = 0;
    for (ZoneController* zone : rig.World().zones)
        zone->local().rebel_rebel = 0;
    // Plays one turn, expects exactly one open card and answers it. The next call again expects a
    // single card, so an answer must also close its own. A failing ASSERT leaves just this lambda,
    // which is why it returns nothing and the test checks the state again after the first answer.
    const auto answer = [&](int32_t turn, const std::string& ident, size_t option) {
        // Pretends the last card was long ago, so the spacing between cards cannot hold this one
        // back.
        rig.decisions->SetTurnsSinceLastEngagement(100);
        rig.Turn(turn);
        ASSERT_EQ(rig.decisions->engaged.size(), 1u) << "turn " << turn << " should open " << ident;
        std::shared_ptr<Card> card = rig.decisions->engaged.front();
        ASSERT_EQ(card->decision->ident, ident);
        rig.card = card;
        rig.Choose(*card->options[option]);
    };
    // Contact is played on turn 10 and the five issues on turns 20 to 60.
    int32_t turn = 10;
    answer(turn, "taliban_contact", 0);
    ASSERT_TRUE(region.taliban_negotiation_started);
    // Set once the talks are open, so nothing the contact answer does can replace these values.
    region.peace_deal_succeed_perc = 1.0f;
    region.required_negotiation_points = 100.0f;
    for (int32_t issue = 1; issue <= 5; ++issue) {
        // The region step would gather the points; the round's share is handed over here.
        region.total_negotiation_points = 100.0f * static_cast<float>(issue) / 6.0f + 5.0f;
        // Option 2 is the hard line in the issues tested above. Issue 1 is handed 100 / 6 + 5,
        // about 21.7 points, and issue 5 about 88.3, still below the 100 that the final deal
        // needs.
        answer(turn += 10, "taliban_peace_issue_" + std::to_string(issue), 2);
    }
    EXPECT_EQ(region.negotiation_rounds_complete, 5);
    region.total_negotiation_points = region.required_negotiation_points;
    // The deal is offered with a chance each turn.
    for (int32_t tries = 0; tries < 40 && rig.decisions->engaged.empty(); ++tries) {
        // Needed before each try, because the deal may take several turns to appear. The loop ends
        // with the first open card, and the check after it fails if 40 turns brought none.
        rig.decisions->SetTurnsSinceLastEngagement(100);
        rig.Turn(turn += 1);
    }
    ASSERT_EQ(rig.decisions->engaged.size(), 1u);
    std::shared_ptr<Card> deal = rig.decisions->engaged.front();
    ASSERT_EQ(deal->decision->ident, "taliban_peace_final");
    EXPECT_EQ(Idents(*deal), (std::vector<std::string> { "agree deal", "demand_concessions", "tear_up_deal" }));
    rig.card = deal;
    rig.Choose(*deal->options[0]);
    EXPECT_EQ(deal->results.front().title, "Permanent peace agreed");
    EXPECT_TRUE(region.peace_complete);
    // turn still holds the last turn played, which is the one the deal was opened and signed on.
    EXPECT_EQ(region.peace_completed_date, turn);
    EXPECT_TRUE(region.peace_or_control_victory());

    // Contact would be offered again on its own terms, and still no card comes.
    ReadyForContact(region);
    // Thirty steps of 5 make 150 turns, three times the contact card's repeat interval of 50, so
    // that interval cannot explain the silence.
    for (int32_t later = 0; later < 30; ++later) {
        rig.decisions->SetTurnsSinceLastEngagement(100);
        rig.Turn(turn += 5);
    }
    EXPECT_TRUE(rig.decisions->engaged.empty());
}

} // namespace
} // namespace korvun::game
