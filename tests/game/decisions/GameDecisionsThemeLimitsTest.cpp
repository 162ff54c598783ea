/*
 * Compares the registered theme decisions with a table written out by hand, so that a changed
 * limit, a lost card or a changed order shows up as a failure. ThemeLimits holds the expected rows
 * and both tests walk through it. One test checks the limits and the relative order in the rig's
 * decision list, the other which decisions have a region condition and which a zone condition. A
 * theme decision that is added, renamed or moved needs the same change in the table, and in
 * zoneCards if it asks the zone.
 */
#include "game/decisions/GameDecisions.h"

#include "tests/game/decisions/DecisionsRig.h"
#include "tests/game/decisions/ThemeCards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::DecisionLimits;
using test::DecisionsRig;

// Short names for the table's optional columns: kNone means that no value is set, which is
// different from an empty string.
const std::optional<std::string> kNone = std::nullopt;
const std::optional<std::string> kNarrative = std::string("narrative");

/// Every decision of the governance, society, security, civil project, disaster and insurgency themes with its
/// eleven limits, in the table's order.
const std::vector<DecisionLimits>& ThemeLimits()
{
    // Built once, on the first call, and shared by both tests. The first five rows have no
    // narrative and end in 1.0. From womens_rights_1 down the rows repeat one pattern with two
    // exceptions: journalist_kidnap has 200 where the others have 0, and underground_cell starts
    // with 0 where the others start with 1.
    static const std::vector<DecisionLimits> rows = {
        { "ngo_approach_start", 1, 5, true, 0, 20, false, kNone, "default", true, kNone, 1.0f },
        { "diplomacy_foreign_rival", -1, 5, true, 60, 20, false, kNone, "default", true, kNone, 1.0f },
        { "democracy_begin", -1, 7, true, 100, 20, false, kNone, "default", true, kNone, 1.0f },
        { "elections_held", -1, 6, true, 1, 20, false, kNone, "default", true, kNone, 1.0f },
        { "hoarding_money", -1, 5, true, 80, 20, false, kNone, "default", true, kNone, 1.0f },
        { "womens_rights_1", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "womens_rights_2", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "refugee_resettlement_1", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "refugee_resettlement_2", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "prison_reform", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "corrupt_official", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "police_chief_abuse", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "warlord_decision", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "journalist_kidnap", 1, 6, true, 200, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "journalist_embed", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "build_power_station", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "build_hospital", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "build_university", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "build_museum", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "build_park", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "build_juice_factory", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "build_pistachio_production", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "breeding_program", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "fund_a_sport", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "import_tv", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "luxury_hotel", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "earthquake", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "flood", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "drought", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "mudslide", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "rural_infestation", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "field_ambushes", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "archeology", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "bombing_statues", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "tribal_arms_deal", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "soldier_frisking", 1, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
        { "underground_cell", 0, 6, true, 0, 20, false, kNone, "default", true, kNarrative, 1.5f },
    };
    return rows;
}

TEST(GameDecisionsThemeLimitsTest, EveryThemeDecisionIsRegisteredInOrderWithItsElevenLimits)
{
    DecisionsRig rig;
    const auto& active = rig.decisions->decisions;
    // Starting at 0 with a strict comparison means the first row may not sit at index 0: at least
    // one other decision has to be registered ahead of the themes.
    size_t previous = 0;
    for (const DecisionLimits& row : ThemeLimits()) {
        test::ExpectLimits(rig, row);
        // Finds the first decision with the row's ident. The bound is tested before the element is
        // read, so an unknown ident ends at active.size() and not beyond it.
        size_t place = 0;
        while (place < active.size() && active[place]->ident != row.ident)
            ++place;
        // Only the relative order counts, so other decisions may lie in between. Places 3, 4, 9
        // pass, while 3, 9, 4 fail at the third row. The same ident twice in the table fails too,
        // because the place would not grow.
        EXPECT_GT(place, previous) << row.ident << " is out of the table's order";
        previous = place;
    }
}

TEST(GameDecisionsThemeLimitsTest, EachThemeDecisionAsksTheRegionAndOnlyZoneCardsAskTheZone)
{
    // The 26 of the 37 table rows that also have a zone condition. The order in this list has no
    // meaning, as it is only searched.
    const std::vector<std::string> zoneCards = { "diplomacy_foreign_rival", "refugee_resettlement_2",
        "warlord_decision", "journalist_kidnap", "build_power_station", "build_hospital", "build_university",
        "build_museum", "build_park", "build_juice_factory", "build_pistachio_production", "breeding_program",
        "fund_a_sport", "import_tv", "luxury_hotel", "earthquake", "flood", "drought", "mudslide", "rural_infestation",
        "field_ambushes", "archeology", "bombing_statues", "tribal_arms_deal", "soldier_frisking", "underground_cell" };
    DecisionsRig rig;
    for (const DecisionLimits& row : ThemeLimits()) {
        SCOPED_TRACE(row.ident);
        const BaseGameDecisions::Decision* decision = rig.decisions->Find(row.ident);
        // An ASSERT, because the pointer is dereferenced next. It ends the test at the first ident
        // not found, so later rows are not checked in that run.
        ASSERT_NE(decision, nullptr);
        EXPECT_TRUE(decision->hasGlobal);
        // Compares in both directions: a listed card without a zone condition fails, and so does
        // an unlisted card that has one.
        EXPECT_EQ(decision->hasLocal, std::find(zoneCards.begin(), zoneCards.end(), row.ident) != zoneCards.end());
    }
}

} // namespace
} // namespace korvun::game
