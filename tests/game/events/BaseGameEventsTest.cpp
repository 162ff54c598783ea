/*
 * Tests the event system with events made from small answer functions, run one firing pass at a
 * time. AnsweringEvents turns each set of answers into the kind of function the system registers
 * and notes every firing with its ident and zone; the tests compare these notes with the system's
 * own counters. The later tests leave the plain passes and cover random zone choice, registration,
 * tip dialogs, texts, saving and loading, and Lua snippets. The game turn, the settings and the
 * default random generator are shared by the process, so a test sets those it depends on.
 */
#include "game/events/BaseGameEvents.h"
#include "game/events/LuaScript.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Rand.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvun {
namespace {

using game::Simulator;
using game::ZoneController;
using game::test::FixtureWorld;

/// An event system whose events the test makes from answers, one question each.
class AnsweringEvents : public BaseGameEvents {
public:
    using BaseGameEvents::BaseGameEvents;
    // Loads nothing, so a test works only with the events it adds itself.
    void LoadEvents(const com::korvunworks::foundation::Scenario*) override { }

    // Filled by position as { global, local, outcome }, where {} leaves a part out. An event with
    // all three left out is still useful: its trigger alone makes it fire.
    struct Answers {
        std::function<std::optional<bool>()> global; ///< None: the event has no region-wide condition.
        std::function<std::optional<bool>(ZoneController&)> local; ///< None: no local condition.
        std::function<void()> outcome;
    };

    /// An event that reads its conditions in the usual order: global, local, outcome.
    EventGenerator Make(Answers answers)
    {
        // The answers are copied because the function is stored and runs long after Make has
        // returned. The system is held by pointer, so the function must not be used after the
        // system is gone.
        return [this, answers]() -> std::optional<bool> {
            // The answer is tested before the flag, so an event without a global condition never
            // reads condition_global. That matters because reading the flag is what marks the
            // condition as present: "Undecided" below reads it, answers none and is kept, while
            // "Silent" reads no flag and is dropped.
            if (answers.global && condition_global) return answers.global();
            // The zone is dereferenced without a check, so the system must have set one before it
            // asks a local question.
            if (answers.local && condition_local) return answers.local(*zone);
            // The firing is noted before the test's own outcome runs. An outcome that undoes the
            // event's trigger therefore still leaves its entry behind.
            if (outcome) {
                fired.push_back(gameEvent != nullptr ? gameEvent->ident : std::string());
                firedIn.push_back(zone);
                if (answers.outcome) answers.outcome();
            }
            return std::nullopt;
        };
    }
    void Add(const std::string& ident, const VeskoEventAttribute& meta, Answers answers)
    {
        // Registers at once and not at the next pass, so the order of Add calls is the order in
        // the system's lists.
        RegisterEvent(ident, Make(std::move(answers)), meta);
    }
    /// One firing pass at the given game turn.
    void PassAt(int32_t turn)
    {
        // The clock has to be set first, because spacing and repeat intervals are measured against
        // the current turn during the pass.
        Simulator::SetGameturn(turn);
        SimulateQ1(*world.simulation, world);
    }
    // Counts in the notes taken by the events themselves and not in the system's counters, which
    // may be set back. Two events under one ident are counted together.
    int32_t Fired(const std::string& ident) const
    {
        return static_cast<int32_t>(std::count(fired.begin(), fired.end(), ident));
    }

    std::vector<std::string> fired;
    // Written together with fired, so equal indexes belong to the same firing.
    std::vector<ZoneController*> firedIn;
};

// As a global condition this always agrees, so whether the event fires depends only on its limits
// and its trigger.
const auto kAlways = [] { return std::optional<bool>(true); };

// The order of the members matters: events refers to the fixture's world and must be built after
// it and destroyed before it. The log comes last, so it captures nothing written while the system
// itself is constructed.
struct Rig {
    FixtureWorld fixture;
    AnsweringEvents events { *fixture.world };
    test_support::LogCapture log;
};

struct PassCase {
    std::string name;
    std::function<void(Rig&)> check;
};

TEST(BaseGameEventsTest, FiringPassLimitsAndTriggers)
{
    const std::vector<PassCase> cases {
        { "the first pass counts 0 turns since an event: a counter of 0 fires, one of 1 does not",
            [](Rig& rig) {
                // The attribute is filled by position: first maxfire, with -1 for no limit, then
                // the number of quiet turns the event needs.
                rig.events.Add("Eager", { -1, 0 }, { kAlways, {}, {} });
                rig.events.Add("Patient", { -1, 1 }, { kAlways, {}, {} });
                // The pass raises the counter before it asks the events. Starting at -1, the first
                // pass works with 0, which is enough for "Eager" and one short for "Patient".
                EXPECT_EQ(rig.events.turnsSinceLastEvent, -1);
                rig.events.PassAt(0);
                EXPECT_EQ(rig.events.turnsSinceLastEvent, 0);
                EXPECT_EQ(rig.events.Fired("Eager"), 1);
                EXPECT_EQ(rig.events.Fired("Patient"), 0);
            } },
        { "maxfire 0 never fires, -1 fires in every pass, 2 twice",
            [](Rig& rig) {
                rig.events.Add("Never", { 0 }, { kAlways, {}, {} });
                rig.events.Add("Always", { -1 }, { kAlways, {}, {} });
                rig.events.Add("Twice", { 2 }, { kAlways, {}, {} });
                for (int32_t turn = 0; turn < 4; ++turn)
                    rig.events.PassAt(turn);
                EXPECT_EQ(rig.events.Fired("Never"), 0);
                EXPECT_EQ(rig.events.Fired("Always"), 4);
                EXPECT_EQ(rig.events.Fired("Twice"), 2);
                // Four firings of "Always" and two of "Twice"; the refused attempts are not
                // counted.
                EXPECT_EQ(rig.events.numEventsFired, 6);
            } },
        { "spacing 65 after a firing at turn 10 allows the next at 75",
            [](Rig& rig) {
                // The wait of 65 is counted from an earlier firing and not from the start of the
                // game, so the event may fire at turn 10. At 74 only 64 turns have passed; at 75
                // the wait is over.
                rig.events.Add("Spaced", { -1, 0, false, std::nullopt, 65 }, { kAlways, {}, {} });
                rig.events.PassAt(10);
                rig.events.PassAt(74);
                EXPECT_EQ(rig.events.Fired("Spaced"), 1);
                rig.events.PassAt(75);
                EXPECT_EQ(rig.events.Fired("Spaced"), 2);
            } },
        { "a repeat interval of 3 holds the event for two turns after it fired",
            [](Rig& rig) {
                rig.events.Add("Repeating", { -1, 0, false, std::nullopt, 0, 3 }, { kAlways, {}, {} });
                for (int32_t turn = 20; turn < 27; ++turn)
                    rig.events.PassAt(turn);
                EXPECT_EQ(rig.events.Fired("Repeating"), 3); // turns 20, 23 and 26
            } },
        { "two resetting events that need 3 quiet turns: at most one fires in a pass",
            [](Rig& rig) {
                rig.events.Add("LoudOne", { -1, 3, true }, { kAlways, {}, {} });
                rig.events.Add("LoudTwo", { -1, 3, true }, { kAlways, {}, {} });
                // The pass raises this to the 3 that both events need. "LoudOne" fires first and
                // sets the counter to 0, so "LoudTwo" finds 0 in the same pass. Checking both
                // against the value at the start of the pass would let both fire.
                rig.events.turnsSinceLastEvent = 2;
                rig.events.PassAt(5);
                EXPECT_EQ(rig.events.fired, (std::vector<std::string> { "LoudOne" }));
                EXPECT_EQ(rig.events.turnsSinceLastEvent, 0);
            } },
        { "a global condition answering none counts as false, with a warning",
            [](Rig& rig) {
                // The event reads its global flag but has no opinion. It is registered all the
                // same, and the missing answer is settled only when the pass evaluates it.
                rig.events.Add("Undecided", { -1 }, { [] { return std::optional<bool>(); }, {}, {} });
                rig.events.PassAt(1);
                EXPECT_EQ(rig.events.Fired("Undecided"), 0);
                EXPECT_TRUE(rig.log.Contains(
                    "Warning", "Event has global condition, but returned null when evaluated. Assumed false."));
            } },
        { "a local event released in zone Delta is asked only about Delta and fires there",
            [](Rig& rig) {
                // Collects the zones for which the local question is put, so the test sees the
                // questions and not only the place of firing.
                std::vector<std::string> asked;
                rig.events.Add("Convoy", { 1, 0, false, "convoy_arrived" },
                    { {},
                        [&asked](ZoneController& z) {
                            asked.push_back(z.ident());
                            return std::optional<bool>(true);
                        },
                        {} });
                rig.events.PassAt(1);
                EXPECT_TRUE(asked.empty()) << "a waiting event is not asked";
                EXPECT_EQ(rig.events.Trigger("Convoy_Arrived", &rig.fixture.Zone("Delta")), 1);
                rig.events.PassAt(2);
                // A single entry means that the named zone replaces the usual look through the
                // zones and that it is asked once in the pass.
                EXPECT_EQ(asked, (std::vector<std::string> { "Delta" }));
                EXPECT_EQ(rig.events.firedIn, (std::vector<ZoneController*> { &rig.fixture.Zone("Delta") }));
            } },
        { "a trigger fires once: its mixed-case name releases the lower-case waiter, a second call releases none",
            [](Rig& rig) {
                // With no condition at all, the trigger is what keeps this event from being
                // dropped at registration. Once released it fires in the next pass.
                rig.events.Add("ExpertDown", { 1, 0, false, "expert_killed" }, { {}, {}, {} });
                EXPECT_EQ(rig.events.Trigger("Expert_Killed"), 1);
                EXPECT_EQ(rig.events.Trigger("expert_killed"), 0);
                // The name is remembered in lower case whatever the caller wrote. That record is
                // what makes the second call release nothing.
                EXPECT_TRUE(rig.events.triggers.Contains("expert_killed"));
                rig.events.PassAt(3);
                EXPECT_EQ(rig.events.Fired("ExpertDown"), 1);
            } },
        { "undoing a trigger: refused for an event that never fired, nothing to undo without a waiter",
            [](Rig& rig) {
                rig.events.Add("Waiter", { 1, 0, false, "dam_intro" }, { {}, {}, {} });
                EXPECT_TRUE(rig.events.UnTrigger("nobody_waits"));
                // Releases the event, but no pass follows, so it has not fired when the undoing is
                // tried. The call is then refused and the trigger stays on record.
                rig.events.Trigger("dam_intro");
                EXPECT_FALSE(rig.events.UnTrigger("Dam_Intro"));
                EXPECT_TRUE(rig.events.triggers.Contains("dam_intro"));
            } },
        { "an event that undoes its own trigger fires again at the next trigger despite maxfire 1",
            [](Rig& rig) {
                // The undoing happens inside the outcome, when the event already counts as fired,
                // and so it is allowed. The event goes back to waiting with its count at 0;
                // otherwise maxfire 1 would bar it for good.
                rig.events.Add("Rearming", { 1, 0, false, "alarm" },
                    { {}, {}, [&rig] { EXPECT_TRUE(rig.events.UnTrigger("alarm")); } });
                rig.events.Trigger("alarm");
                rig.events.PassAt(1);
                rig.events.PassAt(2);
                EXPECT_EQ(rig.events.Fired("Rearming"), 1);
                // The system's count is set back, while the test's own notes still hold the first
                // firing. That is why Fired gives 1 here and 2 at the end.
                EXPECT_EQ(rig.events.EventCount("Rearming"), 0);
                EXPECT_EQ(rig.events.Trigger("alarm"), 1);
                rig.events.PassAt(3);
                EXPECT_EQ(rig.events.Fired("Rearming"), 2);
            } },
        { "an event that takes itself out of the list hands its place to the next, which waits for the next pass",
            [](Rig& rig) {
                rig.events.Add("Withdrawing", { 1, 0, false, "alarm" },
                    { {}, {}, [&rig] { EXPECT_TRUE(rig.events.UnTrigger("alarm")); } });
                rig.events.Trigger("alarm");
                // Added after the trigger, so that it stands behind "Withdrawing" in the active
                // list. When that one leaves during the pass, "Follower" moves into the place just
                // handled, and the pass goes on with the place after it.
                rig.events.Add("Follower", { -1 }, { kAlways, {}, {} });
                rig.events.PassAt(1);
                EXPECT_EQ(rig.events.fired, (std::vector<std::string> { "Withdrawing" }));
                rig.events.PassAt(2);
                EXPECT_EQ(rig.events.fired, (std::vector<std::string> { "Withdrawing", "Follower" }));
            } },
        { "an exception inside an event is logged and the pass goes on",
            [](Rig& rig) {
                rig.events.Add(
                    "Broken", { -1 }, { []() -> std::optional<bool> { throw std::runtime_error("broken"); }, {}, {} });
                // Stands behind the throwing event, so it fires only if the exception ends that
                // one event and not the whole pass.
                rig.events.Add("Sound", { -1 }, { kAlways, {}, {} });
                rig.events.PassAt(1);
                EXPECT_TRUE(rig.log.Contains("Exception", "exception-event"));
                EXPECT_EQ(rig.events.Fired("Sound"), 1);
            } },
        { "queries by ident look in every registered event; unknown idents are logged",
            [](Rig& rig) {
                rig.events.Add("Known", { -1 }, { kAlways, {}, {} });
                rig.events.PassAt(1);
                EXPECT_TRUE(rig.events.EventFired("Known"));
                EXPECT_EQ(rig.events.EventCount("Known"), 1);
                // An unknown ident gives a plain false or 0, the same as an event that has not
                // fired. Only the log line tells the two apart.
                EXPECT_FALSE(rig.events.EventFired("Unknown"));
                EXPECT_EQ(rig.events.EventCount("Unknown"), 0);
                EXPECT_TRUE(
                    rig.log.Contains("Info", "Could not determine if event 'Unknown' fired. It does not exist."));
                EXPECT_TRUE(rig.log.Contains(
                    "Info", "Could not determine how many times event 'Unknown' fired. It does not exist."));
            } },
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own rig, so counters, fired triggers and captured log lines do not
        // reach the next case.
        Rig rig;
        c.check(rig);
    }
}

TEST(BaseGameEventsTest, EveryZoneAnsweringTrueIsEquallyLikely)
{
    Rig rig;
    // A fixed seed makes the counts the same in every run, so the tolerance below cannot fail by
    // chance from one run to the next.
    korvun::engine::Rand::Default().Seed(77);
    const std::vector<std::string> passing { "Alpha", "Charlie", "Foxtrot" };
    rig.events.Add("Anywhere", { -1 },
        { {},
            [&passing](ZoneController& z) {
                return std::optional<bool>(std::find(passing.begin(), passing.end(), z.ident()) != passing.end());
            },
            {} });
    constexpr int kPasses = 3000;
    for (int32_t turn = 0; turn < kPasses; ++turn)
        rig.events.PassAt(turn);
    std::map<std::string, int> chosen;
    for (ZoneController* zone : rig.events.firedIn)
        ++chosen[zone->ident()];
    // All three zones must have been chosen. Without this check, a zone that never came up would
    // simply not appear in the loop below.
    ASSERT_EQ(chosen.size(), passing.size());
    for (const auto& [ident, count] : chosen) {
        SCOPED_TRACE(ident);
        // About 1000 firings are expected for each zone. The standard deviation is the root of
        // 3000 * 1/3 * 2/3, about 26, so 150 leaves ample room, yet a choice favouring the first
        // zone that agrees would give one zone all 3000.
        EXPECT_NEAR(count, kPasses / 3, 150);
    }
}

TEST(BaseGameEventsTest, RegistrationDropsDisabledAndQuestionlessEvents)
{
    Rig rig;
    // Written out by hand because Answers has no part for the enable question. Its global
    // condition would agree, so only the false answer to condition_enable can keep the event out.
    const auto disabled = [&rig]() -> std::optional<bool> {
        if (rig.events.condition_enable) return false;
        if (rig.events.condition_global) return true;
        return std::nullopt;
    };
    rig.events.RegisterEvent("NotThisGame", disabled, { -1 });
    rig.events.RegisterEvent("Silent", [] { return std::optional<bool>(); }, { -1 });
    rig.events.Add("Plain", { -1 }, { kAlways, {}, {} });
    rig.events.Add("Twin", { -1 }, { kAlways, {}, {} });
    rig.events.Add("Twin", { 5 }, { kAlways, {}, {} });
    EXPECT_TRUE(rig.log.Contains("Info", "Disabling event 'NotThisGame' due to enable_cond."));
    EXPECT_TRUE(rig.log.Contains(
        "Warning", "Event with ident'Silent' has neither a local nor a global condition nor a trigger"));
    EXPECT_TRUE(
        rig.log.Contains("Warning", "Event with ident 'Twin' already exists. Second instance is partially ignored."));
    EXPECT_EQ(rig.events.lookup.count("NotThisGame"), 0u);
    EXPECT_EQ(rig.events.lookup.count("Silent"), 0u);
    // "Plain" and both "Twin" events. The second twin stays in the list and can fire, but the
    // lookup keeps pointing to the first one, so queries by ident never reach it.
    ASSERT_EQ(rig.events.events.size(), 3u);
    EXPECT_EQ(rig.events.lookup.at("Twin")->meta.maxfire, -1);
    EXPECT_EQ(rig.events.events[2]->meta.maxfire, 5);
}

// One row of the tip table. The defaults describe an untagged dialog outside a match that is not
// shown.
struct TipCase {
    std::string name;
    int32_t tier = 0;
    CoreEventSystem::Tag tag = CoreEventSystem::Tag::None;
    bool match = false;
    int32_t shown = 0; ///< Dialogs shown over three firings.
    bool kept = false; ///< The ident lands in eventTipFiredOnce.
};

TEST(BaseGameEventsTest, TipDialogsFollowTheTipTier)
{
    using Tag = CoreEventSystem::Tag;
    // A basic tip is limited to one showing at tier 1 and an advanced one at tier 2; one tier
    // lower each still shows every time. In a match a basic tip is not shown even at tier 0, and
    // it is not recorded as seen.
    const std::vector<TipCase> cases {
        { "an ordinary dialog always shows", 2, Tag::None, false, 3, false },
        { "tier 0 shows a basic tip every time", 0, Tag::BasicTip, false, 3, false },
        { "tier 1 shows a basic tip once", 1, Tag::BasicTip, false, 1, true },
        { "tier 1 shows an advanced tip every time", 1, Tag::AdvancedTip, false, 3, false },
        { "tier 2 shows an advanced tip once", 2, Tag::AdvancedTip, false, 1, true },
        { "a match never shows a once-only tip", 0, Tag::BasicTip, true, 0, false },
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        game::GameSettings& settings = game::App::sharedSettings();
        settings.tipTier = c.tier;
        // The settings outlive the rig, and every row uses the same event ident. Without clearing,
        // the tip recorded in the row for tier 1 would already count as seen in the row for tier
        // 2.
        settings.eventTipFiredOnce.clear();
        // A lobby number other than 0 is what makes the world count as a match.
        rig.fixture.world->launchdata->lobbyID = c.match ? 7 : 0;
        // The dialog is opened from within the outcome, so the tag of the event being fired
        // applies to it. ShowDialog itself is given no tag.
        rig.events.Add("StabilityTip", { -1, 0, false, std::nullopt, 0, 0, false, c.tag },
            { kAlways, {}, [&rig] { rig.events.ShowDialog("Stability", "Keep zones stable.", "authority"); } });
        // Only the difference is compared, so dialogs the world may already hold do not matter.
        const size_t before = rig.fixture.world->dialogs.size();
        for (int32_t turn = 0; turn < 3; ++turn)
            rig.events.PassAt(turn);
        EXPECT_EQ(rig.fixture.world->dialogs.size() - before, static_cast<size_t>(c.shown));
        const std::vector<std::string>& once = settings.eventTipFiredOnce;
        // The record holds the event's ident, "StabilityTip", and not the dialog's title,
        // "Stability".
        EXPECT_EQ(std::find(once.begin(), once.end(), "StabilityTip") != once.end(), c.kept);
    }
}

TEST(BaseGameEventsTest, TextNamesTheCurrentZone)
{
    Rig rig;
    rig.events.SetZoneContext(&rig.fixture.Zone("Bravo"));
    EXPECT_EQ(
        rig.events.Text("Convoy reached {zone}"), "Convoy reached " + rig.fixture.Zone("Bravo").local().real_zone_name);
    // A null zone is allowed as context. The symbol then becomes "N/A" and does not keep the name
    // of the zone before it.
    rig.events.SetZoneContext(nullptr);
    EXPECT_EQ(rig.events.Text("Convoy reached {zone}"), "Convoy reached N/A");
}

/// Two waiting events and two active ones, one of them tied to a zone by its trigger.
void RegisterFour(AnsweringEvents& events)
{
    // Straight after this only "Quiet" is active and three events wait; the caller gets two of
    // each by triggering "Convoy". Functions cannot be written to a save, so a system that loads
    // must register the same events first.
    events.Add("Quiet", { -1 }, { kAlways, {}, {} });
    events.Add("Convoy", { 2, 0, false, "convoy_arrived" },
        { {}, [](ZoneController&) { return std::optional<bool>(true); }, {} });
    events.Add("Flood", { 1, 0, false, "river_rises" }, { {}, {}, {} });
    events.Add("Drought", { 1, 0, false, "start_drought" }, { {}, {}, {} });
}

TEST(BaseGameEventsTest, TheChapterSavesLoadsAndSavesTheSameBytes)
{
    using korvun::engine::LoadContext;
    using korvun::engine::SaveContext;
    FixtureWorld fixture;
    std::vector<uint8_t> first;
    {
        AnsweringEvents events(*fixture.world);
        RegisterFour(events);
        events.Trigger("Convoy_Arrived", &fixture.Zone("Foxtrot"));
        // A trigger that no event waits for is part of the run too, so the saved state is not
        // limited to triggers with a waiter.
        events.Trigger("never_waited_on");
        events.PassAt(3);
        // The second pass uses up the maxfire of 2 for "Convoy", which gives the count of 2
        // expected after loading.
        events.PassAt(4);
        SaveContext save(korvun::engine::CurrentSerializationVersion, false);
        events.Serialize(save, save.phase);
        first = save.ToFileBytes();
        LoadContext load(save);
        AnsweringEvents again(*fixture.world);
        RegisterFour(again);
        const auto read = korvun::engine::Context::RunPass([&] { again.Serialize(load, load.phase); });
        ASSERT_FALSE(read.HasError()) << read.ErrorText();
        EXPECT_EQ(again.EventCount("Convoy"), 2);
        EXPECT_EQ(again.Find("Convoy")->zone, &fixture.Zone("Foxtrot"));
        // The new system starts with three waiting events. Loading has to move "Convoy" to the
        // active ones, which leaves "Flood" and "Drought".
        EXPECT_EQ(again.eventsPendingTrigger.size(), 2u);
        SaveContext resaved(korvun::engine::CurrentSerializationVersion, false);
        again.Serialize(resaved, resaved.phase);
        // Comparing whole files covers every saved value at once, including the order of the
        // entries. A value that is not saved at all would not be noticed here.
        EXPECT_EQ(resaved.ToFileBytes(), first);
    }
}

TEST(BaseGameEventsTest, AChapterWithANegativeCountIsRefusedWithItsNumbers)
{
    using korvun::engine::LoadContext;
    using korvun::engine::SaveContext;
    Rig rig;
    SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    save.Chapter("GameEvents");
    int32_t turns = 3, active = -4, pending = 0;
    // Writes the start of the chapter by hand, in the order in which it is read: turns, active
    // events, waiting events. No event follows, so the reader has to refuse on the counts alone.
    save.Serialize(turns).Serialize(active).Serialize(pending);
    LoadContext load(save);
    const auto read = korvun::engine::Context::RunPass([&] { rig.events.Serialize(load, load.phase); });
    ASSERT_TRUE(read.HasError());
    EXPECT_NE(read.ErrorText().find("the chapter GameEvents counts -4 active and 0 waiting events"), std::string::npos)
        << read.ErrorText();
}

TEST(BaseGameEventsTest, ScenarioSnippetsRunInTheSystemsOwnInterpreter)
{
    Rig rig;
    rig.fixture.Region().expert_build_cost = 40;
    // Each call passes the same region, world and zone "Alpha"; the snippet sees them as global,
    // world and zone. Only the snippet changes, so a difference between two calls comes from what
    // the interpreter has kept.
    const auto evaluate = [&rig](const std::string& snippet) {
        return rig.events.EvaluateLua(nullptr, snippet, rig.fixture.Region(), *rig.fixture.world,
            &rig.fixture.Zone("Alpha"), 3, "custom.condition");
    };
    EXPECT_EQ(evaluate("return global.expert_build_cost == 40 and zone.ident == 'Alpha'"), std::optional<bool>(true));
    game::LuaScript& first = rig.events.Lua();
    EXPECT_EQ(evaluate("kept = 5 return true"), std::optional<bool>(true));
    EXPECT_EQ(evaluate("return kept == 5"), std::optional<bool>(true)) << "one interpreter for the system";
    EXPECT_EQ(&rig.events.Lua(), &first);
    // Here a snippet that does not compile throws to the caller, unlike in testLua, which answers
    // false.
    EXPECT_THROW(evaluate("return ("), game::LuaCompileError);
}

TEST(BaseGameEventsTest, TestingASnippetRunsItInANewInterpreterThatBecomesTheSystems)
{
    Rig rig;
    rig.fixture.Region().expert_build_cost = 40;
    // Leaves a global behind in the first interpreter, so that the cases can show it is gone from
    // the new ones.
    EXPECT_EQ(rig.events.EvaluateLua(
                  nullptr, "kept = 5 return true", rig.fixture.Region(), *rig.fixture.world, nullptr, 3, "earlier"),
        std::optional<bool>(true));
    const game::LuaScript* earlier = &rig.events.Lua();
    struct SnippetCase {
        std::string name;
        std::string snippet;
        bool answer;
    };
    // testLua returns a plain bool, so an error at run time, a failed compilation and an answer
    // that is no boolean all end as false. In the failing snippet end2 is never set and is
    // therefore nil.
    const std::vector<SnippetCase> cases {
        { "the region and the world are bound", "return global.expert_build_cost == 40 and world.zones[1] ~= nil",
            true },
        { "the earlier interpreter's globals are gone", "return kept == nil", true },
        { "no zone is bound in a new interpreter", "return zone == nil", true },
        { "the events' own functions are there", "return Text('Convoy') ~= nil and EventTitle('Convoy') ~= nil", true },
        { "a false answer", "return 1 > 2", false },
        { "a runtime error answers false", "return math.max(1, end2) == 2", false },
        { "a snippet that does not compile answers false", "return (", false },
        { "a snippet that returns no boolean answers false", "return 7", false },
    };
    for (const SnippetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rig.events.testLua(c.snippet), c.answer);
        // The old pointer is only compared and never followed, because the interpreter it named
        // may already be gone.
        EXPECT_NE(&rig.events.Lua(), earlier) << "a new interpreter every time";
        earlier = &rig.events.Lua();
    }
    EXPECT_TRUE(
        rig.log.Contains("Error", "Lua runtime exception thrown: testLua:8: attempt to compare number with nil"))
        << ::testing::PrintToString(rig.log.At("Error"));
    // This snippet would answer false in the very first interpreter, where kept is 5. The true
    // answer shows that ordinary evaluations now run in the one testLua left behind.
    EXPECT_EQ(rig.events.EvaluateLua(
                  nullptr, "return kept == nil", rig.fixture.Region(), *rig.fixture.world, nullptr, 1, "again"),
        std::optional<bool>(true));
    EXPECT_EQ(&rig.events.Lua(), earlier) << "the last new interpreter serves the system's later evaluations";
}

} // namespace
} // namespace korvun
