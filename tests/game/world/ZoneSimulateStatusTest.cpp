/*
 * Checks the texts and debug panels that a simulated zone produces from its fields. Table rows set
 * the fields of one zone, call a status method and compare the words, with deliberately
 * overlapping conditions so that their precedence shows. The remaining tests cover the bottom
 * bar's choice, the sliders that write back into the zone and announce overlays, and the two log
 * blocks. World hooks and events stand in for the parts that report bases and redraw overlays.
 */
#include "game/world/DebugHooks.h"
#include "game/world/WorldEvents.h"

#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// The framework builds a new fixture for every test, so changes to Bravo do not leak between
// tests. Rows inside one test do share the zone, so a row must set the fields its result depends
// on.
class ZoneStatusTest : public ::testing::Test {
protected:
    ZoneSimulate& Bravo() { return fixture.Zone("Bravo").local(); }

    FixtureWorld fixture;
};

TEST_F(ZoneStatusTest, StatusNamesControlFirstThenInsurgentPresence)
{
    // The first row sets both control flags and five insurgents, and government control still
    // wins. The second has no insurgents at all, so the control flag alone decides it.
    const struct {
        const char* name;
        bool gov;
        bool rebel;
        int32_t insurgents;
        const char* status;
    } cases[] = {
        { "stable wins over everything", true, true, 5, "Stable" },
        { "insurgent controlled", false, true, 0, "Insurgent Controlled" },
        { "no insurgents", false, false, 0, "Unstable" },
        { "insurgents present", false, false, 1, "Under Attack" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bravo().zone_gov_control = c.gov;
        Bravo().zone_rebel_control = c.rebel;
        Bravo().rebel_rebel = c.insurgents;
        EXPECT_EQ(Bravo().GetZoneStatus(), c.status);
    }
}

TEST_F(ZoneStatusTest, DetailedStatusTakesTheFirstConditionThatHolds)
{
    RebelBaseSighting base;
    // The hook holds `base` by reference and returns its present value, so assigning `base` in the
    // loop changes what the zone is told. The hook must not outlive that local.
    fixture.world->events.rebelBaseSighting = [&base](const ZoneSimulate&) { return base; };
    // The fleeing flag counts during a fight alone, as the third row shows. Progress is rounded,
    // 0.736 to 74%. A base with its second flag set is named even at 0.2; without it, 0.5 is
    // enough for "Unknown Base" and 0.49 is not.
    const struct {
        const char* name;
        bool fight;
        bool fleeing;
        float progress;
        int32_t insurgents;
        RebelBaseSighting base;
        ZoneStatusText status;
    } cases[] = {
        { "fleeing", true, true, 0.5f, 3, { true, true, 1.0f }, { "red", "gun", "Insurgents Fleeing" } },
        { "fighting", true, false, 0.736f, 3, {}, { "red", "gun", "In Combat (Progress: 74%)" } },
        { "insurgents", false, true, 0.5f, 1, { true, true, 1.0f }, { "red", "rebels", "Insurgents Detected" } },
        { "found base", false, false, 0.5f, 0, { true, true, 0.2f }, { "red", "rebelbase", "Insurgent Base" } },
        { "half-found base", false, false, 0.5f, 0, { true, false, 0.5f }, { "orange", "unknown", "Unknown Base" } },
        { "barely seen base", false, false, 0.5f, 0, { true, false, 0.49f },
            { "green", "shield", "No Threats Detected" } },
        { "nothing", false, false, 0.5f, 0, {}, { "green", "shield", "No Threats Detected" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bravo().fight_active = c.fight;
        Bravo().victory_in_progress = c.fleeing;
        Bravo().fight_progress = c.progress;
        Bravo().rebel_rebel = c.insurgents;
        base = c.base;
        EXPECT_EQ(Bravo().GetDetailedZoneStatus(), c.status);
    }
    // Clears the hook before `base` goes out of scope, and shows that a world with no hook set
    // reports no base.
    fixture.world->events.rebelBaseSighting = nullptr;
    Bravo().fight_active = false;
    Bravo().rebel_rebel = 0;
    EXPECT_EQ(Bravo().GetDetailedZoneStatus().text, "No Threats Detected");
}

TEST_F(ZoneStatusTest, BottomBarShowsTheIntelConsoleOnlyWhenTheZoneIsRevealed)
{
    Bravo().full_intel = false;
    EXPECT_EQ(Bravo().SelectBottomBar(), "nointel");
    Bravo().full_intel = true;
    EXPECT_EQ(Bravo().SelectBottomBar(), "yesintel");
}

TEST_F(ZoneStatusTest, SlidersStartAtTheValuesAndWriteThemBackWithTheirOverlays)
{
    ZoneSimulate& zone = Bravo();
    zone.gov_perception_local_mod = 12.0f;
    zone.urban_level = 1.5f;
    std::vector<std::string> overlays;
    auto redrawn = fixture.world->events.overlay.Connect(
        [&](ZoneSimulate&, const std::string& level) { overlays.push_back(level); });
    DebugSliders sliders;
    zone.OnSliders(sliders);
    ASSERT_EQ(sliders.Sliders().size(), 8u);
    EXPECT_EQ(sliders.Sliders()[0].title, "gov_perception_local_mod");
    EXPECT_FLOAT_EQ(sliders.Sliders()[0].value, 12.0f);
    EXPECT_FLOAT_EQ(sliders.Find("urban_level")->max, 2.0f);
    EXPECT_FLOAT_EQ(sliders.Find("hostile_perception_local_mod")->min, -100.0f);

    // The three perception sliders drop the fraction towards zero, so -13.9 becomes -13 and not
    // -14. The switch turns on at 0.3, while force_security cuts 0.9 to 0. The last three keep
    // their fraction and announce overlays.
    const struct {
        const char* slider;
        float moved_to;
        // A function and not a copied value, because the field has to be read after the slider has
        // moved.
        std::function<float()> field;
        float expected;
        std::vector<std::string> overlays;
    } cases[] = {
        { "gov_perception_local_mod", 42.7f, [&] { return zone.gov_perception_local_mod; }, 42.0f, {} },
        { "hostile_perception_local_mod", -13.9f, [&] { return zone.hostile_perception_local_mod; }, -13.0f, {} },
        { "loc_gov_hostile_perception_local_gov_mod", 7.5f, [&] { return zone.hostile_perception_local_gov_mod; }, 7.0f,
            {} },
        { "rebel_visual_spawn_activity", 0.3f, [&] { return zone.rebel_visual_spawn_activity ? 1.0f : 0.0f; }, 1.0f,
            {} },
        { "force_security", 0.9f, [&] { return static_cast<float>(zone.force_security); }, 0.0f, {} },
        { "road_assessment", 0.25f, [&] { return zone.road_assessment; }, 0.25f, { "Roads" } },
        { "rural_level", 0.75f, [&] { return zone.rural_level; }, 0.75f, { "Fields" } },
        { "urban_level", 1.25f, [&] { return zone.urban_level; }, 1.25f, { "Urban", "Widgets" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slider);
        // Without this, a row would also see the overlays of the rows before it.
        overlays.clear();
        ASSERT_TRUE(sliders.Move(c.slider, c.moved_to));
        EXPECT_FLOAT_EQ(c.field(), c.expected);
        EXPECT_EQ(overlays, c.overlays);
    }
    EXPECT_FALSE(sliders.Move("no such slider", 1.0f));
}

TEST_F(ZoneStatusTest, LoggerWritesTheMainAndTheExtendedBlocks)
{
    ZoneSimulate& zone = Bravo();
    zone.gov_perception = 0.5f;
    zone.readonly_rebel_reach = 0.25f;
    zone.num_hexes = 25;
    zone.rebel_rebel = 3;
    korvun::engine::Log::StringLogAccepter main;
    korvun::engine::Log::StringLogAccepter more;
    zone.OnLogger(main, more);
    // The labels differ from the field names: gov_perception appears as original_gov_perception
    // and must open the block.
    EXPECT_EQ(main.ToString().rfind("original_gov_perception: 0.500\n", 0), 0u) << main.ToString();
    EXPECT_NE(main.ToString().find("previous_rebel_reach: 0.250\n"), std::string::npos);
    EXPECT_EQ(main.ToString().find("zone_size"), std::string::npos);
    // The hex count is written as a number with three decimals under zone_size, whereas
    // rebel_rebel stays a whole number.
    EXPECT_NE(more.ToString().find("zone_size: 25.000\n"), std::string::npos);
    EXPECT_NE(more.ToString().find("rebel_rebel: 3\n"), std::string::npos);
}

} // namespace
} // namespace korvun::game::test
