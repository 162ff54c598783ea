/*
 * Covers the water of the FloodPlains map: which side's outline the river joins, when the flood
 * plain shows, how a drought sinks and dries the water, and how the ripple clock restarts. The
 * FloodPlains struct opens the level with its looks and finds the river and its flood plain by
 * ident. Tests set the shore zones' owners with Set, run the river's turn directly with Turn, and
 * step the harness where a fade or a clock needs frames. What is drawn is read from the renderers'
 * materials, and who holds the water from the slots of ZoneGroups.
 */
#include "game/map/ZoneLooks.h"
#include "game/map/zones/FloodRenderer.h"
#include "game/map/zones/WaterAnimator.h"
#include "game/map/zones/WaterController.h"
#include "game/map/zones/WaterRenderer2d.h"
#include "game/map/zones/ZoneGroup.h"
#include "game/map/zones/ZoneGroups.h"
#include "game/world/Simulator.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/world/FixtureWorld.h"

#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// FloodPlains on the phone with its looks: the Saffron river runs along eight zones.
struct FloodPlains {
    // The looks are added before the water and its bodies are looked up. A fatal gtest assertion
    // cannot be used in a constructor, so anything missing is thrown, which fails the test that
    // builds the struct.
    FloodPlains()
        : fixture(FixtureLaunch(), 10, "levels/FloodPlains2d", std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        AddZoneLooks(*fixture.world);
        water = WaterAnimator::Of(*fixture.world);
        if (water == nullptr) throw std::runtime_error("the map has no water");
        river = Body("SaffronRiver");
        plain = Body("SaffronRiver flood plain");
    }
    // Passes over handles whose object is gone and returns the first body with the ident.
    WaterController* Body(const std::string& ident) const
    {
        for (const eng::Handle<WaterController>& held : water->bodies)
            if (WaterController* body = held.Get(); body != nullptr && body->ident == ident) return body;
        throw std::runtime_error("no water body " + ident);
    }
    /// The river's look as drawn now: its own material's grey.
    float RiverGrey() const
    {
        auto* look = dynamic_cast<WaterRenderer2d*>(river->waterrenderer.Get());
        // A renderer of another kind gives -1, which matches neither the 0 nor the 1 the tests
        // expect, so it shows up as a failure.
        return look != nullptr ? look->meshRenderer.Get()->GetMaterial().GetFloat("_GrayIntensity") : -1.0f;
    }
    // Runs the river's turn at once and without the clock, so it also works while the simulator is
    // paused.
    void Turn() { river->SimulateQ3(*fixture.world->simulation, *fixture.world); }
    /// Game time runs once the headquarters stands.
    void Play()
    {
        // The headquarters has to be placed before the speed is set.
        fixture.world->PlaceNexus(*fixture.world->zones.front());
        fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Play);
    }

    FixtureWorld fixture;
    WaterAnimator* water = nullptr;
    WaterController* river = nullptr;
    WaterController* plain = nullptr;
};

enum class Hold { Insurgents, Government, Contested };

/// The land a group's outline holds, in square map units (holes count against it).
float AreaHeld(ZoneGroup& group)
{
    // The shoelace sum gives twice the signed area. A counterclockwise rectangle of 2 by 1 from
    // the origin adds 0, 0, 2 and 2, and half of 4 is 2. A clockwise loop comes out negative. For
    // an empty loop size() - 1 wraps round, but the loop body never runs.
    float twice = 0.0f;
    for (const std::vector<eng::Vector2>& loop : group.MergedLoops())
        for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
            twice += loop[j].x * loop[i].y - loop[i].x * loop[j].y;
    return twice * 0.5f;
}

// Each flag is set from its own comparison, so at most one side holds the zone and Contested
// clears both. Only the zone changes here: the groups take it in at the next Follow or frame, and
// the river at its next turn.
void Set(ZoneController& zone, Hold hold, bool grey)
{
    zone.simulation->zone_rebel_control = hold == Hold::Insurgents;
    zone.simulation->zone_gov_control = hold == Hold::Government;
    zone.SetGrayScale(grey);
}

TEST(WaterTest, ARiverGreysAndJoinsTheSideThatHoldsEveryZoneAlongItsShore)
{
    struct Case {
        const char* what;
        Hold all;
        Hold first; ///< The first neighbour's hold; the others hold as `all`.
        bool allGrey;
        bool hinterland;
        bool withoutNeighbours;
        // The group expected after the turn: 0 for the insurgents, 1 for the government, -1 for
        // neither.
        int32_t group;
        bool grey;
    };
    // The river joins a side only if the count of shore zones that side holds equals the count of
    // neighbours. Seven of eight give -1, while zero of zero passes, and passes for the insurgents
    // first, which is why the last case ends in group 0 although its zones are stable.
    const Case cases[] = {
        { "every shore zone insurgent", Hold::Insurgents, Hold::Insurgents, false, false, false, 0, false },
        { "every shore zone stable", Hold::Government, Hold::Government, false, false, false, 1, false },
        { "one shore zone changed hands", Hold::Insurgents, Hold::Government, false, false, false, -1, false },
        { "every shore zone unseen", Hold::Contested, Hold::Contested, true, false, false, -1, true },
        { "a hinterland water never groups", Hold::Insurgents, Hold::Insurgents, false, true, false, -1, false },
        { "no shore zones: grey and insurgent", Hold::Government, Hold::Government, false, false, true, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FloodPlains map;
        // The turns stand still, so only the case's zones decide.
        map.fixture.world->simulator->Pause();
        // The cases depend on a known shore, and the loop below treats the first neighbour apart
        // from the other seven.
        ASSERT_EQ(map.river->neighbours.size(), 8u);
        // Starts in a group, so the cases that expect -1 prove that the turn takes the river out
        // and does not just leave it as it was.
        map.river->group = 0;
        map.river->hinterland = c.hinterland;
        for (size_t i = 0; i < map.river->neighbours.size(); ++i)
            Set(*map.river->neighbours[i].zone.Get(), i == 0 ? c.first : c.all, c.allGrey);
        // Cleared only after the zones are set, since the loop above reaches them through this
        // list.
        if (c.withoutNeighbours) map.river->neighbours.clear();
        map.Turn();
        EXPECT_EQ(map.river->group, c.group);
        const ZoneGroups* slots = map.fixture.world->GetEntity().Get<ZoneGroups>();
        ASSERT_NE(slots, nullptr);
        // The river's own number and its membership in the slots are two records of one fact and
        // have to agree. With -1 it is in neither slot.
        EXPECT_EQ(slots->groups[ZoneGroups::kInsurgentSlot]->Contains(*map.river), c.group == 0);
        EXPECT_EQ(slots->groups[ZoneGroups::kGovernmentSlot]->Contains(*map.river), c.group == 1);
        map.fixture.harness.Step(25);
        EXPECT_FLOAT_EQ(map.RiverGrey(), c.grey ? 1.0f : 0.0f) << "the river's look after its fade";
    }
}

TEST(WaterTest, TheRiverJoinsTheOutlineOfTheSideHoldingItsShoreAndStaysInsideItWhileOtherZonesComeAndGo)
{
    FloodPlains map;
    map.fixture.world->simulator->Pause();
    ZoneGroups& slots = *map.fixture.world->GetEntity().Get<ZoneGroups>();
    ZoneGroup& insurgents = *slots.groups[ZoneGroups::kInsurgentSlot].Get();
    for (const WaterNeighbour& shore : map.river->neighbours)
        Set(*shore.zone.Get(), Hold::Insurgents, false);
    // Ends up as the last zone in the world's list that does not border the river, so its leaving
    // cannot affect the river's own membership.
    ZoneController* inland = nullptr;
    for (ZoneController* zone : map.fixture.world->zones)
        if (std::ranges::none_of(
                map.river->neighbours, [zone](const WaterNeighbour& n) { return n.zone.Get() == zone; }))
            inland = zone;
    ASSERT_NE(inland, nullptr);
    Set(*inland, Hold::Insurgents, false);
    // Brings the groups in line now, without waiting for a frame, so the area below covers the
    // zones alone.
    slots.Follow();
    const float zones_only = AreaHeld(insurgents);
    ASSERT_GT(zones_only, 0.0f);

    map.Turn();
    ASSERT_TRUE(insurgents.Contains(*map.river));
    // A point surely inside the river's bed, used to tell whether the bed counts as part of the
    // outline. The result is empty if no such point is found.
    const std::optional<eng::Vector2> in_river = ZoneGroup::InteriorPoint(map.river->polygon);
    ASSERT_TRUE(in_river);
    EXPECT_TRUE(ZoneGroup::InsideLoops(*in_river, insurgents.MergedLoops()));
    // Allows a thousandth for rounding in the merge: an outline of 1000 may come back as 999, but
    // not with the bed cut out of it.
    EXPECT_GE(AreaHeld(insurgents), zones_only * 0.999f) << "the river's bed takes nothing from the outline";

    // Merged again from every member when a zone away from the river leaves: the river is no hole in it.
    Set(*inland, Hold::Contested, false);
    slots.Follow();
    ASSERT_TRUE(insurgents.Contains(*map.river));
    EXPECT_TRUE(ZoneGroup::InsideLoops(*in_river, insurgents.MergedLoops()));

    Set(*map.river->neighbours.front().zone.Get(), Hold::Government, false);
    // The turn comes first, as it is what counts the shore again and takes the river out. Follow
    // then settles the zones.
    map.Turn();
    slots.Follow();
    EXPECT_FALSE(insurgents.Contains(*map.river)) << "one shore zone changed hands";
    EXPECT_EQ(map.river->group, -1);
}

TEST(WaterTest, AFloodPlainTakesNoPartInTheTurnAndShowsOnlyWhenTheRiversFlood)
{
    FloodPlains map;
    // Starts outside every group, so a turn that did count the neighbours would show as a change
    // to 0.
    map.plain->group = -1;
    map.plain->SimulateQ3(*map.fixture.world->simulation, *map.fixture.world);
    EXPECT_EQ(map.plain->group, -1) << "zero of zero neighbours would count as insurgent";
    auto* flood = dynamic_cast<FloodRenderer*>(map.plain->waterrenderer.Get());
    ASSERT_NE(flood, nullptr);
    eng::MeshRenderer& layer = *flood->meshRenderer.Get();
    map.fixture.harness.Step(20);
    EXPECT_FLOAT_EQ(layer.GetMaterial().GetFloat("_Alpha"), 0.0f) << "unseen before the dam breaks";
    map.fixture.world->events.floodRivers.Invoke();
    EXPECT_TRUE(map.plain->Flooded());
    // Five frames catch the fade part way, and the ten after them let it finish.
    map.fixture.harness.Step(5);
    const float fading = layer.GetMaterial().GetFloat("_Alpha");
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f) << "it fades in over a second";
    map.fixture.harness.Step(10);
    EXPECT_FLOAT_EQ(layer.GetMaterial().GetFloat("_Alpha"), 1.0f);
}

TEST(WaterTest, ADroughtSinksAndDriesTheWaterAndItsEndBringsTheWaterBack)
{
    FloodPlains map;
    map.Play();
    eng::Transform& water = map.water->GetTransform();
    // A copy of the resting position, against which both the sinking and the return are measured.
    const eng::Vector3 normal = water.LocalPosition();
    auto* look = dynamic_cast<WaterRenderer2d*>(map.river->waterrenderer.Get());
    ASSERT_NE(look, nullptr);
    map.fixture.harness.Step(1);
    // The river's own material from its first frame on, which its drought look and its ripples share.
    const std::shared_ptr<eng::Material> material = look->meshRenderer.Get()->SharedMaterial();
    eng::Material& shared = *material;
    map.fixture.world->events.trigger.Invoke("start_drought", nullptr);
    EXPECT_TRUE(map.water->InDrought());
    map.fixture.harness.Step(40);
    EXPECT_NEAR(water.LocalPosition().z, normal.z + WaterAnimator::kDroughtDepth, 1e-4f) << "away from the camera";
    EXPECT_NEAR(shared.GetFloat("_DroughtIntensity"), 1.0f, 1e-4f);

    // Puts a value other than the resting one in place, so the check after the event cannot pass
    // merely because the flow never changed. No frame is stepped in between: the flow has to be
    // reset by the event itself, while the depth and the dryness take frames to return.
    shared.SetFloat("_FlowSpeed", 0.7f);
    map.fixture.world->events.trigger.Invoke("end_drought", nullptr);
    EXPECT_FLOAT_EQ(shared.GetFloat("_FlowSpeed"), 0.1f) << "the resting flow, whatever the drought had set";
    map.fixture.harness.Step(40);
    EXPECT_NEAR(water.LocalPosition().z, normal.z, 1e-4f);
    EXPECT_NEAR(shared.GetFloat("_DroughtIntensity"), 0.0f, 1e-4f);
}

TEST(WaterTest, TheWatersClockStartsAgainAfterItsCycle)
{
    FloodPlains map;
    map.Play();
    auto* look = dynamic_cast<WaterRenderer2d*>(map.river->waterrenderer.Get());
    ASSERT_NE(look, nullptr);
    float highest = 0.0f;
    bool restarted = false;
    for (int frame = 0; frame < 80; ++frame) {
        // The clock only runs forwards within a cycle, so a smaller value after the frame means it
        // has started again.
        const float before = look->time;
        map.fixture.harness.Step(1);
        highest = std::max(highest, before);
        if (look->time < before) {
            restarted = true;
            // With a cycle of 5 and a clock at 4.95, a step of 0.1 has to give 0 and not the 0.05
            // left over.
            EXPECT_EQ(look->time, 0.0f) << "back to the start, not to the remainder";
            // The restart may come no earlier than about one frame before the end: with a cycle of
            // 5 the last value seen must be above 4.89.
            EXPECT_GT(before, look->cycleTime - 0.11f) << "within a frame of the cycle's end";
        }
    }
    // Guards against a run in which the clock never restarts, where the checks inside the loop
    // would not have run at all.
    EXPECT_TRUE(restarted) << "the clock passed " << highest;
}

} // namespace
} // namespace korvun::game::test
