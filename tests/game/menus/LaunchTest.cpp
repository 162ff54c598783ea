/*
 * Follows a launch record from the menus to a running game. The plain tests pass a LaunchData to
 * static functions and compare what comes back: crash report keys, the loading caption and the
 * level scene's name. The LoaderTest cases hand a shared launch to DoRUV::StartGameWithLauncher,
 * step the headless harness and find out what stands by looking up types in its scenes. Loading
 * advances only with stepped frames, so those tests poll up to a limit or step a set number before
 * they look. Log captures are opened before the start, as several checks rest on what loading
 * writes.
 */
#include "game/hud/CommandWindow.h"
#include "game/menus/DoRUV.h"
#include "game/menus/InGameInterface.h"
#include "game/menus/LevelLoader.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/view/GameView.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"

#include "eng/core/Entity.h"
#include "eng/core/Layers.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/RenderState.h"
#include "eng/test/Harness.h"
#include "tests/game/menus/MenuStartedGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {
namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// Keeps order and duplicates, so comparing the result with a list also catches a key that moved or
// was recorded twice.
std::vector<std::string> KeyNames(const Keys& keys)
{
    std::vector<std::string> names;
    for (const auto& [name, value] : keys)
        names.push_back(name);
    return names;
}

std::string Value(const Keys& keys, const std::string& name)
{
    for (const auto& [key, value] : keys)
        if (key == name) return value;
    return "(absent)";
}

TEST(LaunchTest, ANewGameRecordsTheCrashReportKeysOfItsLaunch)
{
    LaunchData launch(Launcher::Khost());
    launch.partner = &Partner::Economist();
    launch.difficulty = 2;
    const Keys keys = DoRUV::CrashReportMetadata(launch);
    // Compared as a whole, so an extra, missing or moved key fails. The has_load_context key stays
    // even without a saved game and then reads "False".
    EXPECT_EQ(KeyNames(keys),
        (std::vector<std::string> { "app_version", "game_mode", "difficulty", "level_ident", "governor_ident",
            "has_load_context", "game_context_version" }))
        << "no scenario and no saved game: their keys are left out";
    EXPECT_EQ(Value(keys, "game_mode"), "STANDARD_REALISTIC");
    EXPECT_EQ(Value(keys, "difficulty"), "2");
    EXPECT_EQ(Value(keys, "level_ident"), "KHOST");
    EXPECT_EQ(Value(keys, "governor_ident"), Partner::Economist().ident);
    EXPECT_EQ(Value(keys, "has_load_context"), "False");
    EXPECT_EQ(Value(keys, "game_context_version"), "V47_SIMPLIFICATION");

    // Without a partner the fifth key, governor_ident, cannot be computed. The four before it
    // (app_version, game_mode, difficulty, level_ident) are still returned, and the failure is
    // logged once instead of reaching the caller.
    launch.partner = nullptr;
    test_support::LogCapture logs;
    EXPECT_EQ(KeyNames(DoRUV::CrashReportMetadata(launch)).size(), 4u) << "the keys up to the one that failed";
    EXPECT_EQ(logs.CountContaining("Exception", "could not all be computed"), 1);
}

TEST(LaunchTest, TheLoadingCaptionNamesTheOperationAndItsRegion)
{
    LaunchData launch(Launcher::FloodPlains());
    launch.operationName = "Quiet Harvest";
    // The operation's name comes from the launch, the region from the map it was built with.
    EXPECT_EQ(LevelLoader::TitleOf(launch), "Launching Operation 'Quiet Harvest' in Saffron Fields");
}

TEST(LaunchTest, EachLayoutPlaysTheMapsOwnLevelScene)
{
    struct Case {
        const Launcher* map;
        bool desktop;
        const char* scene;
    };
    // Two maps in both layouts: the phone's scene name ends in 2d, the desktop's in 3d.
    for (const Case& c : { Case { &Launcher::FloodPlains(), false, "levels/FloodPlains2d" },
             Case { &Launcher::FloodPlains(), true, "levels/FloodPlains3d" },
             Case { &Launcher::Khost(), false, "levels/Khost2d" },
             Case { &Launcher::Khost(), true, "levels/Khost3d" } }) {
        const LaunchData launch(*c.map);
        EXPECT_EQ(LevelLoader::LevelSceneOf(launch, c.desktop), c.scene) << c.map->ident;
    }
}

/// A phone game started from the menus, and what of it stands.
class LoaderTest : public MenuStartedGame<false> {
protected:
    // Looks the object up by type in the loaded scenes at the moment of the call. Whatever is
    // neither "world" nor "interface" asks for the loader.
    bool Has(const char* what)
    {
        const eng::Scenes& scenes = harness.GetScenes();
        if (std::string(what) == "world") return scenes.FindOfType<WorldController>() != nullptr;
        if (std::string(what) == "interface") return scenes.FindOfType<GameInterface>() != nullptr;
        return scenes.FindOfType<LevelLoader>() != nullptr;
    }
};

TEST_F(LoaderTest, TheLevelAndTheInterfaceAppearInTheSameFrameAndTheLoaderThenGoes)
{
    auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains());
    test_support::LogCapture logs;
    DoRUV::StartGameWithLauncher(harness.GetScenes(), launch);
    // Already true when the start call returns, before a single frame has run.
    EXPECT_TRUE(launch->isConfigured);
    // -1 stands for "not seen yet"; each variable keeps the first frame in which its event was
    // observed.
    int levelFrame = -1;
    int interfaceFrame = -1;
    int loaderGone = -1;
    for (int frame = 0; frame < 40 && loaderGone < 0; ++frame) {
        harness.Step();
        if (levelFrame < 0 && Has("world")) levelFrame = frame;
        if (interfaceFrame < 0 && Has("interface")) interfaceFrame = frame;
        // The loader's absence counts only once the level stands, so a frame in which neither is
        // there cannot pass for its departure. With the level up in frame 3 and the loader last
        // seen then, this records 4.
        if (levelFrame >= 0 && !Has("loader")) loaderGone = frame;
    }
    ASSERT_GE(levelFrame, 0) << "the level never came up";
    EXPECT_EQ(levelFrame, interfaceFrame) << "the map and its interface come up together";
    EXPECT_GE(loaderGone, levelFrame) << "the loader leaves once both stand";
    EXPECT_TRUE(logs.Contains("Info", "Loading scene: levels/FloodPlains2d"));
    EXPECT_EQ(logs.CountContaining("Info", "Enabling activation now."), 1);
    EXPECT_TRUE(logs.Contains("Info", "Loading completed. Removing LevelLoader scene."));

    harness.Step(4);
    WorldController* world = harness.GetScenes().FindOfType<WorldController>();
    ASSERT_NE(world, nullptr);
    // Compares shared pointers: the world must hold the very launch object handed in, not an equal
    // copy.
    EXPECT_EQ(world->launchdata, launch) << "the world plays the launch the menus started";
    EXPECT_NE(world->tokens, nullptr) << "the game's systems are added";
    const GameInterface* interface = harness.GetScenes().FindOfType<GameInterface>();
    ASSERT_NE(interface, nullptr);
    EXPECT_TRUE(interface->done);
    // The reason is dereferenced only when the check fails, and then it holds a value.
    EXPECT_FALSE(interface->refused) << *interface->refused;
    EXPECT_NE(harness.GetScenes().FindOfType<GameView>(), nullptr) << "the game screen stands over the map";
}

TEST_F(LoaderTest, ACameraMadeAfterTheWindowsScenesAreSetAsideDrawsTheMapWithoutThem)
{
    // Switched on before the frames run, because LastDrawList is read further down to see what
    // each camera drew.
    harness.GetBackend().KeepDrawList(true);
    DoRUV::StartGameWithLauncher(harness.GetScenes(), std::make_shared<LaunchData>(Launcher::FloodPlains()));
    // Stops as soon as the interface is done; the limit keeps a failed load from looping, and the
    // ASSERT on the world then reports it.
    for (int frame = 0; frame < 40; ++frame) {
        harness.Step();
        const GameInterface* interface = harness.GetScenes().FindOfType<GameInterface>();
        if (interface != nullptr && interface->done) break;
    }
    WorldController* world = harness.GetScenes().FindOfType<WorldController>();
    ASSERT_NE(world, nullptr) << "the level never came up";
    const int centre = eng::Layers::NameToLayer("CommandCentre");
    ASSERT_GT(centre, eng::Layers::kTokens) << "the command window's scene is copied aside";
    // The window films the centre only while it shows.
    auto* window = harness.GetScenes().FindOfType<CommandWindow>();
    ASSERT_NE(window, nullptr);
    window->Open();
    for (int frame = 0; frame < 60 && !window->IsOpen(); ++frame)
        harness.Step();
    ASSERT_TRUE(window->IsOpen());

    // As a camera a later tool or window adds to the map's scene, with the default culling, looking where the
    // map's camera looks (a camera leaves out what lies wholly beside its view).
    const eng::Camera* map = eng::Camera::Main();
    ASSERT_NE(map, nullptr);
    // Created in the world's own scene, after the interface is done and so after the windows'
    // layers were set aside.
    eng::Entity& laterEntity = world->GetEntity().GetScene().CreateEntity("Camera made later");
    laterEntity.GetTransform().SetPosition(map->GetTransform().Position());
    laterEntity.GetTransform().SetRotation(map->GetTransform().Rotation());
    eng::Camera& later = laterEntity.Add<eng::Camera>();
    // Only the lens and the position are copied from the map's camera. The culling stays at its
    // default, since the test is about what a camera leaves out when nobody configures it.
    later.orthographic = map->orthographic;
    later.orthographicSize = map->orthographicSize;
    later.fieldOfView = map->fieldOfView;
    later.nearClipPlane = map->nearClipPlane;
    later.farClipPlane = map->farClipPlane;
    later.depth = 50.0f;
    // The new camera needs a frame to get its pass; no further frame is stepped until that pass
    // has been read.
    harness.Step();
    const eng::CameraPass* pass = nullptr;
    int centreDrawn = 0;
    // One walk does two things: it finds the later camera's pass by object id, and counts the
    // items on the centre's layer over all passes.
    for (const eng::CameraPass& each : harness.GetBackend().GetRender().LastDrawList().passes) {
        if (each.camera == later.GetObjectId()) pass = &each;
        for (const eng::DrawItem& item : each.items)
            if (const auto* entity = dynamic_cast<const eng::Entity*>(eng::FindObject(item.entity)))
                centreDrawn += entity->layer == centre ? 1 : 0;
    }
    // Guards the absence check below: had no camera drawn the centre, its absence from the later
    // pass would prove nothing.
    EXPECT_GT(centreDrawn, 0) << "the command window's own camera films the centre";
    ASSERT_NE(pass, nullptr) << "the camera made later draws";
    std::map<std::string, int> drawnByLayer;
    for (const eng::DrawItem& item : pass->items)
        if (const auto* entity = dynamic_cast<const eng::Entity*>(eng::FindObject(item.entity)))
            ++drawnByLayer[eng::Layers::LayerToName(entity->layer)];
    // Seeing tokens shows that the later camera really looks at the map, so the missing layers are
    // not just the result of an empty view.
    EXPECT_GT(drawnByLayer["Tokens"], 0) << "the map's tokens";
    EXPECT_EQ(drawnByLayer.count("CommandCentre"), 0u) << "the command window's scene is for its own camera";
    EXPECT_EQ(drawnByLayer.count("NewsPicture"), 0u) << "the news window's picture is for its own camera";
}

TEST_F(LoaderTest, ANewGameReadsEverySheetItNamesAndWarnsOfNoEmptyOne)
{
    auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains());
    test_support::LogCapture logs;
    DoRUV::StartGameWithLauncher(harness.GetScenes(), launch);
    for (int frame = 0; frame < 40; ++frame) {
        harness.Step();
        const GameInterface* interface = harness.GetScenes().FindOfType<GameInterface>();
        if (interface != nullptr && interface->done) break;
    }
    // Needed before the counts: a level that never loaded could also leave the log without these
    // warnings.
    ASSERT_NE(harness.GetScenes().FindOfType<WorldController>(), nullptr) << "the level never came up";
    // Four phrases at two log levels, each of which must be absent.
    for (const char* level : { "Warning", "Error" })
        for (const char* empty : { "CSV string is empty", "CSV is empty", "is empty!", "Could not open Excel Asset" })
            EXPECT_EQ(logs.CountContaining(level, empty), 0) << level << ": " << empty;
}

TEST_F(LoaderTest, ALevelThatCannotBeLoadedLeavesTheLoadScreenWithTheReason)
{
    auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains());
    // From here to the end of the test, packaged data is looked up in the test's own folder, where
    // the level scene cannot be found.
    test_support::ScopedPackagedData empty { folder.Path() };
    test_support::LogCapture logs;
    DoRUV::StartGameWithLauncher(harness.GetScenes(), launch);
    // A fixed number of frames without an early exit, so the load screen has to stay after the
    // failure and not merely appear.
    harness.Step(10);
    const LevelLoader* loader = harness.GetScenes().FindOfType<LevelLoader>();
    ASSERT_NE(loader, nullptr) << "the load screen stays";
    EXPECT_TRUE(loader->failure.has_value());
    // Exactly one line: the failure is not logged again in each of the frames that follow.
    EXPECT_EQ(logs.CountContaining("Error", "Couldn't load level scene with ident 'levels/FloodPlains2d'"), 1);
    EXPECT_EQ(harness.GetScenes().FindOfType<WorldController>(), nullptr);
}

} // namespace
} // namespace korvun::game::test
