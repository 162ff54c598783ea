/*
 * Checks the description a map scene carries: its zones in alphabetical order, its list of paths
 * and the meshes it points to. The small tests build a scene by hand under an inactive parent and
 * then activate it, because sorting the zones and collecting the paths happen as the scene starts.
 * The last test loads the levels named by the launchers and holds them to the same rules. Zone
 * order matters because Weekly Challenge mode relies on it, so a wrong order is both put right and
 * logged as an error.
 */
#include "game/world/WorldMeta.h"
#include "game/app/tables/Launcher.h"
#include "game/world/GlobalState.h"
#include "game/world/PathController.h"
#include "game/world/Paths.h"
#include "game/world/WaterFill.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Rand.h"

#include "tests/game/world/MapPathsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/render/MeshFilter.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

std::vector<std::string> NamesOf(const WorldMeta& meta)
{
    std::vector<std::string> names;
    // A handle that holds nothing is listed as "null", so it shows up as a wrong name in the
    // comparison instead of being dereferenced.
    for (const eng::Handle<ZoneController>& zone : meta.zones)
        names.push_back(zone ? zone->GetEntity().name : std::string("null"));
    return names;
}

/// A scene description over zones of those names, in that order, as a map scene lists them.
WorldMeta& DescribeZones(eng::Scene& scene, const std::vector<std::string>& names)
{
    eng::Entity& map = scene.CreateEntity("Map");
    // Inactive while it is filled, so that the description does not start, and sort, before its
    // zones are in. The caller activates it when it wants that to happen.
    map.SetActive(false);
    WorldMeta& meta = map.Add<WorldMeta>();
    for (const std::string& name : names) {
        eng::Entity& zone = scene.CreateEntity(name);
        zone.GetTransform().SetParent(&map.GetTransform());
        meta.zones.emplace_back(&zone.Add<ZoneController>());
    }
    return meta;
}

TEST(WorldMetaTest, TheSceneStartsWithItsZonesInAlphabeticalOrderIgnoringCase)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> sorted;
        int errors; ///< One per pair out of order and one for the sorting.
    };
    // Pairs are neighbours in the list. In Delta, alpha, Charlie, bravo the pairs Delta/alpha and
    // Charlie/bravo are wrong and alpha/Charlie is right, so 2 + 1 for the sorting gives 3. Equal
    // names count as a wrong pair too, although sorting leaves Echo before echo.
    const std::vector<Case> cases {
        { "in order whatever the case", { "alpha", "Bravo", "charlie" }, { "alpha", "Bravo", "charlie" }, 0 },
        { "one pair out of order", { "Bravo", "alpha", "charlie" }, { "alpha", "Bravo", "charlie" }, 2 },
        { "two pairs out of order", { "Delta", "alpha", "Charlie", "bravo" }, { "alpha", "bravo", "Charlie", "Delta" },
            3 },
        { "the same name twice, case aside", { "Echo", "echo" }, { "Echo", "echo" }, 2 },
        { "a shorter name first", { "Alphabet", "Alpha" }, { "Alpha", "Alphabet" }, 2 },
        { "a single zone", { "Zulu" }, { "Zulu" }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalState::Reset();
        // Created before the harness and so destroyed after it, which lets it catch what is logged
        // while the scene exists.
        test_support::LogCapture log;
        eng::test::Harness harness;
        WorldMeta& meta = DescribeZones(harness.GetScenes().ActiveScene(), c.names);
        meta.GetEntity().SetActive(true);
        EXPECT_EQ(NamesOf(meta), c.sorted);
        EXPECT_EQ(static_cast<int>(log.At("Error").size()), c.errors);
        if (c.errors > 0) {
            // Only the messages about pairs contain this text; the one about the sorting does not,
            // hence one less than the total.
            EXPECT_EQ(log.CountContaining("Error", "This will desync Weekly Challenge mode"), c.errors - 1);
            EXPECT_TRUE(log.Contains("Error",
                "Automaticaly sorting zones because they are not sorted. There's a button on WorldMeta which will fix "
                "it in the scene."));
        }
        if (c.errors > 0) {
            // In the failing cases the first two names are already a wrong pair, so the first
            // error must name them. It also shows that the pairs are reported in their original
            // order, before the sorting.
            EXPECT_EQ(log.At("Error").front(),
                "Zones '" + c.names[0] + "' and '" + c.names[1] + "' in scene '"
                    + harness.GetScenes().ActiveScene().Name()
                    + "' are not hooked-up by alphabet ordering. This will desync Weekly Challenge mode. There's a "
                      "button on WorldMeta which will fix it.");
        }
    }
    GlobalState::Reset();
}

TEST(MapPathsTest, APathIsChosenAmongThoseServingTheMoverOrEveryMoverAndItsSmoothedPointsAreAnswered)
{
    eng::test::Harness harness;
    WorldMeta& meta = DescribeZones(harness.GetScenes().ActiveScene(), {});
    // A fixed seed makes the draws, and so the result of this test, the same on each run.
    korvun::engine::Rand rand(7);
    // There is no path list yet; laying the first path provides the one that is dereferenced
    // below.
    ASSERT_EQ(meta.paths.Get(), nullptr);
    PathController& flight = LayMapPath(meta, "flight", { PathingItems::birds }, { { 0, 0 }, { 10, 0 } });
    PathController& walk = LayMapPath(meta, "walk", { PathingItems::goats }, { { 5, 5 }, { 6, 6 } });
    const Paths& list = *meta.paths;
    EXPECT_TRUE(list.GetPath(PathingItems::hqHelicopter, rand).empty()) << "no path serves the helicopter";
    const std::vector<eng::Vector2> walked(walk.path().begin(), walk.path().end());
    // Only one path serves goats at this point, so the random choice has a single outcome and can
    // be compared directly.
    EXPECT_EQ(list.GetPath(PathingItems::goats, rand), walked);
    // The mover follows the smoothed line, never the author's control points.
    flight._coordinates = { { 0, 0 }, { 4, 3 }, { 10, 0 } };
    flight._path = { { 0, 0 }, { 2, 2 }, { 4, 3 }, { 7, 2 }, { 10, 0 } };
    flight.associatedItems = korvun::engine::DynBitSet { static_cast<int32_t>(PathingItems::all) };
    for (int draw = 0; draw < 8; ++draw)
        EXPECT_EQ(list.GetPath(PathingItems::hqHelicopter, rand), flight._path) << "a path for all serves it";
    // Goats are now served by their own walk and by the flight open to all. Drawing stops as soon
    // as the flight comes up, and 40 draws without it would mean it is never a candidate.
    bool both = false;
    for (int draw = 0; draw < 40 && !both; ++draw)
        both = list.GetPath(PathingItems::goats, rand) == flight._path;
    EXPECT_TRUE(both) << "every serving path may be chosen";
    eng::Destroy(flight.GetEntity());
    eng::Destroy(walk.GetEntity());
    // Gives the engine a step to finish the destruction before the list, which still holds handles
    // to both paths, is asked again.
    harness.Step();
    EXPECT_TRUE(list.GetPath(PathingItems::birds, rand).empty()) << "paths gone serve nobody";
}

TEST(MapPathsTest, TheListCollectsEveryPathBelowItHiddenOnesTooAsTheSceneStarts)
{
    eng::test::Harness harness;
    eng::Scene& scene = harness.GetScenes().ActiveScene();
    eng::Entity& holder = scene.CreateEntity("Paths");
    // Keeps the list from starting while paths are still being added; the check that it is empty
    // just before activation depends on this.
    holder.SetActive(false);
    Paths& list = holder.Add<Paths>();
    std::vector<const PathController*> laid;
    for (const char* name : { "flight", "goats_a", "goats_b" }) {
        eng::Entity& path = scene.CreateEntity(name, &holder.GetTransform());
        laid.push_back(&path.Add<PathController>());
    }
    // Hides goats_b, the last one laid so far, to show that an inactive path is collected as well.
    laid.back()->GetEntity().SetActive(false);
    // Below a path of its own, as an author may group them.
    eng::Entity& nested = scene.CreateEntity("river", &laid.front()->GetEntity().GetTransform());
    laid.push_back(&nested.Add<PathController>());
    EXPECT_TRUE(list.paths.empty());
    holder.SetActive(true);
    harness.Step();
    std::vector<const PathController*> collected;
    for (const eng::Handle<PathController>& held : list.paths)
        collected.push_back(held.Get());
    // The order of collection is not part of the rule, so both lists are sorted by address before
    // they are compared.
    std::ranges::sort(collected);
    std::ranges::sort(laid);
    EXPECT_EQ(collected, laid);
    // Built outside any scene, so these are the plain defaults of the type.
    const PathController fresh;
    EXPECT_FLOAT_EQ(fresh.curveQuality, 5.0f);
    EXPECT_EQ(fresh.associatedItems.NumItems(), 0) << "a new path serves no mover until told";
}

TEST(WorldMetaTest, EveryOfficialSceneDescribesItsRootFloorAndZonesInOrder)
{
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    for (const Launcher* map : Launcher::All())
        for (const LevelScene level : { map->level_scene2d, map->level_scene3d }) {
            const std::string scene = std::string(LevelSceneName(level));
            SCOPED_TRACE(scene);
            GlobalState::Reset();
            test_support::LogCapture log;
            eng::test::Harness harness;
            // Scene files have to be in use before the load below, which asks for the level by its
            // path.
            eng::UseSceneFiles(harness.GetScenes());
            std::shared_ptr<eng::SceneLoad> load = harness.GetScenes().Load("levels/" + scene);
            // Loading is spread over steps, so the harness is stepped until it is done, but at
            // most 6 times; a load that hangs fails at the next check and does not loop forever.
            for (int i = 0; i < 6 && !load->IsDone(); ++i)
                harness.Step();
            ASSERT_TRUE(load->IsDone() && load->Error().empty()) << load->Error();
            const WorldMeta* meta = harness.GetScenes().FindOfType<WorldMeta>();
            ASSERT_NE(meta, nullptr);
            EXPECT_EQ(log.CountContaining("Error", "alphabet ordering"), 0);
            ASSERT_GE(meta->zones.size(), 20u);
            // Written as i + 1 < size because size() is unsigned: for an empty list size() - 1
            // would wrap round to a huge number.
            for (size_t i = 0; i + 1 < meta->zones.size(); ++i)
                EXPECT_LT(WorldMeta::AreZonesSorted(*meta->zones[i], *meta->zones[i + 1]), 0);
            // The map's paths lie below its path list, each a smoothed line serving some mover, goats among them.
            ASSERT_NE(meta->paths.Get(), nullptr);
            // The list must hold as many paths as the whole scene does, so one placed outside the
            // list's branch would make the counts differ.
            EXPECT_EQ(meta->paths->paths.size(), harness.GetScenes().FindAllOfType<PathController>(true).size());
            bool goats = false;
            for (const eng::Handle<PathController>& held : meta->paths->paths) {
                ASSERT_NE(held.Get(), nullptr);
                // Smoothing adds points between the control points, so a path with no more points
                // than controls has not been smoothed.
                EXPECT_GT(held->path().size(), held->coordinates().size()) << held->GetEntity().name;
                EXPECT_GT(held->associatedItems.NumItems(), 0) << held->GetEntity().name;
                goats = goats || held->Serves(PathingItems::goats);
            }
            EXPECT_TRUE(goats) << "the goats have a walk";
            ASSERT_NE(meta->root.Get(), nullptr);
            EXPECT_EQ(meta->root.Get(), &meta->GetEntity());
            EXPECT_EQ(meta->floorType, WorldMeta::FloorType::Grass);
            // The layout is told from the end of the scene's name. A 3d level must have a terrain
            // mesh and a 2d level must not, so the next check fails either way round.
            const bool desktop = scene.ends_with("3d");
            EXPECT_EQ(meta->terrainMesh.Get() != nullptr, desktop);
            // The desktop level marks its water's mesh, and only that, as its water fill.
            const std::vector<WaterFill*> fills = harness.GetScenes().FindAllOfType<WaterFill>(true);
            if (desktop) {
                // Exactly one fill is required before front() is used, and the last check then
                // ties it to the same entity as the water mesh.
                ASSERT_EQ(fills.size(), 1u);
                ASSERT_NE(meta->waterMesh.Get(), nullptr);
                EXPECT_EQ(&fills.front()->GetEntity(), &meta->waterMesh->GetEntity());
            } else {
                EXPECT_TRUE(fills.empty());
            }
        }
    GlobalState::Reset();
}

} // namespace
} // namespace korvun::game::test
