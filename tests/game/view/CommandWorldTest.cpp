// The command centre's scene as the command window's games grow it: groups of buildings raised one level per
// applied initiative in their order, the floor fading in, and the count kept in the saved game.

#include "game/view/CommandTier.h"
#include "game/view/CommandWorld2d.h"
#include "game/view/CommandWorld3d.h"
#include "game/view/MiniCamera3d.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/world/CommandWorldRecord.h"

#include "tests/support/Bytes.h"
#include "tests/support/GeneratedContent.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {
namespace {

/// A command centre of groups with the given numbers of levels and precedences, made as a scene holds it (under
/// the test's engine); the scene starts inactive, as its command window shows it.
struct CommandScene {
    // Takes one entry per group in both lists, so precedences must be at least as long as levels.
    CommandScene(const std::vector<int>& levels, const std::vector<int32_t>& precedences)
    {
        eng::Entity& root = eng::CreateEntity("Command centre");
        // Inactive while it is built, so that the scene wakes only once its groups, levels and
        // floor are in place.
        root.SetActive(false);
        for (size_t g = 0; g < levels.size(); ++g) {
            eng::Entity& holder = eng::CreateEntity("Group " + std::to_string(g), &root.GetTransform());
            CommandTier& group = holder.Add<CommandTier>();
            group.precedence = precedences[g];
            for (int level = 0; level < levels[g]; ++level)
                group.tiers.emplace_back(eng::CreateEntity("Level " + std::to_string(level), &holder.GetTransform()));
            groups.push_back(&group);
        }
        eng::Entity& floor = eng::CreateEntity("Concrete", &root.GetTransform());
        world = &root.Add<CommandWorld2d>();
        world->floor_end = floor.Add<eng::SpriteRenderer>();
        // This first activation makes the scene find its groups and count its upgrades. It also
        // ends with the scene switched off again, which the first test checks.
        root.SetActive(true);
    }
    // Level indexes in the order the groups were built, which need not be the order in which they
    // rise.
    std::vector<int32_t> Shown() const
    {
        std::vector<int32_t> shown;
        for (const CommandTier* group : groups)
            shown.push_back(group->tier);
        return shown;
    }
    float Floor() const { return world->floor_end.Get()->color.a; }

    // These pointers refer to objects of the running engine, so a test creates its Harness before
    // the scene and lets it go after.
    std::vector<CommandTier*> groups;
    CommandWorld2d* world = nullptr;
};

TEST(CommandWorld, GroupsRiseOneLevelEachInTurnByPrecedenceAndTheFloorFadesInPastAQuarter)
{
    eng::test::Harness harness;
    // A group of n levels can rise n - 1 times, and the scene counts one less than the sum: 2 + 2
    // + 1 - 1 = 4.
    CommandScene scene({ 3, 3, 2 }, { 50, 200, 100 });
    EXPECT_EQ(scene.world->maxUpgrades, 4) << "-1 + 2 + 2 + 1";
    EXPECT_FALSE(scene.world->GetEntity().ActiveSelf()) << "the command window shows it";
    // Precedences 200, 100 and 50 put group 1 first, then group 2, then group 0. The fourth call
    // starts the round again at group 1; the fifth passes over group 2, already at its last level,
    // and raises group 0.
    const std::vector<std::vector<int32_t>> after = {
        { 0, 1, 0 }, // the highest precedence first
        { 0, 1, 1 }, { 1, 1, 1 }, { 1, 2, 1 }, { 2, 2, 1 }, // the two-level group is full and skipped
    };
    for (size_t k = 0; k < after.size(); ++k) {
        SCOPED_TRACE(k);
        scene.world->Improve();
        EXPECT_EQ(scene.Shown(), after[k]);
        EXPECT_EQ(scene.world->progress, static_cast<int32_t>(k + 1));
    }
    // 4 / 4 = 1: the floor fades from the second improvement by 2.2 / 4 each.
    EXPECT_NEAR(scene.Floor(), 1.0f, 1e-6f) << "clamped once past 1";
    // Improvements two to five each add 2.2 / 4 = 0.55, so the stored progress reaches 2.2 while
    // the colour's alpha stops at 1.
    EXPECT_NEAR(scene.world->floorProgress, 4 * 0.55f, 1e-5f);
    // Five improvements over a maximum of four give 1.25.
    EXPECT_GT(scene.world->NormalisedProgress(), 1.0f) << "the count can pass what the scene offers";
}

TEST(CommandWorld, AFullCentreWalksItsGroupsAtMostTwiceAndThenStops)
{
    eng::test::Harness harness;
    CommandScene scene({ 2, 2 }, { 100, 100 });
    scene.world->Improve();
    scene.world->Improve();
    EXPECT_EQ(scene.Shown(), (std::vector<int32_t> { 1, 1 }));
    // Both groups are at their last level, so this call goes round them, sets both loop flags and
    // gives up. The count must not move, or a saved game would claim improvements that were never
    // shown.
    scene.world->Improve();
    EXPECT_TRUE(scene.world->loopedOnce);
    EXPECT_TRUE(scene.world->loopedTwice);
    EXPECT_EQ(scene.world->progress, 2) << "nothing more to raise";
    scene.world->Improve();
    EXPECT_EQ(scene.world->progress, 2);
}

TEST(CommandWorld, ASavedCountReloadsToTheLevelsItsImprovementsShowed)
{
    eng::test::Harness harness;
    // The two-level group goes first with 300. Four calls raise every group once, and the fifth
    // finds that group full and lifts one of the three that share 100, so the result depends on
    // how ties are ordered.
    CommandScene played({ 3, 3, 2, 4 }, { 100, 100, 300, 100 });
    for (int k = 0; k < 5; ++k)
        played.world->Improve();
    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    played.world->Serialize(save, korvun::engine::Phase::Saving);
    const std::vector<int32_t> shown = played.Shown();

    CommandScene fresh({ 3, 3, 2, 4 }, { 100, 100, 300, 100 });
    korvun::engine::LoadContext load(save);
    // Loading into an untouched scene has to bring back the levels and the floor as well as the
    // number.
    fresh.world->Serialize(load, korvun::engine::Phase::Loading);
    EXPECT_EQ(fresh.Shown(), shown) << "equal precedences fall in the same order every time";
    EXPECT_EQ(fresh.world->progress, 5);
    EXPECT_NEAR(fresh.Floor(), played.Floor(), 1e-6f);
}

TEST(CommandWorld, BadLevelsAndAnEmptySceneAreWarnedAbout)
{
    eng::test::Harness harness;
    // Set up before the scene, because the line about discovered entities is logged while the
    // scene is being built.
    test_support::LogCapture log;
    CommandScene empty({}, {});
    empty.world->Improve();
    // With no groups the sum is 0 and the maximum comes out as -1, so code that divides by it has
    // to expect a negative number.
    EXPECT_EQ(empty.world->maxUpgrades, -1);
    EXPECT_TRUE(log.Contains("Warning", "No tiers are available."));
    EXPECT_TRUE(log.Contains("Info", "Discovered 0 command screen entities."));
    CommandScene one({ 2 }, { 100 });
    // The index is stored even though no such level exists, which is why the next SetTier
    // complains about an old level 5.
    one.groups[0]->SetTier(5);
    EXPECT_TRUE(log.Contains("Warning", "A new tier at index 5 is null, or out-of-bounds - cannot enable it."));
    one.groups[0]->SetTier(0);
    EXPECT_TRUE(log.Contains("Warning", "An old tier at index 5 is null, or out-of-bounds - cannot disable it."));
    one.world->GetEntity().SetActive(true); // as the command window shows it
    // After both warnings the group is usable again: level 0 is on and level 1 off.
    EXPECT_TRUE(one.groups[0]->tiers[0].Get()->ActiveSelf());
    EXPECT_FALSE(one.groups[0]->tiers[1].Get()->ActiveSelf());
}

TEST(CommandWorld, TheFloorFadesInPastAQuarterOfTheImprovementsTheSceneOffers)
{
    // The maximum follows from the levels as one less than the sum of n - 1: { 4, 4, 3, 2 } gives
    // 3 + 3 + 2 + 1 - 1 = 8.
    struct Case {
        std::vector<int> levels;
        int32_t maxUpgrades;
        int firstFading; ///< The first improvement that shows the concrete.
    };
    // The quarter is a whole-number division, so 23 / 4 is 5 and the first improvement above it is
    // the sixth.
    const Case cases[] = {
        { { 4, 4, 3, 2 }, 8, 3 }, // 3 > 8 / 4
        { { 3, 3, 2 }, 4, 2 }, // 2 > 4 / 4
        { { 4, 4, 4, 4, 4, 4, 4, 4 }, 23, 6 }, // the scene the command window films: 6 > 23 / 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxUpgrades);
        eng::test::Harness harness;
        // Equal precedences will do, since the floor depends on the number of improvements and not
        // on which group rose.
        CommandScene scene(c.levels, std::vector<int32_t>(c.levels.size(), 100));
        ASSERT_EQ(scene.world->maxUpgrades, c.maxUpgrades);
        const float step = 2.2f / static_cast<float>(c.maxUpgrades);
        for (int k = 1; k <= c.maxUpgrades; ++k) {
            SCOPED_TRACE(k);
            scene.world->Improve();
            // Counts the improvements that have added to the floor. With a maximum of 8 the step
            // is 0.275: k = 2 gives none, k = 3 gives 0.275, and k = 6 gives 4 steps or 1.1, cut
            // to 1.
            const int fading = std::max(0, k - c.firstFading + 1);
            EXPECT_NEAR(scene.Floor(), std::min(1.0f, static_cast<float>(fading) * step), 1e-5f);
        }
    }
}

TEST(CommandWorld, ACountSavedWithoutTheSceneGrowsTheSceneOfTheGameThatLoadsIt)
{
    eng::test::Harness harness;
    // A headless game keeps only the count, and writes it where the scene would write its own.
    CommandWorldRecord kept;
    kept.progress = 5;
    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    kept.Serialize(save, korvun::engine::Phase::Saving);
    // Grown by hand with the same five improvements, this scene is the yardstick for the one that
    // loads the count.
    CommandScene improved({ 3, 3, 2, 4 }, { 100, 100, 300, 100 });
    for (int k = 0; k < 5; ++k)
        improved.world->Improve();

    CommandScene loaded({ 3, 3, 2, 4 }, { 100, 100, 300, 100 });
    korvun::engine::LoadContext load(save);
    // The scene receives the bare number 5 and has to work out levels and floor from it.
    SerializeCommandCentre(load, korvun::engine::Phase::Loading, loaded.world, nullptr);
    EXPECT_EQ(loaded.Shown(), improved.Shown());
    EXPECT_EQ(loaded.world->progress, 5);
    EXPECT_NEAR(loaded.Floor(), improved.Floor(), 1e-6f);

    // A file from before the count was kept holds no chapter for it: the scene stays as it stands.
    korvun::engine::SaveContext older(korvun::engine::CurrentSerializationVersion, false);
    // The unrelated chapter gives the save some content, so the load must look for its own chapter
    // and not take the 9 for a count.
    older.Chapter("Something else");
    int32_t other = 9;
    older.Serialize(other);
    CommandScene untouched({ 3, 3, 2, 4 }, { 100, 100, 300, 100 });
    korvun::engine::LoadContext old_load(older);
    SerializeCommandCentre(old_load, korvun::engine::Phase::Loading, untouched.world, nullptr);
    EXPECT_EQ(untouched.world->progress, 0);
    EXPECT_EQ(untouched.Shown(), (std::vector<int32_t> { 0, 0, 0, 0 }));
}

/// The desktop's centre: four floors and the drone and overview cameras around the headquarters.
struct DesktopCommandScene {
    DesktopCommandScene()
    {
        eng::Entity& root = eng::CreateEntity("Command centre");
        root.SetActive(false);
        // Three groups of three levels give a maximum of 2 + 2 + 2 - 1 = 5, the figure both
        // desktop tests build on.
        for (int g = 0; g < 3; ++g) {
            eng::Entity& holder = eng::CreateEntity("Group " + std::to_string(g), &root.GetTransform());
            CommandTier& group = holder.Add<CommandTier>();
            for (int level = 0; level < 3; ++level)
                group.tiers.emplace_back(eng::CreateEntity("Level " + std::to_string(level), &holder.GetTransform()));
        }
        // The order matters: the wiring below goes by index, FloorsShown reads the first three,
        // and the concrete is the fourth.
        for (const char* name : { "Grass", "Sand", "Stone", "Concrete" })
            floors.push_back(&eng::CreateEntity(name, &root.GetTransform()).Add<eng::MeshRenderer>());
        eng::Entity& hq = eng::CreateEntity("Headquarters", &root.GetTransform());
        eng::Entity& rig = eng::CreateEntity("Cameras", &root.GetTransform());
        eyes = &rig.Add<korvun::engine::MiniCamera3d>();
        eyes->hq = hq.GetTransform();
        eyes->drone = eng::CreateEntity("Drone", &rig.GetTransform()).GetTransform();
        eyes->overview = eng::CreateEntity("Overview", &rig.GetTransform()).GetTransform();
        shadows = &eng::CreateEntity("Shadows", &root.GetTransform());
        world = &root.Add<CommandWorld3d>();
        world->camera = *eyes;
        world->floorGrass = *floors[0];
        world->floorSand = *floors[1];
        world->floorStone = *floors[2];
        world->floorConcrete = *floors[3];
        world->shadows = *shadows;
        // From zoomed in to zoomed out the overview moves by (0, 40, -40) and the drone by (40,
        // 50, -60). The camera test repeats these numbers.
        world->overviewZoomIn = { 0, 60, -70 };
        world->overviewZoomOut = { 0, 100, -110 };
        world->droneZoomIn = { 20, 20, -30 };
        world->droneZoomOut = { 60, 70, -90 };
        // Activated last, when the cameras, floors, shadows and zoom positions are all set.
        root.SetActive(true);
    }
    // The concrete is left out because it lies over the chosen ground and shows through its alpha,
    // not by being switched on.
    std::vector<bool> FloorsShown() const
    {
        std::vector<bool> shown;
        for (size_t k = 0; k < 3; ++k)
            shown.push_back(floors[k]->GetEntity().ActiveSelf());
        return shown;
    }

    std::vector<eng::MeshRenderer*> floors;
    korvun::engine::MiniCamera3d* eyes = nullptr;
    eng::Entity* shadows = nullptr;
    CommandWorld3d* world = nullptr;
};

TEST(CommandWorld3d, TheMapsKindPicksTheGroundAndTheConcreteSpreadsOverIt)
{
    eng::test::Harness harness;
    DesktopCommandScene scene;
    // The cases share one scene and run in this order, so each must also hide the ground before
    // it. The unknown kind 7 comes after grass and is expected to keep grass.
    const std::pair<int32_t, std::vector<bool>> cases[] = {
        { 1, { false, true, false } }, // sand
        { 2, { false, false, true } }, // stone
        { 0, { true, false, false } }, // grass
        { 7, { true, false, false } }, // no such kind: the floor stays
    };
    for (const auto& [kind, shown] : cases) {
        SCOPED_TRACE(kind);
        scene.world->PassMeta(kind);
        EXPECT_EQ(scene.FloorsShown(), shown);
    }
    EXPECT_EQ(scene.world->maxUpgrades, 5);
    // The first improvement is not above the quarter of 1, so only two of these three add to the
    // concrete, 0.44 each. The total of 0.88 stays short of the clamp and shows the exact step.
    for (int k = 0; k < 3; ++k)
        scene.world->Improve();
    // 5 / 4 = 1: the second and third improvements spread the concrete by 2.2 / 5 each.
    EXPECT_NEAR(scene.floors[3]->GetMaterial().GetColor("_Color").a, 0.88f, 1e-5f);
}

TEST(CommandWorld3d, TheCamerasPullBackAsTheCentreGrowsTheOverviewAllTheWayTheDroneATenth)
{
    eng::test::Harness harness;
    // Set before the scene is built, because the quality decides both the camera's orbit and the
    // shadows.
    App::sharedSettings().video.qualitylevel = 0; // no orbit: the positions are the pull-back alone
    DesktopCommandScene scene;
    // Expected positions for a progress t between 0 and 1. At t = 0.4 the overview stands at y 76
    // and z -86, while the drone has gone only a tenth as far along its path, to x 21.6 and y 22.
    const auto expectAt = [&](float t) {
        const eng::Vector3 overview = scene.eyes->overview.Get()->LocalPosition();
        const eng::Vector3 drone = scene.eyes->drone.Get()->LocalPosition();
        EXPECT_NEAR(overview.y, 60.0f + 40.0f * t, 1e-3f);
        EXPECT_NEAR(overview.z, -70.0f - 40.0f * t, 1e-3f);
        EXPECT_NEAR(drone.x, 20.0f + 40.0f * t * 0.1f, 1e-3f);
        EXPECT_NEAR(drone.y, 20.0f + 50.0f * t * 0.1f, 1e-3f);
    };
    // With no improvements yet, this places both cameras at their zoomed-in ends.
    scene.world->UpdateCamera();
    expectAt(0.0f);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        scene.world->Improve();
        // Improve moves the cameras by itself, without another call to UpdateCamera, and five
        // improvements reach the full pull-back.
        expectAt(static_cast<float>(k) / 5.0f);
    }
    // The lowest quality casts no shadows; any other does, once the scene is shown again.
    scene.world->GetEntity().SetActive(true);
    EXPECT_FALSE(scene.shadows->ActiveSelf());
    // Shadows are decided when the scene becomes active, so the new quality needs a switch off and
    // on to take effect.
    scene.world->GetEntity().SetActive(false);
    App::sharedSettings().video.qualitylevel = 2;
    scene.world->GetEntity().SetActive(true);
    EXPECT_TRUE(scene.shadows->ActiveSelf());
}

/// The command window's scenes of both layouts, drawn by tools/sprites/command_centre.py from one list of building
/// groups: what is committed is what the script makes, and each scene offers the same growth.
TEST(CommandCentreScenes, EachLayoutsSceneIsWhatTheScriptMakesAndGrowsItsGroupsInOrder)
{
    namespace fs = std::filesystem;
    const fs::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    // The script draws into the temporary folder, never over the committed data. Its output is
    // kept in a file there and printed if it fails, so the test needs a Python interpreter at this
    // path.
    const test_support::ProgramRun run = test_support::RunProgram(
        { "/usr/bin/python3", (root / "tools" / "sprites" / "command_centre.py").string(), folder.Path().string() },
        folder.Path() / "output.txt");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // Sprites belong to the phone's scene and meshes to the desktop's; both sets must match the
    // committed folders.
    for (const char* drawn : { "sprites/command", "meshes/command" }) {
        SCOPED_TRACE(drawn);
        test_support::ExpectFolderIsWhatTheScriptDrew(folder.Path() / drawn, root / "data" / drawn);
    }
    // From here on templates load from the source tree, the same files that the script's results
    // are compared with.
    test_support::ScopedPackagedData data(root / "data");
    for (const char* scene_path : { "prefabs/hud/CommandCentre", "PC/prefabs/hud/CommandCentre" }) {
        SCOPED_TRACE(scene_path);
        const std::string file = std::string(scene_path) + ".json";
        // Compared byte for byte, so a hand edit of a committed scene fails here until the script
        // produces the same text.
        EXPECT_EQ(test_support::FileBytes(folder.Path() / file), test_support::FileBytes(root / "data" / file));
        eng::test::Harness harness;
        const std::shared_ptr<const eng::Template> made = eng::Resources::LoadTemplate(scene_path);
        ASSERT_NE(made, nullptr);
        eng::Entity& copy = eng::Copy(*made);
        // Looked up by the common type, so one body checks the flat scene and the desktop's alike.
        CommandWorld* scene = copy.Get<CommandWorld>();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->camera.Get(), nullptr) << "its camera films it for the window";
        EXPECT_FALSE(copy.ActiveSelf()) << "shown only by the command window";
        ASSERT_EQ(scene->tiers.size(), 8u);
        // Eight groups can each rise three times, and 24 - 1 = 23.
        EXPECT_EQ(scene->maxUpgrades, 23) << "eight groups of four levels";
        // The scene's own list is expected to be sorted already, so the names are collected as
        // they come and the comparison checks the sorting.
        std::vector<std::string> order;
        for (const eng::Handle<CommandTier>& group : scene->tiers) {
            order.push_back(group.Get()->GetEntity().name);
            EXPECT_EQ(group.Get()->tiers.size(), 4u) << order.back();
        }
        EXPECT_EQ(order,
            (std::vector<std::string> {
                "Barracks", "Helipad", "Comms", "Depot", "Clinic", "MotorPool", "Watchtower", "Training" }))
            << "by precedence";
        copy.SetActive(true);
        // Thirty calls are six more than the 24 raises the groups have room for. The extra ones
        // must change nothing, which leaves each group at index 3 and the count at 24.
        for (int k = 0; k < 30; ++k)
            scene->Improve();
        for (const eng::Handle<CommandTier>& group : scene->tiers)
            EXPECT_EQ(group.Get()->tier, 3) << group.Get()->GetEntity().name << ": every group full";
        EXPECT_EQ(scene->progress, 24) << "one more than the scene counts on, so the progress passes 1";
    }
}

} // namespace
} // namespace korvun::game::test
