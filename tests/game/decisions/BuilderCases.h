/*
 * Runs a table of option builders on a real decision card and checks what the player reads and
 * what the choice does. A case carries its setup, the builder call and the expected texts, lock
 * and field changes. RunBuilderCases gives each case a rig of its own and compares the fields with
 * copies taken after the setup but before the card opens.
 */
#pragma once

#include "game/decisions/GameDecisions.h"

#include "tests/game/decisions/DecisionsRig.h"

#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {

/// Fixed names for the symbols the outcome texts use.
inline korvun::engine::SymbolSet TestSymbols()
{
    return korvun::engine::Locale::AddSymbolSet({ { "{operation}", "The Mission" },
        { "{operation_s}", "The Mission's" }, { "{region}", "Vesko" }, { "{governor}", "The Governor" } });
}

/// Sets the Reputation the player sees.
inline void SetReputation(WorldSimulation& region, float reputation)
{
    // Shifts the stored change by the gap between the wanted and the shown value: 50 wanted with
    // 35 shown adds 15. It lands on the target as long as visualAuthority follows
    // auth_change_other one for one.
    region.auth_change_other += reputation - region.visualAuthority();
}

struct Expected {
    std::string ident;
    std::string title;
    std::string body;
};

struct BuilderCase {
    const char* name;
    std::function<void(WorldSimulation&, ZoneSimulate&)> arrange;
    std::function<void(GameDecisions&, bool)> build;
    std::vector<std::string> flavours;
    std::optional<std::pair<std::string, std::string>> lock; ///< Title and message.
    std::optional<Expected> result;
    // A field and the amount the choice adds to it, not its final value; an amount of 0 pins a
    // field that must stay as it was.
    std::vector<std::pair<float WorldSimulation::*, float>> regionChanges;
    std::vector<std::pair<float ZoneSimulate::*, float>> zoneChanges;
    /// The chance lies strictly between 0 and 1: only the lines are checked.
    bool drawn = false;
    /// Further checks once chosen.
    std::function<void(const WorldSimulation&, const ZoneSimulate&)> after = {};
};

/// Opens the workbench in Bravo with each case's option, checks its refreshed lines and lock and that a refresh
/// changes nothing, then chooses it (unless locked) and checks its first result and the changes.
inline void RunBuilderCases(const std::vector<BuilderCase>& cases)
{
    const korvun::engine::SymbolSet symbols = TestSymbols();
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionsRig rig;
        WorldSimulation& region = rig.Region();
        ZoneSimulate& zone = rig.Local("Bravo");
        c.arrange(region, zone);
        std::vector<float> regionBefore;
        for (const auto& [field, delta] : c.regionChanges)
            regionBefore.push_back(region.*field);
        std::vector<float> zoneBefore;
        for (const auto& [field, delta] : c.zoneChanges)
            zoneBefore.push_back(zone.*field);

        DecisionsRig::Option& option
            = rig.Bench("Bravo", [&rig, &c](bool outcome) { c.build(*rig.decisions, outcome); });
        EXPECT_EQ(option.flavours, c.flavours);
        // A failed ASSERT leaves the whole function, so a wrong lock state also ends the cases
        // that follow in the table.
        ASSERT_EQ(option.isLocked(), c.lock.has_value());
        if (c.lock) {
            EXPECT_EQ(option.lockedTitle, c.lock->first);
            EXPECT_EQ(option.lockedMessage, c.lock->second);
        }
        for (size_t i = 0; i < c.regionChanges.size(); ++i)
            EXPECT_FLOAT_EQ(region.*c.regionChanges[i].first, regionBefore[i]) << "changed by a refresh";
        // A locked option is not chosen and a drawn outcome can differ between runs, so for these
        // cases result, zoneChanges and after are not looked at.
        if (c.lock || c.drawn) continue;

        rig.Choose(option);
        if (c.result) {
            ASSERT_FALSE(rig.card->results.empty());
            EXPECT_EQ(rig.card->results.front().ident, c.result->ident);
            EXPECT_EQ(rig.card->results.front().title, c.result->title);
            EXPECT_EQ(rig.card->results.front().body, c.result->body);
        } else {
            // With no result expected, "error" is the one ident still accepted.
            for (const auto& result : rig.card->results)
                EXPECT_EQ(result.ident, "error") << "a builder without a result added " << result.title;
        }
        for (size_t i = 0; i < c.regionChanges.size(); ++i)
            EXPECT_NEAR(region.*c.regionChanges[i].first, regionBefore[i] + c.regionChanges[i].second, 1e-4f);
        for (size_t i = 0; i < c.zoneChanges.size(); ++i)
            EXPECT_NEAR(zone.*c.zoneChanges[i].first, zoneBefore[i] + c.zoneChanges[i].second, 1e-4f);
        if (c.after) c.after(region, zone);
    }
}

} // namespace korvun::game::test
