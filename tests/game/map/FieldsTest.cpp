/*
 * Checks how a zone's farmland follows its population support, on the phone's flat pictures and on
 * the desktop's staged meshes. Support is turned into a level from 0 to 2, a push through the
 * world's overlay event brings the fields to that level, and WhatShows reduces either layout to a
 * list of plain values that can be compared. The same list is used to show that a saved and loaded
 * game ends up like a freshly pushed one.
 */
#include "game/map/Field.h"
#include "game/map/Field3d.h"
#include "game/map/FieldOverlays.h"
#include "game/world/Hex.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSaves.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/map/ZoneLooksStep.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/Bytes.h"

#include "eng/core/Entity.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// Turns the zone's inner hexes to farmland, so the zone gets its fields.
void Farmland(ZoneController& zone)
{
    for (Hex* hex : zone.hexes())
        if (!hex->isBorder) hex->terrain = Hex::Terrain::Farm;
}

/// The fields of the map on one layout, with Alpha turned to farmland at the given support.
FieldOverlays& FieldsWithFarmlandInAlpha(FixtureWorld& fixture, bool desktop, float support)
{
    // Layout, terrain and support are set before the overlays are added, so the fields are built
    // for the right layout and already stand at the given support.
    fixture.world->desktopLayout = desktop;
    Farmland(fixture.Zone("Alpha"));
    fixture.Zone("Alpha").local().population_support_percentage = support;
    return AddFieldOverlays(*fixture.world);
}

/// What a zone's fields show: per field its tier, whether it shows and its picture (phone) or its three stages
/// (desktop).
struct Shown {
    FieldTier tier;
    bool shown;
    std::string picture;
    float stage1 = 0.0f, stage2 = 0.0f, stage3 = 0.0f;
    // The comparison is memberwise and exact, floats included, which works because WhatShows lets
    // the stages settle at their end values before it reads them.
    bool operator==(const Shown&) const = default;
};

std::vector<Shown> WhatShows(FieldOverlays& fields, const ZoneController& zone)
{
    std::vector<Shown> out;
    eng::Entity* holder = fields.FieldsOf(zone);
    if (holder == nullptr) return out;
    // Fields that are hidden are listed too, so the list has the same length at each level. On the
    // phone this loop fills the list, on the desktop the next one does.
    for (Field* field : holder->GetAllInChildren<Field>(true))
        out.push_back({ field->tier, field->Shown(), field->Picture() });
    for (Field3d* field : holder->GetAllInChildren<Field3d>(true)) {
        // The stages run to their ends first: a fresh push and a load must end in the same picture.
        for (int i = 0; i < 30; ++i)
            field->Advance(0.1f);
        // Reading a desktop field has a side effect: the 30 steps above move its stages on by 3.0.
        // A first stage past one half counts as shown.
        out.push_back({ field->tier, field->Stage(1) > 0.5f, "", field->Stage(1), field->Stage(2), field->Stage(3) });
    }
    return out;
}

TEST(FieldOverlays, TheFieldsLevelFollowsPopulationSupport)
{
    FixtureWorld fixture;
    ZoneSimulate& zone = fixture.Zone("Alpha").local();
    const struct {
        float support;
        int32_t level;
    } cases[] = { { 0.0f, 0 }, { 0.25f, 0 }, { 0.2501f, 1 }, { 0.7f, 1 }, { 0.7001f, 2 }, { 1.0f, 2 } };
    // The limits belong to the level beneath them: 0.25 is still level 0 and 0.2501 is level 1,
    // 0.7 is still level 1 and 0.7001 is level 2.
    for (const auto& c : cases) {
        zone.population_support_percentage = c.support;
        EXPECT_EQ(FieldOverlays::Level(zone), c.level) << c.support;
    }
}

class FieldsOnBothLayouts : public ::testing::TestWithParam<bool> { };

TEST_P(FieldsOnBothLayouts, RisingSupportMovesTheZonesFieldsThroughTheirStages)
{
    const bool desktop = GetParam();
    FixtureWorld fixture;
    FieldOverlays& fields = FieldsWithFarmlandInAlpha(fixture, desktop, 0.1f);
    ZoneController& alpha = fixture.Zone("Alpha");
    EXPECT_EQ(fields.FieldsOf(fixture.Zone("Bravo")), nullptr) << "a zone without farmland has no fields";

    struct Case {
        float support;
        const char* picture; // the phone's picture tier; the desktop shows stages 2 and 3 by the level
        int32_t level;
    };
    // The cases run up and then down again in one world, so fields also have to step back, as from
    // advanced at 0.9 to standard at 0.3.
    const Case cases[] = { { 0.1f, "basic", 0 }, { 0.5f, "standard", 1 }, { 0.9f, "advanced", 2 },
        { 0.3f, "standard", 1 }, { 0.0f, "basic", 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.support));
        alpha.local().population_support_percentage = c.support;
        StepLooks(fixture, alpha);
        const std::vector<Shown> shown = WhatShows(fields, alpha);
        ASSERT_EQ(shown.size(), 3u * FieldOverlays::kFieldsPerTier);
        for (const Shown& field : shown) {
            // At support 0.5 the level is 1, so fields whose tier converts to 0 or 1 show and
            // those with tier 2 stay hidden.
            const bool from_its_tier = static_cast<int32_t>(field.tier) <= c.level;
            EXPECT_EQ(field.shown, from_its_tier) << static_cast<int>(field.tier);
            if (!desktop && from_its_tier) {
                // Position 0 means the name starts with the prefix. The picture follows the zone's
                // level and not the field's own tier: at 0.5 a shown field of tier 0 also wears a
                // "field_standard_" picture.
                EXPECT_EQ(field.picture.find(std::string("field_") + c.picture + "_"), 0u) << field.picture;
            }
            if (desktop && from_its_tier) {
                EXPECT_FLOAT_EQ(field.stage2, c.level >= 1 ? 1.0f : 0.0f);
                EXPECT_FLOAT_EQ(field.stage3, c.level >= 2 ? 1.0f : 0.0f);
            }
        }
    }
    // Another overlay's push leaves the fields as they are.
    alpha.local().population_support_percentage = 0.9f;
    // Support is now 0.9 while the fields still show the last case's 0.0, so a push for "Roads"
    // that refreshed them by mistake would change the list.
    const std::vector<Shown> before = WhatShows(fields, alpha);
    fixture.world->events.overlay.Invoke(alpha.local(), "Roads");
    EXPECT_EQ(WhatShows(fields, alpha), before);
}

TEST_P(FieldsOnBothLayouts, ALoadedGameShowsTheFieldsAFreshPushWould)
{
    const bool desktop = GetParam();
    std::vector<uint8_t> file;
    std::vector<Shown> fresh_push;
    {
        FixtureWorld fixture;
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        FieldOverlays& fields = FieldsWithFarmlandInAlpha(fixture, desktop, 0.0f);
        fixture.Zone("Alpha").local().population_support_percentage = 0.8f;
        fixture.world->events.overlay.Invoke(fixture.Zone("Alpha").local(), "Fields");
        fresh_push = WhatShows(fields, fixture.Zone("Alpha"));
        ASSERT_FALSE(SaveWorldToFile(*fixture.world, "fields.vesko.save").HasError());
        // The bytes are carried over in memory, because the world that saved them is gone by the
        // time the second one loads them from its own folder.
        file = test_support::FileBytes(fixture.Persistent().Path() / "fields.vesko.save");
    }
    FixtureWorld loaded;
    FieldOverlays& fields = FieldsWithFarmlandInAlpha(loaded, desktop, 0.0f);
    // Support 0.0 gives level 0 and the saved 0.8 gives level 2. Were the two lists equal already,
    // the check after the load would prove nothing.
    ASSERT_NE(WhatShows(fields, loaded.Zone("Alpha")), fresh_push) << "the new game's fields start plainer";
    test_support::WriteBytes(loaded.Persistent().Path() / "fields.vesko.save", file);
    const auto result = LoadWorldFromFile(*loaded.world, "fields.vesko.save");
    ASSERT_FALSE(result.HasError()) << result.ErrorText();
    // No push is made here after the load, so loading alone has to bring the fields up to date.
    EXPECT_EQ(WhatShows(fields, loaded.Zone("Alpha")), fresh_push);
    // The turn is set on the class and not on a world, so it is put back to 0 for the tests that
    // run afterwards.
    Simulator::SetGameturn(0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FieldsOnBothLayouts, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& layout) { return layout.param ? "Desktop" : "Phone"; });

TEST(Field3d, TheFieldWritesItsStagesIntoItsMesh)
{
    FixtureWorld fixture;
    FieldOverlays& fields = FieldsWithFarmlandInAlpha(fixture, true, 0.9f);
    ZoneController& alpha = fixture.Zone("Alpha");
    // Nothing calls Advance here: fields built at support 0.9 must have their finished stages in
    // the mesh from the start.
    for (Field3d* field : fields.FieldsOf(alpha)->GetAllInChildren<Field3d>(true)) {
        const eng::Mesh& mesh = *field->GetEntity().Get<eng::MeshFilter>()->mesh;
        ASSERT_EQ(mesh.Colors().size(), mesh.Vertices().size());
        ASSERT_EQ(mesh.UVs(1).size(), mesh.Vertices().size());
        for (size_t i = 0; i < mesh.Colors().size(); ++i) {
            EXPECT_FLOAT_EQ(mesh.Colors()[i].a, 1.0f); // the fade
            EXPECT_FLOAT_EQ(mesh.UVs(1)[i].x, 1.0f); // stage 2
            EXPECT_FLOAT_EQ(mesh.UVs(1)[i].y, 1.0f); // stage 3
        }
    }
}

} // namespace
} // namespace korvun::game::test
