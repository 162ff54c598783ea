/*
 * Follows scenes through loading, activation, unloading and lookup, one harness frame at a time.
 * The fixture registers builders that put a labelled probe into each named scene, so the shared
 * journal shows when a scene wakes, runs and dies. A load or unload returns an operation object
 * straight away, and a later Step does the work, which is why tests look at IsDone before and
 * after stepping. The expected journals also fix the order inside a frame: activation first, then
 * OnFirstFrame, OnFrame and OnLateFrame, with destruction last.
 */
#include "Probe.h"

#include "eng/core/Console.h"
#include "eng/core/Handle.h"
#include "eng/core/Scenes.h"
#include "eng/core/Time.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace eng {
namespace {

using probe::Journal;
using probe::Probe;

class ScenesTest : public ::testing::Test {
protected:
    ScenesTest()
    {
        // Each scene holds one probe named after it.
        for (const char* name : { "Menu", "Level", "Game2d" })
            scenes.RegisterBuilder(name, [this, label = std::string(name)](Scene& scene) {
                // "Menu" gives an entity "MenuRoot" whose probe writes entries such as
                // "Menu.OnDestroyed". The label is captured as a string of its own because the
                // builder runs long after this loop.
                scene.CreateEntity(label + "Root").Add<Probe>(journal, label);
            });
    }

    bool Wrote(const std::string& entry) const
    {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }

    // Declared before the harness so that it is destroyed after it: probes in the engine hold a
    // pointer to this journal.
    Journal journal;
    test::Harness harness;
    Scenes& scenes = harness.GetScenes();
};

TEST_F(ScenesTest, SingleLoadReplacesTheScenesButNotWhatIsKeptAcrossLoads)
{
    scenes.Load("Menu");
    harness.Step();
    // A handle rather than a reference, because the entity is destroyed by the next single load
    // and the test reads it afterwards.
    Handle<Entity> menu_root = scenes.FindEntity("MenuRoot");
    Entity& keeper = CreateEntity("Keeper");
    keeper.Add<Probe>(journal, "keeper");
    Entity& kept_child = CreateEntity("KeptChild", &keeper.GetTransform());
    kept_child.KeepAcrossLoads(); // keeps its root, with the whole hierarchy
    Handle<Entity> keeper_handle = keeper;
    ASSERT_TRUE(menu_root);

    auto load = scenes.Load("Level");
    EXPECT_FALSE(load->IsDone());
    harness.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_TRUE(Wrote("Menu.OnDestroyed"));
    EXPECT_FALSE(Wrote("keeper.OnDestroyed"));
    EXPECT_FALSE(menu_root);
    EXPECT_TRUE(keeper_handle);
    EXPECT_EQ(&keeper.GetScene(), &scenes.KeptAcrossLoads());
    EXPECT_EQ(&kept_child.GetScene(), &scenes.KeptAcrossLoads());
    // Only Level counts as loaded; the scene that holds kept entities is not in this list.
    ASSERT_EQ(scenes.Loaded().size(), 1u);
    EXPECT_EQ(scenes.ActiveScene().Name(), "Level");
    EXPECT_EQ(load->GetScene(), &scenes.ActiveScene());
    EXPECT_EQ(scenes.FindEntity("Keeper"), &keeper);
}

TEST_F(ScenesTest, EntityKeptAcrossLoadsWhileItsSceneIsBuiltWakesWithTheScene)
{
    scenes.RegisterBuilder("Boot", [this](Scene& scene) {
        Entity& runner = scene.CreateEntity("RoutineRunner");
        // Moves the runner out of the scene before its probe is added. It must still wake in step
        // with the scene under construction, ahead of Splash, and not on its own.
        runner.KeepAcrossLoads();
        runner.Add<Probe>(journal, "runner");
        scene.CreateEntity("Splash").Add<Probe>(journal, "splash");
    });
    scenes.Load("Boot");
    harness.Step();
    EXPECT_EQ(probe::JournalFrom(journal, "runner.OnCreated"),
        (Journal { "runner.OnCreated", "runner.OnEnabled", "splash.OnCreated", "splash.OnEnabled",
            "runner.OnFirstFrame", "splash.OnFirstFrame", "runner.OnFrame", "splash.OnFrame", "runner.OnLateFrame",
            "splash.OnLateFrame" }));
    EXPECT_EQ(&scenes.FindEntity("RoutineRunner")->GetScene(), &scenes.KeptAcrossLoads());
}

TEST_F(ScenesTest, HeldActivationStaysAtNineTenthsUntilAllowed)
{
    // Progress climbs to 0.9 over three frames, so the steps read 0.3, 0.6 and 0.9, and it stays
    // there while activation is held.
    scenes.SetLoadFrames(3);
    auto load = scenes.LoadAsync("Level", LoadMode::Additive);
    load->allowSceneActivation = false;
    std::vector<float> progress;
    for (int frame = 0; frame < 5; ++frame) {
        harness.Step();
        progress.push_back(load->progress());
    }
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_EQ(progress[2], 0.9f);
    EXPECT_EQ(progress[4], 0.9f);
    EXPECT_FALSE(load->IsDone());
    // A held scene cannot be found by name and its hooks have not run, even though its loading
    // part has finished.
    EXPECT_EQ(scenes.Find("Level"), nullptr);
    EXPECT_FALSE(Wrote("Level.OnCreated"));

    load->allowSceneActivation = true;
    harness.Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_NE(scenes.Find("Level"), nullptr);
    EXPECT_EQ(scenes.ActiveScene().Name(), "Untitled") << "an additive load does not change the active scene";
}

TEST_F(ScenesTest, WhatMadeALoadHandsItsSceneWhatItNeedsBeforeTheFirstFrame)
{
    auto load = scenes.Load("Level");
    // Set after Load returns yet still in time, since activation happens in the Step below. The
    // journal places it after the scene's OnEnabled and before its OnFirstFrame.
    load->onActivated = [this](Scene& scene) {
        journal.push_back("activated " + scene.Name());
        // ASSERT leaves only this lambda on failure, not the test, so the entry is pushed first.
        ASSERT_EQ(scene.RootEntities().size(), 1u) << "the scene is built when it is handed over";
    };
    harness.Step();
    EXPECT_EQ(probe::JournalFrom(journal, "Level.OnCreated"),
        (Journal { "Level.OnCreated", "Level.OnEnabled", "activated Level", "Level.OnFirstFrame", "Level.OnFrame",
            "Level.OnLateFrame" }));
}

TEST_F(ScenesTest, TwoHeldScenesReleasedInOneFrameActivateInThatFrame)
{
    auto level = scenes.LoadAsync("Level", LoadMode::Additive);
    auto game = scenes.LoadAsync("Game2d", LoadMode::Additive);
    level->allowSceneActivation = false;
    game->allowSceneActivation = false;
    // Enough frames for both loads to reach 0.9 and wait there.
    harness.Step(3);
    ASSERT_EQ(level->progress(), 0.9f);
    ASSERT_EQ(game->progress(), 0.9f);

    Probe& loader = CreateEntity("LevelLoader").Add<Probe>(journal, "loader");
    loader.on_frame = [&](Probe&) {
        level->allowSceneActivation = true;
        game->allowSceneActivation = true;
    };
    harness.Step(); // released during this frame's OnFrame
    // Activation comes before OnFrame within a frame, so a release made in OnFrame takes effect in
    // the next one.
    EXPECT_FALSE(level->IsDone());
    journal.clear();
    harness.Step();
    EXPECT_TRUE(level->IsDone());
    EXPECT_TRUE(game->IsDone());
    // Both scenes wake completely before either gets OnFirstFrame, in the order the loads were
    // requested. The loader already had its first frame, so it has no OnFirstFrame here.
    EXPECT_EQ(probe::JournalFrom(journal, "Level.OnCreated"),
        (Journal { "Level.OnCreated", "Level.OnEnabled", "Game2d.OnCreated", "Game2d.OnEnabled", "Level.OnFirstFrame",
            "Game2d.OnFirstFrame", "loader.OnFrame", "Level.OnFrame", "Game2d.OnFrame", "loader.OnLateFrame",
            "Level.OnLateFrame", "Game2d.OnLateFrame" }));
}

TEST_F(ScenesTest, RoutineCanWaitForALoad)
{
    auto load = scenes.LoadAsync("Level", LoadMode::Additive);
    Probe& waiter = CreateEntity("Waiter").Add<Probe>(journal, "waiter");
    // The lambda captures nothing and takes its values as parameters: they are copied into the
    // coroutine's frame, while the closure itself is gone at the end of this statement. The
    // shared_ptr parameter also keeps the operation alive during the wait.
    waiter.StartCoro([](Probe& self, std::shared_ptr<SceneLoad> op) -> Coro {
        co_yield op;
        self.Write("loaded");
    }(waiter, load));
    harness.Step();
    // Entry 0 is "Level.OnFrame" itself. The waiter is older than the scene, so its own OnFrame
    // has already been written and entry 1 can be the resumed routine.
    Journal after_frames = probe::JournalFrom(journal, "Level.OnFrame");
    ASSERT_GE(after_frames.size(), 2u);
    EXPECT_EQ(after_frames[1], "waiter.loaded") << "resumed in the frame the scene activated, after OnFrame";
}

TEST_F(ScenesTest, SceneThatCannotLoadReportsAnErrorAndLeavesTheLoadedScenes)
{
    ConsoleCapture console;
    scenes.Load("Menu");
    harness.Step();
    auto unknown = scenes.Load("Nowhere");
    // A name without a builder fails at once, before any Step.
    EXPECT_TRUE(unknown->IsDone());
    EXPECT_FALSE(unknown->Error().empty());

    // A loader reports failure by returning a text and success by returning an empty string. This
    // one creates an entity first, to show that a partly built scene is thrown away.
    scenes.SetFileLoader([](const std::string& path, Scene& scene) -> std::string {
        scene.CreateEntity("HalfBuilt");
        return "unreadable scene file " + path;
    });
    auto broken = scenes.Load("levels/Broken.json");
    harness.Step();
    EXPECT_TRUE(broken->IsDone());
    EXPECT_EQ(broken->Error(), "unreadable scene file levels/Broken.json");
    EXPECT_EQ(broken->GetScene(), nullptr);
    // The failed load was a single one, yet Menu stays active and its probe is not destroyed: the
    // old scenes go only once the new one has been built.
    EXPECT_EQ(scenes.ActiveScene().Name(), "Menu");
    EXPECT_EQ(scenes.FindEntity("HalfBuilt"), nullptr);
    EXPECT_FALSE(Wrote("Menu.OnDestroyed"));
    // Two failed loads, two console texts.
    EXPECT_EQ(console.Texts().size(), 2u);
}

TEST_F(ScenesTest, SceneFileIsNamedAfterItsFile)
{
    scenes.SetFileLoader([this](const std::string&, Scene& scene) -> std::string {
        scene.CreateEntity("FromFile").Add<Probe>(journal, "file");
        return {};
    });
    auto load = scenes.Load("levels/Khost2d.json");
    harness.Step();
    ASSERT_NE(load->GetScene(), nullptr);
    // Directory and extension are dropped for the name, while Path keeps the string as requested.
    EXPECT_EQ(load->GetScene()->Name(), "Khost2d");
    EXPECT_EQ(load->GetScene()->Path(), "levels/Khost2d.json");
    EXPECT_TRUE(Wrote("file.OnFirstFrame"));
}

TEST_F(ScenesTest, UnloadDestroysTheSceneAtTheEndOfTheFrame)
{
    // Additive, so the starting scene remains and Level is not the last one when it is unloaded.
    scenes.Load("Level", LoadMode::Additive);
    harness.Step();
    Scene* level = scenes.Find("Level");
    ASSERT_NE(level, nullptr);
    auto unload = scenes.Unload(*level);
    EXPECT_FALSE(unload->IsDone());
    journal.clear();
    harness.Step();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(scenes.Find("Level"), nullptr);
    // The scene still gets its full last frame; disabling and destruction follow its OnLateFrame.
    EXPECT_EQ(probe::JournalFrom(journal, "Level.OnLateFrame"),
        (Journal { "Level.OnLateFrame", "Level.OnDisabled", "Level.OnDestroyed" }));
    // With Level gone only the starting scene is left, and unloading that is refused with an
    // exception.
    EXPECT_THROW(scenes.Unload(scenes.ActiveScene()), std::logic_error) << "the last scene stays";
}

TEST_F(ScenesTest, FindPrefersActiveObjectsThenInactiveOnes)
{
    Entity& hidden = CreateEntity("WorldController");
    hidden.SetActive(false);
    // Added while its entity is inactive, so a search finds it only when there is no active match,
    // or when inactive objects are asked for.
    Probe& hidden_script = hidden.Add<Probe>(journal, "hidden");
    EXPECT_EQ(scenes.FindEntity("WorldController"), &hidden);
    EXPECT_EQ(scenes.FindOfType<Probe>(), &hidden_script);

    Entity& shown = CreateEntity("WorldController");
    Probe& shown_script = shown.Add<Probe>(journal, "shown");
    EXPECT_EQ(scenes.FindEntity("WorldController"), &shown);
    EXPECT_EQ(scenes.FindOfType<Probe>(), &shown_script);
    // The plain search returns active scripts only and does not fall back to inactive ones;
    // passing true counts both.
    EXPECT_EQ(scenes.FindAllOfType<Probe>().size(), 1u);
    EXPECT_EQ(scenes.FindAllOfType<Probe>(true).size(), 2u);
    EXPECT_EQ(scenes.FindOfType<probe::EarlyProbe>(), nullptr);
    EXPECT_EQ(scenes.FindEntity("Nobody"), nullptr);
}

TEST_F(ScenesTest, ComponentsAreFoundInChildrenAndParents)
{
    Entity& root = CreateEntity("Root");
    Entity& middle = CreateEntity("Middle", &root.GetTransform());
    Entity& leaf = CreateEntity("Leaf", &middle.GetTransform());
    Probe& on_leaf = leaf.Add<Probe>(journal, "leaf");
    Probe& on_root = root.Add<Probe>(journal, "root");
    // The search begins at the entity itself, so root finds its own probe before the one on the
    // leaf. GetInParents likewise begins at the entity.
    EXPECT_EQ(root.GetInChildren<Probe>(), &on_root);
    EXPECT_EQ(middle.GetInChildren<Probe>(), &on_leaf);
    EXPECT_EQ(leaf.GetInParents<Probe>(), &on_leaf);
    EXPECT_EQ(middle.GetInParents<Probe>(), &on_root);
    EXPECT_EQ(root.GetAllInChildren<Script>().size(), 2u);
    // Also makes the leaf inactive in the hierarchy. Its own probe is then skipped, and the upward
    // search goes on to the root, which is still active.
    middle.SetActive(false);
    EXPECT_EQ(middle.GetInChildren<Probe>(), nullptr);
    EXPECT_EQ(middle.GetInChildren<Probe>(true), &on_leaf);
    EXPECT_EQ(leaf.GetInParents<Probe>(), &on_root) << "inactive entities on the way are skipped";
    EXPECT_EQ(leaf.GetInParents<Probe>(true), &on_leaf);
    EXPECT_EQ(leaf.Get<Transform>(), &leaf.GetTransform());
}

TEST_F(ScenesTest, TimeSinceSceneLoadRestartsWithEachSingleLoad)
{
    harness.Step(4);
    EXPECT_EQ(Time::frameCount(), 4);
    // Taken once and reused as the unit, since the sums below are compared in whole frames.
    double per_frame = Time::deltaTime(); // the game-time sums are sums of these
    EXPECT_DOUBLE_EQ(Time::timeSinceSceneLoad(), 4 * per_frame);
    scenes.Load("Level");
    harness.Step();
    // Exactly zero: the frame in which the scene activates is where its count begins, not the
    // first frame counted.
    EXPECT_EQ(Time::timeSinceSceneLoad(), 0.0);
    harness.Step(2);
    EXPECT_DOUBLE_EQ(Time::timeSinceSceneLoad(), 2 * per_frame);
    // 4 frames before the load, 1 that activates it and 2 after make 7; a scene load does not
    // reset the time since start.
    EXPECT_DOUBLE_EQ(Time::timeSinceStart(), 7 * per_frame);
}

} // namespace
} // namespace eng
