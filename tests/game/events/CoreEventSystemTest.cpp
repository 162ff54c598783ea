/*
 * Checks how content code is evaluated by asking it questions, where a question is a condition
 * that answers true or false when converted to bool. A system turns one condition on, for a zone
 * or for none, and the content's own reads then decide what it answers and which zone becomes
 * current. A probe runs the same content with everything off and marks the conditions it read. Lua
 * snippets go through the same system, and the last test ties method tables to probing.
 */
#include "game/events/CoreEventSystem.h"
#include "game/events/LuaScript.h"
#include "game/events/MethodTable.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::FixtureWorld;

/// A system with one condition of its own beside the core three, as the event and decision systems have.
class ProtocolSystem : public CoreEventSystem {
public:
    explicit ProtocolSystem(WorldController& world_controller)
        : CoreEventSystem(world_controller)
        , outcome(*this)
    {
    }
    // The core call knows nothing of outcome, so it is cleared here. Clearing has to come first:
    // when condition is outcome itself, the core call is what turns it on, and a later reset would
    // undo that.
    void EnableCondition(Condition* condition, ZoneController* zoneContext) override
    {
        outcome.isEnabled = false;
        CoreEventSystem::EnableCondition(condition, zoneContext);
    }
    Condition outcome;
};

/// Content that reads its conditions in a fixed order and notes what each read answered.
class OrderedContent {
public:
    explicit OrderedContent(ProtocolSystem& owner)
        : system(owner)
    {
    }

    // Reads global on both sides of local, because the read of local changes what global answers.
    // The cast to bool is the read itself, so the number and order of these lines matter.
    std::optional<bool> GlobalThenLocal()
    {
        reads.clear();
        reads.push_back(static_cast<bool>(system.condition_global));
        reads.push_back(static_cast<bool>(system.condition_local));
        reads.push_back(static_cast<bool>(system.condition_global));
        return std::nullopt;
    }

    /// Stops at the first condition found on, as content does.
    std::optional<bool> FirstOnWins()
    {
        // The order is enable, global, outcome, and condition_local is left out on purpose for the
        // probe case below. Adding a read here would change what that case expects.
        if (system.condition_enable) return true;
        if (system.condition_global) return true;
        if (system.outcome) {
            // The zone is copied at the moment outcome answers true, since the next
            // EnableCondition may replace it.
            outcomeZone = system.zone;
            return std::nullopt;
        }
        return std::nullopt;
    }

    ProtocolSystem& system;
    std::vector<bool> reads;
    ZoneController* outcomeZone = nullptr;
};

// Members are built from top to bottom: the system needs the fixture's world and the content needs
// the system, so their order must stay.
struct ProtocolRig {
    FixtureWorld fixture;
    ProtocolSystem system { *fixture.world };
    OrderedContent content { system };
    LuaScript lua;
    test_support::LogCapture log;

    // Every call within one rig shares the same LuaScript, so what one snippet leaves behind can
    // be seen by the next.
    std::optional<bool> Evaluate(const std::string& snippet, ZoneController* zone, int32_t seed = 1)
    {
        return system.EvaluateLua(&lua, snippet, fixture.Region(), *fixture.world, zone, seed);
    }
};

struct ProtocolCase {
    std::string name;
    std::function<void(ProtocolRig&)> check;
};

TEST(CoreEventSystemTest, ConditionProtocolEdgeCases)
{
    const std::vector<ProtocolCase> cases {
        { "a global read before the local question is off, the local one on, then both on in its zone",
            [](ProtocolRig& rig) {
                ZoneController& bravo = rig.fixture.Zone("Bravo");
                rig.system.EnableCondition(&rig.system.condition_local, &bravo);
                rig.content.GlobalThenLocal();
                // Global is off at first because local has not been asked yet. The read of local
                // answers true and makes Bravo current, and from then on global answers true as
                // well.
                EXPECT_EQ(rig.content.reads, (std::vector<bool> { false, true, true }));
                EXPECT_EQ(rig.system.zone, &bravo);
                EXPECT_EQ(&rig.system.local(), bravo.simulation.get());
            } },
        { "the outcome asked about a zone makes it current; asked without one leaves none",
            [](ProtocolRig& rig) {
                ZoneController& charlie = rig.fixture.Zone("Charlie");
                rig.system.EnableCondition(&rig.system.outcome, &charlie);
                // Enable and global answer false here, so the run gets as far as outcome. The
                // return value is ignored, as it is nullopt whether outcome was on or not;
                // outcomeZone tells the difference.
                rig.content.FirstOnWins();
                EXPECT_EQ(rig.content.outcomeZone, &charlie);
                EXPECT_EQ(&rig.system.local(), charlie.simulation.get());
                // Asking again without a zone must replace Charlie by none, and local() then has
                // no simulation to return and throws.
                rig.system.EnableCondition(&rig.system.outcome, nullptr);
                rig.content.FirstOnWins();
                EXPECT_EQ(rig.system.zone, nullptr);
                EXPECT_THROW(rig.system.local(), std::logic_error);
            } },
        { "everything off: a probe records exactly the conditions read on the all-false path",
            [](ProtocolRig& rig) {
                // Something is switched on first, so that the call with two nulls has a state to
                // clear.
                rig.system.EnableCondition(&rig.system.condition_global, &rig.fixture.Zone("Alpha"));
                rig.system.EnableCondition(nullptr, nullptr);
                for (CoreEventSystem::Condition* c : { &rig.system.condition_local, &rig.system.condition_global,
                         &rig.system.condition_enable, &rig.system.outcome })
                    EXPECT_FALSE(c->isEnabled);
                EXPECT_EQ(rig.system.zone, nullptr);
                // All four conditions are handed to the probe, but only those really read may be
                // marked. Since each answers false, neither early return is taken and outcome is
                // reached.
                rig.system.Probe([&rig] { return rig.content.FirstOnWins(); },
                    { &rig.system.condition_enable, &rig.system.condition_local, &rig.system.condition_global,
                        &rig.system.outcome });
                EXPECT_TRUE(rig.system.condition_enable.wasSniffed);
                EXPECT_TRUE(rig.system.condition_global.wasSniffed);
                EXPECT_TRUE(rig.system.outcome.wasSniffed);
                EXPECT_FALSE(rig.system.condition_local.wasSniffed);
            } },
        { "a snippet answering a number answers false, through the once-only log line",
            [](ProtocolRig& rig) {
                for (int run = 0; run < 3; ++run)
                    EXPECT_EQ(rig.Evaluate("return 3", nullptr), std::optional<bool>(false));
                const std::vector<std::string> once = rig.log.At("Once");
                // The loop below would pass on an empty list, so the test stops here if nothing
                // was logged.
                ASSERT_FALSE(once.empty());
                for (const std::string& line : once)
                    EXPECT_EQ(line, "Event returned something other than a boolean, returning false!");
            } },
        { "random(3, 1, 6) gives the same three numbers for the same seed",
            [](ProtocolRig& rig) {
                // Packs the three draws into one decimal number: 2, 5 and 6 become 256. No draw
                // exceeds 6, so each keeps a digit of its own.
                const std::string snippet = "local r = random(3, 1, 6) "
                                            "global.expert_build_cost = r[1] * 100 + r[2] * 10 + r[3] return true";
                const auto draw = [&](int32_t seed) {
                    EXPECT_EQ(rig.Evaluate(snippet, nullptr, seed), std::optional<bool>(true));
                    return rig.fixture.Region().expert_build_cost;
                };
                const int32_t first = draw(1);
                // The same script object is used again, so the second draw must start afresh from
                // the seed and not carry on the first sequence.
                EXPECT_EQ(draw(1), first);
                // Takes the digits from the right, for 256 first 6, then 5, then 2. A value of
                // zero or less would skip the loop, which the lower bound of 111 catches.
                for (int32_t digits = first; digits > 0; digits /= 10) {
                    EXPECT_GE(digits % 10, 1);
                    EXPECT_LE(digits % 10, 6);
                }
                EXPECT_GE(first, 111);
                EXPECT_LE(first, 666);
            } },
        { "a snippet without a zone sees the zone an earlier evaluation bound",
            [](ProtocolRig& rig) {
                EXPECT_EQ(rig.Evaluate("return zone.ident == 'Delta'", &rig.fixture.Zone("Delta")),
                    std::optional<bool>(true));
                EXPECT_EQ(rig.Evaluate("return zone.ident == 'Delta'", nullptr), std::optional<bool>(true));
            } },
    };
    for (const ProtocolCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps enabled conditions, bound zones and log lines from leaking
        // into the next.
        ProtocolRig rig;
        c.check(rig);
    }
}

/// Content whose methods answer from a fixed reading order, registered through a table.
class TableContent {
public:
    explicit TableContent(ProtocolSystem& owner)
        : system(owner)
    {
    }
    std::optional<bool> Early()
    {
        if (system.condition_global) return true;
        return std::nullopt;
    }
    std::optional<bool> Late()
    {
        if (system.condition_enable) return false;
        if (system.condition_local) return true;
        // Both paths return nullopt; the line is here for the read, which the probe has to notice.
        if (system.outcome) return std::nullopt;
        return std::nullopt;
    }
    ProtocolSystem& system;
};

TEST(CoreEventSystemTest, TableKeepsDeclarationOrderAndIdentsAreMethodNames)
{
    FixtureWorld fixture;
    ProtocolSystem system(*fixture.world);
    TableContent content(system);
    // Late is listed before Early, the reverse of the class, so the entries prove that the table's
    // order counts. The trigger comes back in lower case, while the idents keep theirs.
    const MethodTable<TableContent, CoreEventSystem::BaseAttribute> table {
        KORVUN_METHOD(TableContent, Late, 2, 0, "Some_Trigger"),
        KORVUN_METHOD(TableContent, Early, -1),
    };
    ASSERT_EQ(table.Entries().size(), 2u);
    EXPECT_EQ(table.Entries()[0].ident, "Late");
    EXPECT_EQ(table.Entries()[0].meta.trigger, std::optional<std::string>("some_trigger"));
    EXPECT_EQ(table.Entries()[1].ident, "Early");
    // The probe learns which questions each answers.
    const auto sniffed = [&](const auto& entry) {
        system.Probe(table.Bind(content, entry.method),
            { &system.condition_enable, &system.condition_local, &system.condition_global, &system.outcome });
        // The answers are listed as enable, global, local, outcome, which is not the order of the
        // probe list above. They are copied before the next probe, which must start with clean
        // marks.
        return std::vector<bool> { system.condition_enable.wasSniffed, system.condition_global.wasSniffed,
            system.condition_local.wasSniffed, system.outcome.wasSniffed };
    };
    EXPECT_EQ(sniffed(table.Entries()[0]), (std::vector<bool> { true, false, true, true }));
    EXPECT_EQ(sniffed(table.Entries()[1]), (std::vector<bool> { false, true, false, false }));
}

} // namespace
} // namespace korvun::game
