/*
 * Exercises the small moving things that dress the map: goat herds, city dots, towns, widgets and
 * 3D fields. The tests build a fixture world, prepare its paths or hexes, and then advance the
 * agent by hand with Step or Advance and a chosen number of seconds, so distances and fades can be
 * worked out exactly. The harness's own Step runs engine frames, which is when new dots start and
 * removed entities really disappear. Two tests also reseed the shared random generator to show
 * that map decoration takes no draws from it.
 */
#include "game/map/Birds.h"
#include "game/map/City.h"
#include "game/map/CityDot.h"
#include "game/map/Field3d.h"
#include "game/map/Goats.h"
#include "game/map/MapWidgets.h"
#include "game/world/Hex.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/MapPathsFixture.h"
#include "tests/support/LogCapture.h"

#include "foundation/core/Rand.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

eng::Vector2 At(const eng::Entity& entity)
{
    const eng::Vector3 p = entity.GetTransform().LocalPosition();
    return { p.x, p.y };
}

// Copies the goat template into the scene and hands back its herd component. It throws rather than
// asserting because a reference has to be returned. The reference is good only while the copied
// entity lives, so tests that outlast the herd keep a handle as well.
Goats& NewHerd()
{
    std::shared_ptr<const eng::Template> original = eng::Resources::LoadTemplate("prefabs/tokens/GoatTest");
    eng::Entity& entity = eng::Copy(*original);
    Goats* goats = entity.Get<Goats>();
    if (goats == nullptr) throw std::runtime_error("the goat template carries no herd");
    return *goats;
}

// No path is laid here, so Dispatch finds nothing to walk. The position is compared before the
// frame runs, because the entity still exists then and is gone afterwards.
TEST(Goats, AMapWithoutAGoatPathRemovesTheHerdWithoutMovingIt)
{
    FixtureWorld fixture;
    Goats& goats = NewHerd();
    // A handle reads as null once its entity is gone, so it can be asked after the removal, when
    // the goats reference no longer can.
    const eng::Handle<eng::Entity> held(goats.GetEntity());
    const eng::Vector2 before = At(goats.GetEntity());
    goats.Dispatch(*fixture.world, fixture.Zone("Alpha"));
    EXPECT_FALSE(goats.walking);
    EXPECT_EQ(At(goats.GetEntity()), before);
    fixture.harness.Step(1);
    EXPECT_EQ(held.Get(), nullptr);
}

TEST(MapPaths, ChoosingAPathLeavesTheGamesDrawsAsTheyWere)
{
    FixtureWorld fixture;
    WorldMeta& meta = *fixture.world->meta;
    korvun::engine::Rand rand(5);
    LayMapPath(
        meta, "flight", { PathingItems::birds, PathingItems::hqHelicopter }, { { 0.0f, 0.0f }, { 10.0f, 0.0f } });
    LayMapPath(meta, "everyone", { PathingItems::all }, { { 0.0f, 5.0f }, { 10.0f, 5.0f } });
    // The expected number is drawn first and the generator is then seeded again. If GetPath drew
    // from the default generator instead of the one passed in, the next draw would be the second
    // of the sequence, not this one.
    korvun::engine::Rand::Default().Seed(1234);
    const int32_t draw = korvun::engine::Rand::Default().RandomInt(0, 1000);
    korvun::engine::Rand::Default().Seed(1234);
    static_cast<void>(meta.paths->GetPath(PathingItems::birds, rand));
    EXPECT_EQ(korvun::engine::Rand::Default().RandomInt(0, 1000), draw) << "the game's draws stay put";
}

// The path has eight points, ten units apart, from x = -40 to x = 30. At five units a second the
// whole walk takes 14 seconds, and the herd removes itself at the end.
TEST(Goats, TheHerdWalksTheMapsGoatPathFadingInThenOutOverItsLastQuarter)
{
    FixtureWorld fixture;
    std::vector<eng::Vector2> points;
    for (int i = 0; i < 8; ++i)
        points.push_back({ -40.0f + 10.0f * static_cast<float>(i), 5.0f });
    LayMapPath(*fixture.world->meta, "goats", { PathingItems::goats }, points);
    Goats& goats = NewHerd();
    const eng::Handle<eng::Entity> held(goats.GetEntity());
    goats.Dispatch(*fixture.world, fixture.Zone("Alpha"));
    ASSERT_TRUE(goats.walking);
    EXPECT_EQ(goats.animationState, Goats::kShuffleState);
    // Three quarters of the eight points is 6, so the fade begins at the point with index 6.
    EXPECT_FLOAT_EQ(goats.fadeStart, 6.0f);
    EXPECT_EQ(At(goats.GetEntity()), points.front());
    const std::vector<eng::SpriteRenderer*> pictures = goats.GetEntity().GetAllInChildren<eng::SpriteRenderer>(true);
    ASSERT_EQ(pictures.size(), 3u);

    EXPECT_TRUE(goats.Step(0.0f));
    EXPECT_EQ(At(goats.GetEntity()), points.front()) << "a paused game holds the herd";
    EXPECT_TRUE(goats.Step(1.0f));
    EXPECT_NEAR(At(goats.GetEntity()).x, -35.0f, 0.001f) << "five map units a second";
    EXPECT_FLOAT_EQ(goats.Alpha(), 1.0f) << "faded in within a second";
    for (const eng::SpriteRenderer* picture : pictures) {
        EXPECT_TRUE(picture->enabled);
        EXPECT_FLOAT_EQ(picture->color.a, 1.0f);
    }
    float lowest = 1.0f;
    bool walking = true;
    // After the one-second step 65 units remain, about 13 seconds or 52 quarter-second steps. The
    // limit of 400 merely stops the loop from hanging if the herd does not arrive.
    for (int step = 0; step < 400 && walking; ++step) {
        walking = goats.Step(0.25f);
        // With eight points and a fade start of 6, this samples the alpha only while the herd's
        // point is 6. The last point is left out, so the low value has to come from the walk
        // itself and not from its end.
        if (goats.point + 1 < points.size() && static_cast<float>(goats.point) >= goats.fadeStart)
            lowest = std::min(lowest, goats.Alpha());
    }
    EXPECT_FALSE(walking);
    EXPECT_LT(lowest, 1.0f) << "fading out over the last quarter";
    fixture.harness.Step(1);
    EXPECT_EQ(held.Get(), nullptr) << "gone at the end of the path";
}

/// The fixture zone Charlie with urban ground in its middle.
class CityWorld : public testing::Test {
protected:
    // Inner hexes must be urban before MakeCity attaches a city, as the dots choose their
    // destinations among them. The same hexes are kept in urban so that tests can check a
    // destination against the list.
    CityWorld()
    {
        for (Hex* hex : zone.hexes())
            if (!hex->isBorder) {
                hex->terrain = Hex::Terrain::Urban;
                urban.push_back(hex);
            }
    }

    // The dot limit is set before Attach because Attach creates the dots. The frame that follows
    // lets them start, so callers receive dots that already have a destination where the zone
    // offers one.
    City& MakeCity(int32_t dots)
    {
        eng::Entity& town = eng::CreateEntity("town");
        City& city = town.Add<City>();
        city.maxDots = dots;
        city.Attach(zone);
        fixture.harness.Step(1);
        return city;
    }

    // Returns null for an index past the end, for a dot whose entity has gone and for an entity
    // without a CityDot, so callers assert once instead of checking each case.
    static CityDot* DotOf(const City& city, size_t index)
    {
        eng::Entity* dot = index < city.Dots().size() ? city.Dots()[index].Get() : nullptr;
        return dot != nullptr ? dot->Get<CityDot>() : nullptr;
    }

    // The fixture has to be declared before zone, since members are initialised in this order and
    // zone is a reference obtained from it.
    FixtureWorld fixture;
    ZoneController& zone = fixture.Zone("Charlie");
    std::vector<Hex*> urban;
};

TEST_F(CityWorld, DotsWanderFromUrbanHexToUrbanHexAndStandStillWhenPaused)
{
    ASSERT_FALSE(urban.empty());
    City& city = MakeCity(3);
    ASSERT_EQ(city.Dots().size(), 3u);
    CityDot* walker = DotOf(city, 0);
    ASSERT_NE(walker, nullptr);
    CityDot& dot = *walker;
    ASSERT_TRUE(dot.started) << "started on its first frame";
    ASSERT_TRUE(dot.destination != nullptr);
    EXPECT_NE(std::ranges::find(urban, dot.destination), urban.end());
    EXPECT_GE(dot.speed, 0.5f);
    EXPECT_LT(dot.speed, 1.5f);
    const eng::Vector2 before = dot.pos;
    dot.Step(0.0f);
    EXPECT_EQ(dot.pos, before) << "a paused game holds the dot";
    // This is 200 seconds of walking in half-second steps. The destination is checked after each
    // step, so a new choice that strays from the inner urban hexes is caught when it is made.
    for (int step = 0; step < 400; ++step) {
        dot.Step(0.5f);
        ASSERT_TRUE(dot.destination != nullptr);
        EXPECT_NE(std::ranges::find(urban, dot.destination), urban.end());
    }
    EXPECT_NE(dot.pos, before);
    EXPECT_FLOAT_EQ(dot.Alpha(), 1.0f);
}

TEST_F(CityWorld, DuringAFightTheDotsHurryWithItsProgress)
{
    City& city = MakeCity(1);
    CityDot* walker = DotOf(city, 0);
    ASSERT_NE(walker, nullptr);
    CityDot& dot = *walker;
    struct Case {
        bool fight;
        float progress;
        float times; ///< of the dot's own pace
    };
    // The factor rises in a straight line, 0.25 + 1.1 × progress: halfway gives 0.25 + 0.55 = 0.8
    // and the end gives 1.35. Progress beyond 1 is held at 1, so 3.0 gives 1.35 too.
    const Case cases[] = {
        { true, 0.0f, 0.25f },
        { true, 0.5f, 0.8f },
        { true, 1.0f, 1.35f },
        { true, 3.0f, 1.35f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        zone.local().fight_active = c.fight;
        zone.local().fight_progress = c.progress;
        // The target is read after a step, so the dot has seen the new fight values. The step is
        // short because the target pace is what matters here, not the distance.
        dot.Step(0.01f);
        EXPECT_NEAR(dot.TargetSpeed(), dot.speed * c.times, 1e-5f);
    }
    zone.local().fight_active = true;
    zone.local().fight_progress = 1.0f;
    // The current speed approaches its target gradually, so ten seconds are stepped before the two
    // are compared.
    for (int step = 0; step < 200; ++step)
        dot.Step(0.05f);
    EXPECT_NEAR(dot.CurrentSpeed(), dot.TargetSpeed(), 0.01f) << "the pace eases to its target";
}

TEST_F(CityWorld, WhenTheCityGoesItsDotsFadeAwayAndAreRemoved)
{
    City& city = MakeCity(2);
    CityDot* first = DotOf(city, 0);
    ASSERT_NE(first, nullptr);
    // Three seconds of steps let the dot fade in first, so that the fade that follows starts from
    // a visible dot.
    for (int step = 0; step < 30; ++step)
        first->Step(0.1f);
    const eng::Handle<eng::Entity> dot = city.Dots().front();
    CityDot& walker = *first;
    walker.DissipateAndDestroy();
    // Two seconds are given to the fade. The walker reference is used before the next engine frame
    // and not after it; from there on only the handle is asked.
    for (int step = 0; step < 20; ++step)
        walker.Step(0.1f);
    fixture.harness.Step(1);
    EXPECT_EQ(dot.Get(), nullptr);
}

TEST(City, ACityWithoutInnerUrbanHexesWarnsAndItsDotsStayAtTheZonesCentre)
{
    FixtureWorld fixture;
    ZoneController& zone = fixture.Zone("Bravo");
    // Urban ground on the border does not count for a city, so this zone has urban hexes and yet
    // none that a dot may walk to.
    for (Hex* hex : zone.hexes())
        if (hex->isBorder) hex->terrain = Hex::Terrain::Urban;
    // The capture must exist before Attach and the first frame, or the warning could be logged
    // before anything listens.
    test_support::LogCapture log;
    eng::Entity& town = eng::CreateEntity("town");
    City& city = town.Add<City>();
    city.maxDots = 1;
    city.Attach(zone);
    fixture.harness.Step(1);
    EXPECT_TRUE(log.Contains("Warning", "WARNING: zone has a city but no non-border urban hexes."));
    ASSERT_FALSE(city.Dots().empty());
    eng::Entity* picture = city.Dots().front().Get();
    ASSERT_NE(picture, nullptr);
    CityDot* walker = picture->Get<CityDot>();
    ASSERT_NE(walker, nullptr);
    CityDot& dot = *walker;
    EXPECT_TRUE(dot.destination == nullptr);
    for (int step = 0; step < 20; ++step)
        dot.Step(0.5f);
    // Ten seconds of steps leave the position exactly equal to the zone's, since a dot with no
    // destination has nowhere to go.
    EXPECT_EQ(dot.pos, zone.position());
}

TEST(City, SettingTheDotSizeRescalesEveryDotFromItsTemplatesScale)
{
    FixtureWorld fixture;
    ZoneController& zone = fixture.Zone("Delta");
    for (Hex* hex : zone.hexes())
        hex->terrain = Hex::Terrain::Urban;
    City& city = eng::CreateEntity("town").Add<City>();
    city.maxDots = 3;
    city.Attach(zone);
    // No frame is run here: the dots exist as soon as Attach returns, and resizing does not depend
    // on their having started.
    ASSERT_EQ(city.Dots().size(), 3u);
    city.SetDotSize(2.5f);
    EXPECT_FLOAT_EQ(city.DotSize(), 2.5f);
    for (const eng::Handle<eng::Entity>& dot : city.Dots())
        EXPECT_FLOAT_EQ(dot.Get()->GetTransform().LocalScale().x, city.originalDotScale.x * 2.5f);
}

TEST(City, TownsStandInTheZonesWithUrbanGroundOnly)
{
    FixtureWorld fixture;
    for (Hex* hex : fixture.Zone("Delta").hexes())
        hex->terrain = Hex::Terrain::Urban;
    // The second call must leave the first call's result alone. Delta is the one zone given urban
    // ground by the test, so a single town is expected after both.
    AddCities(*fixture.world);
    AddCities(*fixture.world);
    eng::Transform* cities = fixture.world->GetEntity().GetTransform().Find("Cities");
    ASSERT_NE(cities, nullptr);
    ASSERT_EQ(cities->ChildCount(), 1u) << "added once, one town";
    EXPECT_EQ(cities->GetChild(0).GetEntity().name, "Delta city");
}

TEST(MapWidgets, HerdsSetOutEveryTenTurnsTheHelicopterWaitingForTheHeadquartersAndNoFlocks)
{
    FixtureWorld fixture;
    MapWidgets& widgets = AddMapWidgets(*fixture.world);
    EXPECT_EQ(&AddMapWidgets(*fixture.world), &widgets) << "added once";
    const auto flocks = [&] { return widgets.GetEntity().GetAllInChildren<Birds>(true).size(); };
    // Seed, draw, seed again: if the widgets leave the shared generator untouched, the draw at the
    // end of the test repeats this number.
    korvun::engine::Rand::Default().Seed(77);
    const int32_t draw = korvun::engine::Rand::Default().RandomInt(0, 1000);
    korvun::engine::Rand::Default().Seed(77);
    const struct {
        int32_t turn;
        int32_t sent;
    } cases[] = {
        { 1, 0 }, { 10, 1 }, { 14, 0 }, { 15, 0 }, { 16, 0 }, { 20, 1 }, { 29, 0 }, { 30, 1 } // no headquarters yet
    };
    // The turns are played in rising order on the same widgets. Turns 10, 20 and 30 send one herd
    // apiece, while 14, 15, 16 and 29 send nothing.
    for (const auto& c : cases)
        EXPECT_EQ(widgets.OnTurn(c.turn), c.sent) << c.turn;
    EXPECT_EQ(flocks(), 0u) << "the flocks are the animation machine's";
    EXPECT_EQ(korvun::engine::Rand::Default().RandomInt(0, 1000), draw) << "the game's draws stay put";
}

TEST(Field3d, AFieldShowsFromItsTierAndGainsItsStagesAsTheLevelRises)
{
    FixtureWorld fixture;
    Field3d& field = eng::CreateEntity("field").Add<Field3d>();
    field.tier = FieldTier::Standard;
    struct Case {
        AbstractOverlay::Taxonomy subject;
        float level;
        float stage1, stage2, stage3;
    };
    // The rows run in order on one field and build on each other. The Roads row expects the stages
    // left by the row before it, and the last row expects stage two to stay at 1 while stage one
    // falls to 0. Rows 2.0 and 1.9 show the third stage coming and going between those levels.
    const Case cases[] = {
        { AbstractOverlay::Taxonomy::Fields, 0.7f, 0.0f, 0.0f, 0.0f }, // Basic: below its tier it stays hidden
        { AbstractOverlay::Taxonomy::Fields, 1.2f, 1.0f, 1.0f, 0.0f }, // Standard: the field and its second stage
        { AbstractOverlay::Taxonomy::Fields, 2.0f, 1.0f, 1.0f, 1.0f }, // Advanced: all three
        { AbstractOverlay::Taxonomy::Roads, 0.0f, 1.0f, 1.0f, 1.0f }, // another overlay's level leaves it be
        { AbstractOverlay::Taxonomy::Fields, 1.9f, 1.0f, 1.0f, 0.0f },
        { AbstractOverlay::Taxonomy::Fields, 0.0f, 0.0f, 1.0f,
            0.0f }, // hidden again, its second stage kept for when it returns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AbstractOverlay::Name(c.subject)) + " " + std::to_string(c.level));
        field.ApplyLevel(nullptr, nullptr, c.subject, c.level);
        // Two seconds in tenths give the stages time to reach their final values before they are
        // compared.
        for (int step = 0; step < 20; ++step)
            field.Advance(0.1f);
        EXPECT_FLOAT_EQ(field.Stage(1), c.stage1);
        EXPECT_FLOAT_EQ(field.Stage(2), c.stage2);
        EXPECT_FLOAT_EQ(field.Stage(3), c.stage3);
    }
}

} // namespace
} // namespace korvun::game::test
