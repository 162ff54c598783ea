// The clouds over the map as each layout shows them: the cover the region calls for, the phone's cloud
// pictures drifting over the map, and the desktop's cloud sheet whose softness follows the cover and the camera.

#include "game/map/Clouds.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/MapQualityTargets.h"
#include "game/app/shell/App.h"
#include "game/map/Clouds2d.h"
#include "game/map/Clouds3d.h"
#include "game/view/GameCamera2d.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvun::game::test {
namespace {

// From turn 21 the count is 25 less three separately rounded parts for soldiers, intelligence and
// insurgents, with 6 as its floor.
TEST(Clouds, TheCoverStaysFullForTwentyTurnsThenFallsWithSoldiersIntelligenceAndInsurgents)
{
    FixtureWorld fixture;
    WorldSimulation& region = *fixture.world->simulation;
    struct Case {
        int32_t turn;
        int32_t soldiers;
        float intel;
        int32_t insurgents;
        int32_t clouds;
        // The cover runs from 0 at 6 clouds to 1 at 25, so 21 clouds give (21 - 6) / 19 = 15 / 19.
        float density;
    };
    // In the third row 8 soldiers at 1.8 each make 14.4, which rounds to 14. In the last row five
    // insurgents take away 2 clouds, leaving 23.
    const Case cases[] = {
        { 20, 40, 1.0f, 0, 25, 1.0f }, // a full army before turn 21 still shows every cloud
        { 21, 0, 0.0f, 0, 25, 1.0f },
        { 21, 8, 0.5f, 5, 6, 0.0f }, // 25 - 14 - 4 (4.5 goes to the even 4) - 2 = 5: never fewer than 6
        { 30, 0, 0.5f, 0, 21, 15.0f / 19.0f }, { 30, 1, 0.0f, 0, 23, 17.0f / 19.0f }, // 1.8 is nearest 2
        { 30, 0, 0.0f, 5, 23, 17.0f / 19.0f }, // resident, travelling and hiding insurgents alike
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn * 1000 + c.soldiers);
        region.total_soldiers = c.soldiers;
        region.intel = c.intel;
        // Integer division splits 5 into 2 resident and 3 travelling, so the total stays that of
        // the row.
        region.rebel_rebel = c.insurgents / 2;
        region.rebel_rebel_traveling = c.insurgents - c.insurgents / 2;
        region.rebel_rebel_hiding = 0;
        const float density = Clouds::ComputeCloudDensity(region, c.turn);
        EXPECT_FLOAT_EQ(density, c.density);
        // CloudCount turns the cover back into a whole number of clouds, so both directions of the
        // conversion are checked.
        EXPECT_EQ(Clouds::CloudCount(density), c.clouds);
    }
    // A half goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(Clouds::Nearest(2.5f), 2);
    EXPECT_EQ(Clouds::Nearest(3.5f), 4);
    EXPECT_EQ(Clouds::Nearest(-0.5f), 0);
}

/// The phone's clouds over the fixture map, with the game's own cloud pictures; the sprites live under the
/// clouds' object.
struct PhoneClouds {
    // The settings are shared by the whole program, so they are set before the clouds are added
    // and do not depend on what an earlier test left. The cast gives null if the layout made
    // another kind of clouds.
    PhoneClouds()
    {
        App::sharedSettings().video.cloudsEnabled = true;
        App::sharedSettings().potato = false;
        clouds = dynamic_cast<Clouds2d*>(&AddClouds(*fixture.world));
    }
    // Switches the clouds back on for later tests, since a test may have turned them off in the
    // shared settings.
    ~PhoneClouds() { App::sharedSettings().video.cloudsEnabled = true; }
    size_t Shown() const
    {
        size_t shown = 0;
        for (const eng::SpriteRenderer* sprite : clouds->GetEntity().GetAllInChildren<eng::SpriteRenderer>(false))
            shown += sprite->sprite != nullptr && sprite->GetEntity().name == "cloud" ? 1 : 0;
        return shown;
    }
    FixtureWorld fixture;
    // As a member it is ready before the constructor's body runs, so the pictures can already be
    // found when AddClouds is called.
    test_support::ScopedPackagedData pictures { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    Clouds2d* clouds = nullptr;
};

TEST(Clouds2d, FifteenCloudsStartOverTheMapAndTheCoverKeepsUpTheWantedNumberUntilSwitchedOff)
{
    PhoneClouds phone;
    ASSERT_NE(phone.clouds, nullptr);
    EXPECT_EQ(&AddClouds(*phone.fixture.world), phone.clouds) << "added once";
    EXPECT_EQ(phone.fixture.world->TakenOver("Clouds"), phone.clouds);
    EXPECT_EQ(phone.Shown(), 15u);
    for (const Clouds2d::Cloud& cloud : phone.clouds->clouds) {
        const eng::Vector3 at = cloud.sprite.Get()->GetTransform().LocalPosition();
        // Positions are measured from the middle of the map, so hws bounds them on both sides.
        EXPECT_LE(std::abs(at.x), phone.clouds->hws.x);
        EXPECT_LE(std::abs(at.y), phone.clouds->hws.y);
    }
    // The turn's tick only sets the wanted number. The ten clouds missing from the first fifteen
    // come in with the Step that follows.
    phone.clouds->SimulateQ0(*phone.fixture.world->simulation, *phone.fixture.world);
    EXPECT_EQ(phone.clouds->numClouds, 25) << "an early game is fully clouded";
    phone.clouds->Step(0.1f);
    phone.fixture.harness.Step(1);
    EXPECT_EQ(phone.Shown(), 25u) << "the missing clouds come in upwind";

    // The wind (-1, 1) blows them up and to the left; switched off, none replaces those that leave.
    App::sharedSettings().video.cloudsEnabled = false;
    // The limit of 400 seconds keeps the test from running forever if a cloud never leaves.
    for (int k = 0; k < 400 && !phone.clouds->clouds.empty(); ++k)
        phone.clouds->Step(1.0f);
    phone.fixture.harness.Step(1);
    EXPECT_EQ(phone.Shown(), 0u) << "every cloud has drifted off the map";
    // No turn was simulated after switching off, so it is Step that has brought the wanted number
    // down to 0.
    EXPECT_EQ(phone.clouds->numClouds, 0);
}

TEST(Clouds2d, ADataFolderWithoutTheCloudPicturesShowsNoClouds)
{
    FixtureWorld fixture;
    auto* clouds = dynamic_cast<Clouds2d*>(&AddClouds(*fixture.world));
    ASSERT_NE(clouds, nullptr);
    // Clouds come in during Step, so an empty list before it would prove little.
    clouds->Step(0.1f);
    EXPECT_TRUE(clouds->clouds.empty()) << "no placeholder pictures over the map";
}

TEST(Clouds2d, ACloudHasLeftOnlyOnceItsWholePictureIsPastTheDownwindEdge)
{
    PhoneClouds phone;
    const eng::Vector2 half = phone.clouds->hws;
    const eng::Vector2 size { 10.0f, 10.0f };
    EXPECT_FALSE(phone.clouds->HasLeft({ 0.0f, half.y + 5.0f }, size)) << "still touching the top edge";
    // 11 units past the edge is more than the picture's whole size of 10, while the 5 above is
    // not.
    EXPECT_TRUE(phone.clouds->HasLeft({ 0.0f, half.y + 11.0f }, size));
    EXPECT_TRUE(phone.clouds->HasLeft({ -half.x - 11.0f, 0.0f }, size));
    // However far below the map, a cloud on the upwind side does not count as gone; otherwise new
    // ones would be removed as they arrive.
    EXPECT_FALSE(phone.clouds->HasLeft({ 0.0f, -half.y - 50.0f }, size)) << "upwind, where clouds come in";
}

TEST(Clouds3d, TheSheetsSoftnessFollowsTheCameraZoomAndTheCover)
{
    FixtureWorld fixture;
    // Has to be set before AddClouds, which chooses the kind of clouds by the layout.
    fixture.world->desktopLayout = true;
    eng::Entity& rig = eng::CreateEntity("Map Camera");
    rig.GetTransform().SetLocalPosition({ 0, 0, -10 });
    rig.Add<eng::Camera>().orthographic = true;
    GameCamera2d& camera = rig.Add<GameCamera2d>();
    camera.SetWorldSize({ 1000.0f, 1000.0f });
    fixture.harness.Step(1);
    auto* sheet = dynamic_cast<Clouds3d*>(&AddClouds(*fixture.world));
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->GetEntity().Get<CloudLayer>(), nullptr) << "the video setting reaches the sheet";
    camera.SetZoom(1.0f);
    // The sheet follows the camera through its change listeners, so they are called by hand after
    // each new zoom.
    camera.InvokeChangeListeners();
    EXPECT_NEAR(sheet->CurrentSoftness(), 1.63f, 1e-4f) << "a dense overview";
    camera.SetZoom(0.0f);
    camera.InvokeChangeListeners();
    // Going from zoom 1 to zoom 0 under full cover adds 2 to the softness, from 1.63 to 3.63.
    EXPECT_NEAR(sheet->CurrentSoftness(), 3.63f, 1e-4f) << "zooming in thins the sheet, the turn standing still";
    WorldSimulation& region = *fixture.world->simulation;
    region.total_soldiers = 20;
    // The cover is set directly, without a turn being simulated, and UpdateSoftness then applies
    // it. A clear sky adds another 0.5 to the 3.63 of full cover.
    sheet->density = 0.0f;
    sheet->UpdateSoftness();
    EXPECT_NEAR(sheet->CurrentSoftness(), 4.13f, 1e-4f) << "close in under a clear sky";
    // -1 is taken as zoom 0 and 2 as cover 1, which gives the same value as the close view under
    // full cover.
    EXPECT_FLOAT_EQ(Clouds3d::Softness(-1.0f, 2.0f), 3.63f) << "zoom and cover are clamped";
}

} // namespace
} // namespace korvun::game::test
