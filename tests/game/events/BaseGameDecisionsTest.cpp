/*
 * Drives the decision engine through game turns and checks what it leaves behind: open cards,
 * per-decision counters, markers, news, log lines and the forced pause. Most tests build a fresh
 * DecisionRig, adjust its TestDecisions through a callback, run passes with Turn and read the
 * engaged list. SetGameturn moves the clock without such a pass, so a choice can fall on a turn of
 * its own. The clock, the forced pause and the text symbols are reached through static calls and
 * so are shared by the whole process. The last part registers decisions from a method table and
 * follows its values into each decision's limits.
 */
#include "game/events/BaseGameDecisions.h"

#include "game/world/GlobalState.h"
#include "game/world/WorldEvents.h"

#include "tests/game/events/DecisionRig.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Card = BaseGameDecisions::EngagedDecision;

// Returns the idents in the order the card holds its options. An option without an ident becomes
// "?", so it keeps its position and a failed comparison shows where it stands instead of a shorter
// list.
std::vector<std::string> OptionOrder(const Card& card)
{
    std::vector<std::string> order;
    for (const auto& option : card.options)
        order.push_back(option->ident.value_or("?"));
    return order;
}

TEST(DecisionRegistration, TheProbeLearnsWhichQuestionsEachDecisionAnswersAndDropsTheOnesWithoutAny)
{
    test_support::LogCapture log;
    DecisionRig rig;
    struct Case {
        const char* ident;
        bool local;
        bool global;
        bool validCheck;
    };
    // The camp is asked about zone by zone, the other two once for the region. Of the three only
    // the camp has a validity check, which is what lets its card be withdrawn while still open.
    const Case cases[] = {
        { "refugee_camp", true, false, true },
        { "press_visit", false, true, false },
        { "emergency_airlift", false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        const BaseGameDecisions::Decision& decision = rig.Decision(c.ident);
        EXPECT_EQ(decision.hasLocal, c.local);
        EXPECT_EQ(decision.hasGlobal, c.global);
        EXPECT_EQ(decision.hasValidCheck, c.validCheck);
    }
    EXPECT_EQ(rig.decisions->Find("flood_relief"), nullptr) << "its enable answer removes it from this game";
    EXPECT_EQ(rig.decisions->Find("idle_rumour"), nullptr);
    // The expected text has no blank between "ident" and the quote. It must match the engine's
    // wording as it is, because the search compares characters.
    EXPECT_TRUE(test_support::HasText(log.Lines(), "Warning",
        "Event with ident'idle_rumour' has neither a local nor a global condition nor a trigger"));
    // Find does not see a decision that still waits for its trigger. A null here therefore means
    // something else than it does for flood_relief, and the waiting list has to be read to tell
    // the two apart.
    EXPECT_EQ(rig.decisions->Find("supply_convoy"), nullptr) << "it waits for its trigger";
    ASSERT_EQ(rig.decisions->decisionsPendingTrigger.size(), 1u);
    EXPECT_EQ(rig.decisions->decisionsPendingTrigger.front()->ident, "supply_convoy");
}

TEST(DecisionRegistration, ASecondSetUpRegistersTheDecisionsAfreshInsteadOfTwice)
{
    DecisionRig rig;
    // This pass gives the second set-up an open card and a fired count to clear. On an untouched
    // engine the checks for an empty list and for 0 would pass whatever Setup did.
    rig.Turn(1);
    rig.decisions->blockDecisions = true;
    rig.decisions->Setup(rig.tokens.fixture.Region(), rig.World(), LoadPhase::SpawningPrimary);
    // The four are refugee_camp, press_visit, radio_interview and emergency_airlift. A set-up that
    // appended to the old lists would give 8 here and 2 in the waiting list.
    EXPECT_EQ(rig.decisions->decisions.size(), 4u);
    EXPECT_EQ(rig.decisions->decisionsPendingTrigger.size(), 1u);
    EXPECT_TRUE(rig.decisions->engaged.empty());
    EXPECT_EQ(rig.Decision("refugee_camp").numfired, 0);
    EXPECT_FALSE(rig.decisions->blockDecisions);
}

TEST(DecisionEngine, ACardIsEngagedInAZoneWhoseLocalConditionHoldsWithItsMarkerThere)
{
    DecisionRig rig;
    // A value other than 0 is needed, so that the 0 expected after the pass shows a reset and not
    // a counter that never moved.
    rig.decisions->SetTurnsSinceLastEngagement(9);
    rig.Turn(3);
    Card& card = rig.OnlyCard();
    ZoneController& bravo = rig.Zone("Bravo");
    EXPECT_EQ(card.decision->ident, "refugee_camp");
    EXPECT_EQ(card.zone, &bravo);
    EXPECT_EQ(card.engagedtime, 3);
    EXPECT_EQ(card.title, "Refugees at " + bravo.local().real_zone_name);
    EXPECT_EQ(card.image, "city");
    // The camp allows 5 turns. The card was opened at turn 3 and the clock still stands there, so
    // the full 5 are left.
    EXPECT_EQ(card.timeleft(), 5);
    EXPECT_EQ(card.decision->cachedSeed, card.persistentSeed);
    EXPECT_EQ(rig.decisions->turnsSinceLastEngagement(), 0) << "it resets the events' counter";
    EXPECT_EQ(card.decision->numfired, 1);
    // Being shown is counted for every option of the card when it is engaged, not when one is
    // chosen, and the turn of showing is stored beside the count.
    for (const char* option : { "build", "refuse", "expand", "lobby" }) {
        EXPECT_EQ(card.decision->optionsShown[option], 1) << option;
        EXPECT_EQ(card.decision->lastShown[option], 3) << option;
    }
    // The card refers to its marker through a general token, so the cast also checks the kind. It
    // gives null for any other token, and the assertion then ends the test before the marker is
    // read.
    auto* marker = dynamic_cast<DecisionToken*>(card.token.Get());
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(rig.tokens.Listed(marker));
    EXPECT_EQ(marker->zone(), &bravo);
    EXPECT_EQ(marker->state, "peace");
    // This EngagedDecision is not the Card alias. It is the entry the world's event data lists for
    // an open card, and it carries the decision's ident itself where a Card points to its
    // decision.
    const std::vector<EngagedDecision> open = rig.World().events.engagedDecisions();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].ident, "refugee_camp");
    EXPECT_EQ(open[0].zone, &bravo);
    EXPECT_EQ(open[0].engagedtime, 3);
    EXPECT_EQ(open[0].deadline, 5);
}

TEST(DecisionEngine, EachCheckRebuildsTheOptionTextsAndRanksThemByPriorityThenCreation)
{
    // With 20 in hand the "expand" option, which needs 50, starts out locked. Raising the money to
    // 80 later must unlock it without a new card being opened.
    DecisionRig rig([](TestDecisions& d) { d.money = 20; });
    rig.Turn(1);
    Card& card = rig.OnlyCard();
    EXPECT_EQ(OptionOrder(card), (std::vector<std::string> { "lobby", "build", "refuse", "expand" }));
    // CountOptions takes no card. It works on the engine's current one, so that has to be set by
    // hand outside a pass.
    rig.decisions->contextEngagedDecision = &card;
    EXPECT_EQ(rig.decisions->CountOptions(), 4) << "a locked option still counts";
    EXPECT_TRUE(rig.Option(card, "expand").isLocked());
    EXPECT_EQ(rig.Option(card, "expand").lockedMessage, "The camp needs 50.");
    rig.decisions->money = 80;
    // Two passes are run because a rebuild that appended would add one more text in each. After
    // the card's opening and two checks a single flavour per option is still expected.
    rig.Turn(2);
    rig.Turn(3);
    EXPECT_FALSE(rig.Option(card, "expand").isLocked()) << "the lock is rebuilt from the state each check";
    for (const auto& option : card.options) {
        SCOPED_TRACE(*option->ident);
        EXPECT_EQ(option->flavours, (std::vector<std::string> { "In " + rig.Zone("Bravo").local().real_zone_name }))
            << "rebuilt, not doubled";
    }
    // The option callbacks run again at each check to rebuild texts and locks. An effect placed
    // outside their carrying-out part would show up here, and in a game it would be repeated every
    // turn.
    EXPECT_TRUE(rig.decisions->applied.empty()) << "rebuilding texts applies nothing";
    EXPECT_EQ(rig.decisions->seedsSeen.size(), 1u) << "presented once, when engaged";
}

TEST(DecisionEngine, ChoosingAnOptionCarriesItOutPostsTheNewsAndCountsIt)
{
    DecisionRig rig;
    rig.Turn(4);
    Card& card = rig.OnlyCard();
    Token* marker = card.token.Get();
    const float money = rig.tokens.fixture.Region().dollar_currency;
    std::vector<std::string> decided;
    // Reading the first result is valid only because the signal is raised after the choice has
    // added its outcome. Raised earlier, front() would be called on an empty list.
    const eng::Connection shown
        = rig.decisions->decided.Connect([&](const Card& done) { decided.push_back(done.results.front().title); });
    const std::string title = card.title;
    // Deciding takes the card out of the engaged list. This second owner keeps it alive, so that
    // its emptied options can still be read at the end of the test.
    const auto kept = rig.decisions->engaged.front();
    // The choice is made two turns after the card opened at turn 4. The records of the decision
    // must therefore say 6, which tells the turn of choosing from the turn of engagement.
    Simulator::SetGameturn(6);
    rig.decisions->MakeDecision(card, rig.Option(card, "build"));
    EXPECT_EQ(rig.news, (std::vector<std::pair<std::string, int32_t>> { { title + " - Build a camp done", 2 } }));
    EXPECT_EQ(decided, (std::vector<std::string> { "Build a camp done" }));
    EXPECT_FLOAT_EQ(rig.tokens.fixture.Region().dollar_currency, money - 10.0f);
    EXPECT_EQ(rig.decisions->applied, (std::map<std::string, int32_t> { { "build", 1 } }));
    EXPECT_EQ(rig.decisions->commonOutcomes, 1);
    const BaseGameDecisions::Decision& decision = rig.Decision("refugee_camp");
    EXPECT_EQ(decision.numchosen, 1);
    EXPECT_EQ(decision.optionsChosen["build"], 1);
    EXPECT_EQ(decision.lastChosen["build"], 6);
    EXPECT_EQ(decision.last_decision_made, 6);
    EXPECT_EQ(rig.decisions->numDecisionsMade, 1);
    // The two queries by ident must agree with the records read directly above. Content code can
    // ask them without holding the decision.
    EXPECT_EQ(rig.decisions->DecisionOption("refugee_camp", "build"), 1);
    EXPECT_EQ(rig.decisions->LastDecisionMade("refugee_camp"), 6);
    EXPECT_TRUE(rig.decisions->engaged.empty());
    EXPECT_FALSE(rig.tokens.Listed(marker));
    EXPECT_TRUE(kept->options.empty());
}

TEST(DecisionEngine, AnOptionThatAddsNoResultGetsTheGenericOneAndNoNews)
{
    test_support::LogCapture log;
    DecisionRig rig([](TestDecisions& d) { d.optionsAddResults = false; });
    rig.Turn(1);
    // Copying the pointer keeps the card readable after MakeDecision has removed it from the
    // engaged list.
    const auto card = rig.decisions->engaged.front();
    rig.decisions->MakeDecision(*card, rig.Option(*card, "refuse"));
    // A card never ends with an empty result list: when the option adds nothing, one generic
    // result is put in. That result does not count as news, so the news list stays empty while the
    // card still has something to show.
    ASSERT_EQ(card->results.size(), 1u);
    EXPECT_EQ(card->results[0].ident, "error");
    EXPECT_EQ(card->results[0].title, "No outcome");
    EXPECT_EQ(card->results[0].body, "There is no outcome.");
    EXPECT_TRUE(rig.news.empty());
    EXPECT_TRUE(test_support::HasText(
        log.Lines(), "Warning", "Could not generate news from decision. There's no result message."));
    EXPECT_TRUE(test_support::HasText(log.Lines(), "Error",
        "Decision 'refugee_camp' for option 'refuse' did not produce any outcomes. Interjecting a generic one now."));
}

// Each card opens at turn 10 with 5 turns to decide. At turn 15 exactly 5 have passed and nothing
// happens; at 16 the card is overdue. A pause is then held until someone decides, unless the
// advisor is on the staff and finds an option that is not locked.
TEST(DecisionEngine, AnOverdueCardPausesTheGameOnceOrDecidesItselfWithTheTrainedMonkey)
{
    struct Case {
        const char* name;
        bool monkey;
        int32_t money; ///< Below 50 the "expand" option is locked.
        int32_t lockedOptions; ///< The camp's other options are locked too.
        bool decidedAtDeadline;
    };
    const Case cases[] = {
        { "no advisor: the game stops", false, 100, 0, false },
        { "the monkey picks an unlocked option", true, 20, 0, true },
        { "the monkey finds every option locked", true, 20, 3, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::LogCapture log;
        DecisionRig rig([&](TestDecisions& d) { d.money = c.money; });
        if (c.monkey) rig.World().launchdata->staff.Add(StaffNamed("TrainedMonkey"));
        std::vector<std::string> picked;
        const eng::Connection counting = rig.decisions->autoDecided.Connect(
            [&](const Card&, const BaseGameDecisions::OptionBlock& option) { picked.push_back(*option.ident); });
        rig.Turn(10);
        auto card = rig.decisions->engaged.front();
        // Only whether the number is above 0 matters here: the callback of every option is
        // replaced, "expand" included. The bool is ignored, so the option reports itself locked
        // whenever it is run. The lock takes hold at the next check, which rebuilds the options,
        // and that is still before the deadline has passed.
        if (c.lockedOptions > 0)
            for (const auto& option : card->options)
                option->option = [&rig](bool) { rig.decisions->Locked("Closed", "Not now."); };
        rig.Turn(15);
        EXPECT_EQ(rig.decisions->engaged.size(), 1u) << "at the deadline itself the card is not overdue";
        EXPECT_TRUE(GlobalState::ForcedPause().Available());
        rig.Turn(16);
        if (c.decidedAtDeadline) {
            // Stops the test if nothing was picked, since the next line reads the first entry.
            ASSERT_EQ(picked.size(), 1u);
            EXPECT_NE(picked[0], "expand") << "a locked option is never picked";
            EXPECT_TRUE(rig.decisions->engaged.empty());
            EXPECT_TRUE(GlobalState::ForcedPause().Available());
            continue;
        }
        // A second overdue check. Without it, a pause taken again at each check or an error logged
        // only once would go unnoticed.
        rig.Turn(17);
        EXPECT_TRUE(picked.empty());
        ASSERT_EQ(rig.decisions->engaged.size(), 1u);
        // With all options locked the advisor cannot decide, and the card stays open without
        // stopping the game. The two errors come from the checks at turns 16 and 17.
        if (c.monkey) {
            EXPECT_EQ(test_support::TextsAt(log.Lines(), "Error").size(), 2u) << "logged at each check";
            EXPECT_TRUE(GlobalState::ForcedPause().Available());
            continue;
        }
        EXPECT_TRUE(card->retainedPause);
        // The card notes in retainedPause that it holds the pause. Were it taken again at turn 17,
        // the count would be 2 and a single release on deciding would leave the game stopped.
        EXPECT_EQ(GlobalState::ForcedPause().Count(), 1) << "held once however often the card is checked";
        rig.decisions->MakeDecision(*card, rig.Option(*card, "build"));
        EXPECT_TRUE(GlobalState::ForcedPause().Available()) << "deciding lets the game run again";
    }
}

TEST(DecisionEngine, ACardWhoseValidityEndsIsRemovedOnceWithItsFailureHookAndPause)
{
    DecisionRig rig;
    rig.Turn(1);
    auto card = rig.decisions->engaged.front();
    Token* marker = card->token.Get();
    // The card opened at turn 1 and has 5 turns, so 7 is the first turn at which it is overdue.
    // The removal below then has a held pause to give back; otherwise the game would stay stopped
    // with no card left to answer.
    rig.Turn(7);
    ASSERT_TRUE(card->retainedPause) << "overdue: it holds the pause";
    rig.decisions->campStillNeeded = false;
    rig.Turn(8);
    EXPECT_TRUE(rig.decisions->engaged.empty());
    EXPECT_FALSE(rig.tokens.Listed(marker));
    EXPECT_TRUE(GlobalState::ForcedPause().Available());
    EXPECT_EQ(rig.decisions->failHooks, 1);
    EXPECT_EQ(rig.Decision("refugee_camp").numValidCheckFails, 1);
}

TEST(DecisionEngine, AGroupKeepsOneCardOpenAndCoolsDownAfterADecision)
{
    // Without camp zones the refugee camp cannot open, which leaves press_visit and
    // radio_interview, both in the "narrative" group, to compete for the one place.
    DecisionRig rig([](TestDecisions& d) {
        d.campZones.clear();
        d.pressAllowed = true;
    });
    Simulator::SetGameturn(60);
    EXPECT_TRUE(rig.decisions->MutexElapsed("narrative", 1.5f)) << "a group never decided counts from turn 0";
    rig.Turn(60);
    Card& card = rig.OnlyCard();
    EXPECT_EQ(card.decision->ident, "press_visit") << "the first registered of equals";
    rig.Turn(61);
    EXPECT_EQ(rig.decisions->engaged.size(), 1u) << "the group's other decision waits while a card is open";
    Simulator::SetGameturn(100);
    rig.decisions->MakeDecision(card, rig.Option(card, "accept"));
    EXPECT_EQ(rig.decisions->mutex_last_fired["narrative"], 100);
    struct Case {
        int32_t turn;
        bool elapsedOneUnit;
        size_t open;
    };
    // The choice at turn 100 starts the wait. For one unit, 30 turns later is still too early and
    // 31 is enough. The cards themselves wait longer: none at 144, one at 145, which is 45 turns
    // after the choice. The turns must rise, because all cases share one rig.
    const Case cases[] = { { 130, false, 0 }, { 131, true, 0 }, { 144, true, 0 }, { 145, true, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        Simulator::SetGameturn(c.turn);
        // Asked before the pass, so that the answer describes the group as the pass will find it.
        EXPECT_EQ(rig.decisions->MutexElapsed("narrative", 1.0f), c.elapsedOneUnit);
        rig.Turn(c.turn);
        EXPECT_EQ(rig.decisions->engaged.size(), c.open);
    }
    EXPECT_EQ(rig.decisions->engaged.front()->decision->ident, "radio_interview") << "fewer cards so far";
}

// The pass at turn 40 has already found the group waiting until 45. If the engine kept that
// result, a later write of the group's turn would have no effect and a card would open at 45 in
// every case. Expected is the written turn plus 45: a reset at 40 gives 85, a loaded 30 gives 75,
// and a write for "security" leaves 45.
TEST(DecisionEngine, AGroupsCoolDownFollowsEveryWriteOfTheTurnItWasLastDecided)
{
    struct Case {
        const char* name;
        std::function<void(DecisionRig&)> write; ///< At turn 40, after a pass that found the group cooling down.
        int32_t stillCooling; ///< A turn at which no card opens yet.
        int32_t opens; ///< The turn at which the group's first decision opens.
    };
    const Case cases[] = {
        { "nothing written", nullptr, 44, 45 },
        { "an event starts the group's quiet period", [](DecisionRig& rig) { rig.decisions->MutexReset("narrative"); },
            84, 85 },
        { "a saved game's turn read in",
            [](DecisionRig& rig) { rig.decisions->mutex_last_fired.SetItem("narrative", 30); }, 74, 75 },
        { "another group decided", [](DecisionRig& rig) { rig.decisions->mutex_last_fired.SetItem("security", 40); },
            44, 45 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionRig rig([](TestDecisions& d) {
            d.campZones.clear();
            d.pressAllowed = true;
        });
        rig.Turn(40);
        ASSERT_TRUE(rig.decisions->engaged.empty()) << "the group cools down from turn 0 for 45 turns";
        // The first case has an empty function, and calling that would throw.
        if (c.write) c.write(rig);
        rig.Turn(c.stillCooling);
        EXPECT_TRUE(rig.decisions->engaged.empty());
        rig.Turn(c.opens);
        ASSERT_EQ(rig.decisions->engaged.size(), 1u);
        EXPECT_EQ(rig.OnlyCard().decision->ident, "press_visit");
    }
}

TEST(DecisionEngine, ADecisionWithNoEngagementsLeftIsOnlyEverForced)
{
    DecisionRig rig([](TestDecisions& d) { d.campZones.clear(); });
    // Several passes show that the airlift is not merely late: with no engagements left, its
    // global condition alone does not open it.
    for (int32_t turn = 1; turn <= 3; ++turn)
        rig.Turn(turn);
    EXPECT_TRUE(rig.decisions->engaged.empty());
    // Forcing goes past the engagement limit, and two cards of one decision may be open together.
    // Each forced card still counts as fired.
    const auto first = rig.decisions->ForceDecision("emergency_airlift", nullptr, nullptr, {});
    const auto second = rig.decisions->ForceDecision("emergency_airlift", &rig.Zone("Alpha"), nullptr, {});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->zone, &rig.Zone("Echo")) << "without a zone the headquarters' zone";
    EXPECT_EQ(second->zone, &rig.Zone("Alpha"));
    EXPECT_EQ(rig.Decision("emergency_airlift").numfired, 2);
    EXPECT_EQ(rig.decisions->ForceDecision("no_such_decision", nullptr, nullptr, {}), nullptr);
    rig.Turn(50);
    EXPECT_EQ(rig.decisions->engaged.size(), 2u) << "no deadline: they never run out";
    EXPECT_TRUE(GlobalState::ForcedPause().Available());
    rig.decisions->DestroyDecisions("emergency_airlift");
    EXPECT_TRUE(rig.decisions->engaged.empty());
    EXPECT_EQ(rig.Decision("emergency_airlift").numfired, 2) << "removing cards changes no count";
}

// With an interval of 0 each pass may open a further card in another free zone. With any wait set,
// an open card holds back the next one, and the wait itself is counted from the choice.
TEST(DecisionEngine, ARepeatIntervalWaitsForTheOpenCardAndThenForTheTurnsSinceTheChoice)
{
    struct Case {
        int32_t repeat;
        std::vector<size_t> openAfterTurns; ///< Turns 1 and 2.
    };
    const Case cases[] = { { 0, { 1, 2 } }, { 10, { 1, 1 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repeat);
        DecisionRig rig([&](TestDecisions& d) {
            d.campZones = { "Bravo", "Charlie" };
            d.limits.at("refugee_camp").repeat_interval = c.repeat;
        });
        rig.Turn(1);
        EXPECT_EQ(rig.decisions->engaged.size(), c.openAfterTurns[0]);
        rig.Turn(2);
        ASSERT_EQ(rig.decisions->engaged.size(), c.openAfterTurns[1]);
        // Equal zones collapse in the set, so it is as large as the list only if no two cards
        // share a zone.
        std::set<ZoneController*> zones;
        for (const auto& card : rig.decisions->engaged)
            zones.insert(card->zone);
        EXPECT_EQ(zones.size(), rig.decisions->engaged.size()) << "never twice in one zone";
    }
    DecisionRig rig([](TestDecisions& d) { d.limits.at("refugee_camp").repeat_interval = 10; });
    rig.Turn(1);
    Card& card = rig.OnlyCard();
    // The card opened at turn 1 but is decided at turn 5. With an interval of 10 the next one may
    // open at 15. Counted from the opening it would already be there at 14, which the check below
    // rules out.
    Simulator::SetGameturn(5);
    rig.decisions->MakeDecision(card, rig.Option(card, "refuse"));
    rig.Turn(14);
    EXPECT_TRUE(rig.decisions->engaged.empty());
    rig.Turn(15);
    EXPECT_EQ(rig.decisions->engaged.size(), 1u);
}

TEST(DecisionEngine, TheEventsCounterGatesAndIsResetByEngagements)
{
    DecisionRig rig([](TestDecisions& d) {
        d.campZones.clear();
        d.pressAllowed = true;
        d.limits.at("press_visit").recent_event_and_dec_counter = 3;
        d.limits.at("press_visit").reset_event_counter = true;
        d.registered = { "press_visit" };
    });
    // Without an event system the decisions count the turns themselves, before their pass.
    rig.decisions->SetTurnsSinceLastEngagement(1);
    // The counter goes from 1 to 2 before the pass, one short of the 3 required. At turn 61 it
    // reaches 3, the card opens and the counter returns to 0. Turn 60 also lies beyond the group's
    // own wait from turn 0.
    rig.Turn(60);
    EXPECT_TRUE(rig.decisions->engaged.empty());
    EXPECT_EQ(rig.decisions->turnsSinceLastEngagement(), 2);
    rig.Turn(61);
    EXPECT_EQ(rig.decisions->engaged.size(), 1u);
    EXPECT_EQ(rig.decisions->turnsSinceLastEngagement(), 0);
}

TEST(DecisionEngine, ATriggerReleasesItsWaitingDecisionOnceTiedToTheZoneItNames)
{
    DecisionRig rig([](TestDecisions& d) { d.campZones.clear(); });
    rig.Turn(1);
    EXPECT_TRUE(rig.decisions->engaged.empty());
    // The return value is the number of decisions released. Letter case does not matter, and
    // releasing opens no card by itself: that takes the next pass.
    EXPECT_EQ(rig.decisions->Trigger("CONVOY_arrived", &rig.Zone("Charlie")), 1);
    EXPECT_EQ(rig.decisions->Trigger("convoy_arrived", &rig.Zone("Alpha")), 0) << "a trigger fires once a game";
    rig.Turn(2);
    Card& card = rig.OnlyCard();
    EXPECT_EQ(card.decision->ident, "supply_convoy");
    // The repeated trigger named Alpha. The card opening in Charlie shows that the refused call
    // did not move the decision to another zone either.
    EXPECT_EQ(card.zone, &rig.Zone("Charlie"));
}

TEST(DecisionEngine, NoCardIsEngagedOrCheckedDuringTheTutorialOrAfterDecisionsStop)
{
    {
        // The block ends this rig before the second one is built, so the two never exist side by
        // side.
        DecisionRig rig;
        rig.World().launchdata->tutorialMode = TutorialMode::Civilian;
        rig.Turn(1);
        EXPECT_TRUE(rig.decisions->engaged.empty());
    }
    DecisionRig rig;
    rig.Turn(1);
    rig.decisions->StopPresentingDecisions();
    EXPECT_TRUE(rig.decisions->blockDecisions);
    // Gives the engine a further zone where the camp's condition holds. Without it, the unchanged
    // card count would not show that new cards are held back.
    rig.decisions->campZones.insert("Charlie");
    // The card from turn 1 would be overdue from turn 7 on, so at turn 20 a deadline that was
    // still watched would have taken the pause.
    rig.Turn(20);
    EXPECT_EQ(rig.decisions->engaged.size(), 1u) << "no new card";
    EXPECT_TRUE(GlobalState::ForcedPause().Available()) << "and no deadline";
    rig.decisions->campStillNeeded = false;
    rig.Turn(21);
    EXPECT_TRUE(rig.decisions->engaged.empty()) << "validity is still checked";
}

TEST(DecisionEngine, QueriesOnADecisionThatIsNotRegisteredAnswerNoughtAndSaySo)
{
    test_support::LogCapture log;
    DecisionRig rig;
    struct Case {
        int32_t answer;
        const char* line;
    };
    // The queries run while the array is filled, so all their log lines are already captured when
    // the loop looks for them.
    const Case cases[] = {
        { rig.decisions->NumFired("ghost"), "Can't determine NumFired(ghost). Decision does not exist. Returning 0." },
        { rig.decisions->DecisionOption("ghost"),
            "Can't determine DecisionOption(ghost). Decision does not exist. Returning 0." },
        { rig.decisions->DecisionOption("ghost", "build"),
            "Can't determine DecisionOption(ghost, build). Decision does not exist." },
        { rig.decisions->LastDecisionMade("ghost"),
            "Can't determine LastDecisionMade(ghost). Decision does not exist. Returning 0." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.answer, 0);
        EXPECT_TRUE(test_support::HasText(log.Lines(), "Info", c.line));
    }
    // A registered decision that was never decided answers with a turn far before the start of the
    // game, which keeps it apart from the 0 given for an unknown ident.
    EXPECT_EQ(rig.decisions->LastDecisionMade("refugee_camp"), -9999);
}

TEST(DecisionAuthoring, TextNamesTheCurrentZoneOrNone)
{
    DecisionRig rig;
    rig.decisions->zone = nullptr;
    EXPECT_EQ(rig.decisions->Text("Trouble in {zone}"), "Trouble in N/A");
    rig.decisions->zone = &rig.Zone("Delta");
    EXPECT_EQ(rig.decisions->Text("Trouble in {zone}"), "Trouble in " + rig.Zone("Delta").local().real_zone_name);
    // Another text's writer sets the symbol between two texts of the same zone; the zone is renamed.
    korvun::engine::Locale::AddSymbol("{zone}", std::string("Elsewhere"));
    // The symbol table belongs to the whole process, so Text has to set the zone's name on every
    // call. Skipping that because the zone is the same as last time would give "Elsewhere" here
    // and the old name after the renaming.
    EXPECT_EQ(rig.decisions->Text("Trouble in {zone}"), "Trouble in " + rig.Zone("Delta").local().real_zone_name);
    rig.Zone("Delta").local().real_zone_name = "Lower Delta";
    EXPECT_EQ(rig.decisions->Text("Trouble in {zone}"), "Trouble in Lower Delta");
    rig.decisions->zone = nullptr;
    EXPECT_EQ(rig.decisions->Text("Trouble in {zone}"), "Trouble in N/A");
    // An option's title can be set only while an option is being built. A call at another time is
    // a programming error and throws instead of being ignored.
    EXPECT_THROW(rig.decisions->OptionTitle("no option is being built"), std::logic_error);
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

/// Decisions declared as methods of their content class, each beside its limits.
class TabledDecisions : public BaseGameDecisions {
public:
    using BaseGameDecisions::BaseGameDecisions;
    void LoadDecisions(const com::korvunworks::foundation::Scenario*) override
    {
        // The table is built once and shared by all instances, so it holds no instance and *this
        // is passed beside it. The values are matched by position: in the second row 3 becomes
        // recent_event_and_dec_counter and 2.0f becomes mutex_speed_mod. Moving one value shifts
        // the meaning of those after it.
        static const MethodTable<TabledDecisions, VeskoDecisionAttribute> table {
            KORVUN_METHOD(TabledDecisions, water_pump, 2, 0, false, 0, 10, false, std::nullopt, "default", false,
                std::nullopt, 1.0f),
            KORVUN_METHOD(TabledDecisions, night_curfew, -1, 3, true, 5, 8, true, "Riot_Started", "nat_soldier", true,
                "security", 2.0f),
        };
        AutomagicallyRegisterDecisions(*this, table);
    }
    // Reads only condition_global, so it registers as a region-wide decision. Every other question
    // gets no answer, which is different from answering false.
    std::optional<bool> water_pump()
    {
        if (condition_global) return true;
        return std::nullopt;
    }
    // The zone-wise counterpart: it reads only condition_local. Its row also names a trigger, so
    // it is registered as waiting.
    std::optional<bool> night_curfew()
    {
        if (condition_local) return true;
        return std::nullopt;
    }
};

TEST(DecisionRegistration, AContentClassRegistersItsTabledMethodsInDeclarationOrderUnderTheirNames)
{
    test_support::LogCapture log;
    FixtureWorld fixture;
    TabledDecisions decisions(*fixture.world);
    decisions.Setup(fixture.Region(), *fixture.world, LoadPhase::SpawningPrimary);
    EXPECT_TRUE(test_support::HasText(
        log.Lines(), "Verbose", "Automagically registering VeskoDecisions: water_pump, night_curfew, "));
    // The second method is not among the active decisions because its row has a trigger. The
    // assertion on the size comes first, since the next lines index the list.
    ASSERT_EQ(decisions.decisions.size(), 1u);
    EXPECT_EQ(decisions.decisions[0]->ident, "water_pump");
    EXPECT_TRUE(decisions.decisions[0]->hasGlobal);
    ASSERT_EQ(decisions.decisionsPendingTrigger.size(), 1u);
    const BaseGameDecisions::Decision& curfew = *decisions.decisionsPendingTrigger.front();
    EXPECT_EQ(curfew.ident, "night_curfew");
    EXPECT_TRUE(curfew.hasLocal);
    EXPECT_EQ(curfew.meta->trigger, "riot_started") << "kept lower-cased";
    EXPECT_EQ(curfew.meta->recent_event_and_dec_counter, 3);
    EXPECT_TRUE(curfew.meta->do_not_serialize);
    EXPECT_EQ(curfew.meta->token, "nat_soldier");
    EXPECT_EQ(curfew.meta->mutex, "security");
    EXPECT_FLOAT_EQ(curfew.meta->mutex_speed_mod, 2.0f);
}

} // namespace
} // namespace korvun::game::test
