/*
 * Loads real levels and checks which of them get a volcano, where it stands, and how its lava
 * fades in and out with the eruption. Open gives a level a fresh engine, starts its world and adds
 * the overlays, and returns null when the level or its world does not come up, so each test
 * asserts on the result first. The tests then push the world's overlay event and step the harness
 * until the fade has run its course. GlobalState is shared by the whole process, which is why it
 * is reset around every test and every Open.
 */
#include "game/map/overlays/VolcanoOverlays.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/map/overlays/EruptionOverlay.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/view/AnimatorHelper.h"

#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include "eng/anim/Animator.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game::test {
namespace {

class VolcanoOverlaysTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalState::Reset(); }
    void TearDown() override { GlobalState::Reset(); }

    /// The level in play with the game running, its volcano added as the game adds it.
    WorldController* Open(const std::string& level, const Launcher& map, bool desktop)
    {
        // Each level in an engine of its own, as the game loads one level at a time.
        harness_held.reset();
        // The old engine is gone by now, so nothing it does while closing can reach the state the
        // new level starts from.
        GlobalState::Reset();
        harness_held = std::make_unique<eng::test::Harness>();
        eng::test::Harness& harness = *harness_held;
        eng::UseSceneFiles(harness.GetScenes());
        std::shared_ptr<eng::SceneLoad> load = harness.GetScenes().Load(level);
        // Hooked up before the first step, because the load finishes during the steps below and
        // the launch has to be waiting for it.
        WorldController::LaunchWhenLoaded(*load, std::make_shared<LaunchData>(map), App::SharedPlayerSettings());
        // The wait is bounded, so a load that never finishes ends in a null result instead of
        // hanging the test.
        for (int i = 0; i < 6 && !load->IsDone(); ++i)
            harness.Step();
        if (!load->IsDone() || !load->Error().empty()) return nullptr;
        harness.Step();
        WorldController* world = harness.GetScenes().FindOfType<WorldController>();
        if (world == nullptr) return nullptr;
        world->desktopLayout = desktop;
        // Game time runs once the headquarters stands and the player has picked a speed.
        world->PlaceNexus(*world->zones[0]);
        world->simulator->SetSpeedInterval(Simulator::GameSpeed::Play);
        AddVolcanoOverlays(*world);
        return world;
    }

    // Declared before the harness and therefore destroyed after it: the engine closes while its
    // data is still in place.
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    std::unique_ptr<eng::test::Harness> harness_held;
};

TEST_F(VolcanoOverlaysTest, OnlyTheEruptionMapHasAVolcanoAndItStandsOverTheCraterOfDevilsCrater)
{
    struct Case {
        const char* level;
        const Launcher* map;
        bool desktop;
        bool volcano;
    };
    // Both layouts of the eruption map are tried, and one map without a volcano on each layout.
    for (const Case& c : { Case { "levels/Eruption2d", &Launcher::Eruption(), false, true },
             Case { "levels/Eruption3d", &Launcher::Eruption(), true, true },
             Case { "levels/FloodPlains2d", &Launcher::FloodPlains(), false, false },
             Case { "levels/AzureDam3d", &Launcher::AzureDam(), true, false } }) {
        SCOPED_TRACE(c.level);
        WorldController* world = Open(c.level, *c.map, c.desktop);
        ASSERT_NE(world, nullptr);
        const EruptionOverlay* volcano = world->GetEntity().Get<VolcanoOverlays>()->Volcano();
        // Compares presence with what the case expects. Maps without a volcano are done at this
        // point, since the checks below read its position.
        ASSERT_EQ(volcano != nullptr, c.volcano);
        if (volcano == nullptr) continue;
        const eng::Vector3 at = volcano->GetEntity().GetTransform().Position();
        const ZoneController* crater = nullptr;
        for (const ZoneController* zone : world->zones)
            if (zone->Contains(eng::Vector2 { at.x, at.y })) crater = zone;
        ASSERT_NE(crater, nullptr) << "the volcano stands on the map";
        EXPECT_EQ(crater->ident(), "Oscar") << "in Devil's Crater";
        EXPECT_FLOAT_EQ(volcano->LavaAlpha(), 0.0f) << "its lava is out until it erupts";
    }
}

TEST_F(VolcanoOverlaysTest, AnEruptionFadesTheLavaInAndItFadesOutWhenTheWorldsEruptionEnds)
{
    for (const bool desktop : { false, true }) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        WorldController* world
            = Open(desktop ? "levels/Eruption3d" : "levels/Eruption2d", Launcher::Eruption(), desktop);
        ASSERT_NE(world, nullptr);
        EruptionOverlay* volcano = world->GetEntity().Get<VolcanoOverlays>()->Volcano();
        ASSERT_NE(volcano, nullptr);
        // A zone erupts and asks the map for the main eruption, as the rules do.
        ZoneSimulate& zone = world->zones[0]->local();
        // The event alone is not enough to start the fade: the zone passed with it has to carry
        // this flag.
        zone.showMainEruptionAnimation = true;
        world->events.overlay.Invoke(zone, "Eruption");
        // Enough frames for the lava to be almost fully in. The 0.95 and the later 0.05 leave room
        // for the tail of the fade.
        harness_held->Step(180);
        EXPECT_GE(volcano->LavaAlpha(), 0.95f) << "the lava glows over the volcano";
        EXPECT_TRUE(volcano->animator.Get()->GetBool("Eruption"));
        // Ten turns on the world pushes the eruption again, with no zone asking: the lava fades away.
        world->events.overlay.Invoke(zone, "Eruption");
        harness_held->Step(300);
        EXPECT_LE(volcano->LavaAlpha(), 0.05f) << "the lava has faded out";
        EXPECT_FALSE(volcano->animator.Get()->GetBool("Eruption")) << "and the volcano rests";
        // The helper is checked before it is asked for the animation, so a missing one fails the
        // test instead of crashing it.
        ASSERT_NE(volcano->helper, nullptr);
        EXPECT_TRUE(volcano->helper->IsPlaying("LavaCrackOff")) << "its animation back at rest";
    }
}

} // namespace
} // namespace korvun::game::test
