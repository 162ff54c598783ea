/*
 * Checks that zones get drawings only once AddZoneLooks has run on their world, and that those
 * drawings then follow the zones' selection, hover and grey state. Each test builds its own
 * FixtureWorld, changes zones through the world or their controllers, and reads the outcome from
 * the ZoneRenderer that LookOf returns. The grey tests read an intensity from the zone's grey
 * material after stepping the harness, because the fade takes frames. Decorations have to hang
 * under their zone before the looks are added, as the grey test sets them up.
 */
#include "game/map/ZoneLooks.h"
#include "game/map/Grayscale.h"
#include "game/map/ZoneRenderer.h"
#include "game/map/ZoneRenderer2d.h"
#include "game/world/ZoneFill.h"

#include "tests/game/world/FixtureWorld.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// Zones come out in the order of the world's list. A zone without a look is skipped, so an empty
// result can also mean that there are no looks at all; a test that expects emptiness has to make
// sure of the looks first.
std::vector<std::string> Where(const FixtureWorld& fixture, bool (*shows)(const ZoneRenderer&))
{
    std::vector<std::string> zones;
    for (const ZoneController* zone : fixture.world->zones)
        if (const ZoneRenderer* look = LookOf(*zone); look != nullptr && shows(*look)) zones.push_back(zone->ident());
    return zones;
}

bool Selected(const ZoneRenderer& look)
{
    return look.isSelected;
}

bool Hovered(const ZoneRenderer& look)
{
    return look.hovered;
}

TEST(ZoneLooksTest, TheWorldSelectsAndHoversZonesWithoutDrawingThem)
{
    FixtureWorld fixture;
    fixture.world->SetZoneSelected(&fixture.Zone("Bravo"), FailReason::None, false);
    fixture.Zone("Delta").OnHoverBegin(nullptr, FailReason::None);
    // Shows that the hover did reach the zone, so the null looks below can't be explained by a
    // call that had no effect.
    EXPECT_TRUE(fixture.Zone("Delta").isHovered);
    for (const ZoneController* zone : fixture.world->zones)
        EXPECT_EQ(LookOf(*zone), nullptr) << zone->ident() << " got a drawing from the rules";
}

TEST(ZoneLooksTest, EachLookFollowsItsZonesSelectionAndHover)
{
    FixtureWorld fixture;
    ZoneLooks& looks = AddZoneLooks(*fixture.world);
    // Addresses are compared, so a second set with equal contents would fail too.
    EXPECT_EQ(&AddZoneLooks(*fixture.world), &looks) << "a world has one set of looks";
    for (const ZoneController* zone : fixture.world->zones)
        ASSERT_NE(LookOf(*zone), nullptr) << zone->ident();

    fixture.world->SetZoneSelected(&fixture.Zone("Bravo"), FailReason::None, false);
    EXPECT_EQ(Where(fixture, Selected), std::vector<std::string> { "Bravo" });
    // Nothing deselects Bravo in between. Had its look kept the flag, the list would hold both
    // names and the comparison would fail.
    fixture.world->SetZoneSelected(&fixture.Zone("Charlie"), FailReason::None, false);
    EXPECT_EQ(Where(fixture, Selected), std::vector<std::string> { "Charlie" });

    fixture.Zone("Delta").OnHoverBegin(nullptr, FailReason::None);
    EXPECT_EQ(Where(fixture, Hovered), std::vector<std::string> { "Delta" });
    fixture.Zone("Delta").OnHoverEnd(nullptr);
    EXPECT_TRUE(Where(fixture, Hovered).empty());
}

TEST(ZoneLooksTest, EachZonesFillAloneIsMarkedAsItsFill)
{
    FixtureWorld fixture;
    AddZoneLooks(*fixture.world);
    for (const ZoneController* zone : fixture.world->zones) {
        SCOPED_TRACE(zone->ident());
        const std::vector<ZoneFill*> fills = zone->GetEntity().GetAllInChildren<ZoneFill>(true);
        // Has to stop the test on a mismatch, since front() below is undefined on an empty list.
        ASSERT_EQ(fills.size(), 1u);
        // The cast gives null both for a zone without a look and for a look of another kind, so
        // the one check below covers both.
        const auto* look = dynamic_cast<const ZoneRenderer2d*>(LookOf(*zone));
        ASSERT_NE(look, nullptr);
        // The fill component and the renderer are different types, so they are matched by the
        // entity they sit on.
        EXPECT_EQ(&fills.front()->GetEntity(), &look->fillRenderer.Get()->GetEntity());
    }
}

TEST(ZoneLooksTest, LooksAddedLaterShowWhatTheZonesAlreadyAre)
{
    FixtureWorld fixture;
    // Selection and hover are set before any look exists and not touched afterwards, so the looks
    // have to read the zones' present state when they are added.
    fixture.world->SetZoneSelected(&fixture.Zone("Echo"), FailReason::None, false);
    fixture.Zone("Alpha").OnHoverBegin(nullptr, FailReason::None);
    AddZoneLooks(*fixture.world);
    EXPECT_EQ(Where(fixture, Hovered), std::vector<std::string> { "Alpha" });
    EXPECT_TRUE(LookOf(fixture.Zone(fixture.world->selected->ident()))->isSelected);
}

TEST(ZoneLooksTest, AZonesDecorationsThatGreyDrawWithItsGreyMaterial)
{
    // The flags serve twice: they pick the components a decoration gets, and they say which of
    // these must hold the grey material afterwards.
    struct Case {
        const char* name;
        bool sprite, mesh, states;
    };
    const Case cases[] = {
        { "a sprite", true, false, false },
        { "a mesh", false, true, false },
        { "a state sprite only: its default, shown at its next state", false, false, true },
        { "all three", true, true, true },
    };
    FixtureWorld fixture;
    ZoneController& zone = fixture.Zone("Bravo");
    std::vector<eng::Entity*> decorations;
    for (const Case& c : cases) {
        eng::Entity& decoration = eng::CreateEntity(c.name, &zone.GetEntity().GetTransform());
        if (c.sprite) decoration.Add<eng::SpriteRenderer>();
        if (c.mesh) decoration.Add<eng::MeshRenderer>();
        if (c.states) decoration.Add<korvun::engine::StateSprite>();
        decoration.Add<Grayscale>();
        decorations.push_back(&decoration);
    }
    eng::Entity& plain = eng::CreateEntity("no grey", &zone.GetEntity().GetTransform());
    eng::SpriteRenderer& untouched = plain.Add<eng::SpriteRenderer>();
    AddZoneLooks(*fixture.world);
    // Materials are compared by pointer below. Sharing this very object is what lets one intensity
    // value grey all the decorations together.
    const std::shared_ptr<eng::Material> grey = LookOf(zone)->grayscaleMaterial;
    ASSERT_NE(grey, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const eng::Entity& decoration = *decorations[i];
        const eng::SpriteRenderer* sprite = decoration.Get<eng::SpriteRenderer>();
        const eng::MeshRenderer* mesh = decoration.Get<eng::MeshRenderer>();
        const korvun::engine::StateSprite* states = decoration.Get<korvun::engine::StateSprite>();
        // Comparing with the flag tests both directions. For "a mesh" the sprite is null, so the
        // left side is false without a dereference and equals the false flag, while the mesh line
        // must come out true.
        EXPECT_EQ(sprite != nullptr && sprite->SharedMaterial() == grey, cases[i].sprite);
        EXPECT_EQ(mesh != nullptr && mesh->SharedMaterial() == grey, cases[i].mesh);
        EXPECT_EQ(states != nullptr && states->defaultMaterial == grey, cases[i].states);
    }
    EXPECT_NE(untouched.SharedMaterial(), grey) << "a sprite without the component keeps its own material";

    // The decorations then grey with their zone.
    zone.SetGrayScale(true);
    // The fade is gradual: thirty frames must bring it past half, whereas the fade test below
    // expects it to be still under way after ten.
    fixture.harness.Step(30);
    EXPECT_GT(grey->GetFloat("_GrayIntensity"), 0.5f);
}

TEST(ZoneLooksTest, AZonesLookGreysAndRegainsItsColoursWithTheZoneAtRestOrMidFade)
{
    struct Case {
        const char* what;
        bool grey;
        int frames;
        // Equal bounds demand an exact value, as 1 and 1 for a zone at rest in grey; the wide pair
        // 0.01 to 0.99 only demands that the fade has begun and not ended.
        float lowest, highest; ///< the grey intensity shown after the frames
    };
    // The rows run in order on one zone, each starting from the state the previous one left. The
    // ten frames of "greying" stop partway, which is what makes the next row a reversal in
    // mid-fade; moving a row changes what its neighbours test.
    const Case cases[] = {
        { "coloured from the first frame", false, 600, 0.0f, 0.0f },
        { "grey", true, 600, 1.0f, 1.0f },
        { "coloured again after coming to rest", false, 600, 0.0f, 0.0f },
        { "greying", true, 10, 0.01f, 0.99f },
        { "coloured again mid-fade", false, 600, 0.0f, 0.0f },
        { "grey again", true, 600, 1.0f, 1.0f },
        { "still grey many frames on", true, 60, 1.0f, 1.0f },
    };
    FixtureWorld fixture;
    ZoneController& zone = fixture.Zone("Bravo");
    AddZoneLooks(*fixture.world);
    const std::shared_ptr<eng::Material> grey = LookOf(zone)->grayscaleMaterial;
    ASSERT_NE(grey, nullptr);
    for (const Case& c : cases) {
        // Also called when the value doesn't change: the last row asks for grey on a zone already
        // at 1, and the intensity must stay there.
        zone.SetGrayScale(c.grey);
        fixture.harness.Step(c.frames);
        const float shown = grey->GetFloat("_GrayIntensity");
        EXPECT_GE(shown, c.lowest) << c.what;
        EXPECT_LE(shown, c.highest) << c.what;
    }
}

} // namespace
} // namespace korvun::game::test
