/*
 * Renders an official level's zones in a mix of standings, on the phone's flat map and on the
 * desktop's terrain, and compares the window's pixels. OpenLevelInStates prepares the world for
 * every test, and the phone tests then add a camera of their own while the desktop ones use the
 * scene's. Two tests compare with stored reference pictures; the other two compare pictures taken
 * within the same run, before and after a change, to show that the change appears and that nothing
 * else moves.
 */
#include "tests/game/view/window/GameWindowFixture.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/map/ZoneLooks.h"
#include "game/map/ZoneRenderer.h"
#include "game/map/ZoneRenderer3d.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/io/Png.h"
#include "eng/render/Camera.h"
#include "eng/res/SceneFile.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game::test {
namespace {

const std::filesystem::path kSource(VESKO_SOURCE_DIR);

/// Loads an official level in the window and puts its zones in several states: two held by the government, two by
/// the insurgents, a few known and neutral, the rest unknown and grey; one selected (with a reason against it, so
/// that it shows its band without pulsing) and three outlined as a drag would outline them.
WorldController* OpenLevelInStates(eng::Engine& engine, const char* level, bool desktop)
{
    eng::UseSceneFiles(engine.GetScenes());
    std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load(level);
    WorldController::LaunchWhenLoaded(
        *load, std::make_shared<LaunchData>(Launcher::FloodPlains()), App::SharedPlayerSettings());
    // The load gets at most six frames. A timeout, a load error, a level without a world or a
    // missing zone all give null, which the callers assert against.
    for (int i = 0; i < 6 && !load->IsDone(); ++i)
        engine.Tick();
    if (!load->IsDone() || !load->Error().empty()) return nullptr;
    engine.Tick();
    WorldController* world = engine.GetScenes().FindOfType<WorldController>();
    if (world == nullptr) return nullptr;
    // No row sets both flags, and a row with neither is a known zone that nobody holds. Zones that
    // are not listed are left as the level made them.
    const struct {
        const char* zone;
        bool government;
        bool insurgents;
    } known[]
        = { { "Alpha", true, false }, { "Beta", true, false }, { "Golf", false, false }, { "Hotel", false, false },
              { "Kilo", false, true }, { "Lima", false, true }, { "Mike", false, false }, { "Quebec", false, false } };
    for (const auto& k : known) {
        ZoneController* zone = world->FindZone(k.zone);
        if (zone == nullptr) return nullptr;
        zone->SetGrayScale(false);
        zone->local().zone_gov_control = k.government;
        zone->local().zone_rebel_control = k.insurgents;
    }
    // Set before the looks are added, as are the standings above. The desktop test counts on this
    // order giving it looks of the type ZoneRenderer3d.
    world->desktopLayout = desktop;
    AddZoneLooks(*world);
    // Selecting and outlining come after AddZoneLooks, since LookOf needs a look to return. The
    // four zones named here are all in the table above, so they are known to exist.
    world->SetZoneSelected(world->FindZone("Hotel"), FailReason::UI, false);
    for (const char* outlined : { "Golf", "Mike", "Quebec" })
        LookOf(*world->FindZone(outlined))->ShowOutline(true);
    return world;
}

void ExpectShotMatches(eng::Engine& engine, eng::SdlGlBackend& backend, const std::string& name)
{
    // Four frames let the looks settle before the picture is taken.
    for (int frame = 0; frame < 4; ++frame)
        engine.Tick();
    ExpectScreenshotMatchesReference(engine, backend, "zone-looks", name);
}

class PhoneZoneLooksWindowTest : public GameWindowFixture<540, 960> {
protected:
    test_support::ScopedPackagedData data { kSource / "data" };
};

TEST_F(PhoneZoneLooksWindowTest, FloodPlainsShowsItsZonesByStandingWithBordersNamesAndRiver)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenLevelInStates(engine, "levels/FloodPlains2d", false);
    ASSERT_NE(world, nullptr);
    // The box starts inside out, so the first zone sets all four sides and the later ones can only
    // widen it.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const ZoneController* zone : world->zones) {
        const eng::Rect box = zone->polygon.absBounds();
        left = std::min(left, box.x);
        right = std::max(right, box.x + box.width);
        bottom = std::min(bottom, box.y);
        top = std::max(top, box.y + box.height);
    }
    eng::Entity& camera_entity = eng::CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    camera_entity.GetTransform().SetLocalPosition({ (left + right) / 2, (bottom + top) / 2, -100 });
    auto& camera = camera_entity.Add<eng::Camera>();
    camera.orthographic = true;
    // The orthographic size is half the visible height, so half the map's width is first turned
    // into height by the window's 960 to 540. A map 300 wide and 400 high gives 200 against 266.7;
    // the larger, with 2 percent to spare, is 272, which shows about 306 across.
    camera.orthographicSize = std::max((top - bottom) / 2, (right - left) / 2 * 960.0f / 540.0f) * 1.02f;
    camera.backgroundColor = { 0.16f, 0.2f, 0.18f, 1.0f };
    ExpectShotMatches(engine, *backend, "zone_looks_floodplains2d_540x960.png");
}

TEST_F(PhoneZoneLooksWindowTest, AZoneChangingHandsShowsAtOnceAndStaysShownWhileTheMapStandsStill)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenLevelInStates(engine, "levels/FloodPlains2d", false);
    ASSERT_NE(world, nullptr);
    ZoneController* alpha = world->FindZone("Alpha");
    ASSERT_NE(alpha, nullptr);
    const eng::Rect box = alpha->polygon.absBounds();
    eng::Entity& camera_entity = eng::CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    camera_entity.GetTransform().SetLocalPosition({ box.x + box.width / 2, box.y + box.height / 2, -100 });
    auto& camera = camera_entity.Add<eng::Camera>();
    camera.orthographic = true;
    // Uses the box's full height where half would just fit, so the zone takes up no more than half
    // the picture in either direction. A box 30 wide and 40 high gives 53.3, a view of 60 by
    // 106.7.
    camera.orthographicSize = std::max(box.height, box.width * 960.0f / 540.0f);
    const std::filesystem::path folder = std::filesystem::current_path() / "zone-looks";
    std::filesystem::create_directories(folder);
    // Each shot runs exactly one frame, which the checks on timing below depend on. If the picture
    // cannot be read back, an empty image is returned, and the width assertions stop the test
    // before its pixels are indexed.
    const auto shot = [&](const std::string& name) {
        backend->RequestScreenshot(folder / name);
        engine.Tick();
        EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        eng::IoValue<eng::PngImage> read = eng::ReadPng(folder / name);
        EXPECT_FALSE(read.HasError());
        return read.HasError() ? eng::PngImage {} : read.Value();
    };
    // Pixels of the zone's middle third that differ by more than the comparison's tolerance.
    const auto changed = [&](const eng::PngImage& a, const eng::PngImage& b) {
        int count = 0;
        // Covers rows 320 to 639 and columns 180 to 359.
        for (int y = 960 / 3; y < 2 * 960 / 3; ++y)
            for (int x = 540 / 3; x < 2 * 540 / 3; ++x) {
                // Four bytes to a pixel, row by row: x 180 on row 320 starts at byte 691920. Only
                // the first three are compared, leaving alpha out, and the break counts a pixel
                // once however many of its channels differ. A difference of 40 still passes; 41
                // counts.
                const size_t at = (static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4;
                for (size_t c = 0; c < 3; ++c)
                    if (std::abs(int(a.rgba[at + c]) - int(b.rgba[at + c])) > 40) {
                        ++count;
                        break;
                    }
            }
        return count;
    };
    for (int frame = 0; frame < 4; ++frame)
        engine.Tick();
    const eng::PngImage held = shot("alpha_held.png");
    const eng::PngImage held_later = shot("alpha_held_later.png");
    ASSERT_EQ(held.width, 540);
    ASSERT_EQ(held_later.width, 540);
    // With nothing changed, two pictures in a row must agree, so that a later difference can be
    // put down to the change of hands.
    EXPECT_EQ(changed(held, held_later), 0);

    // Only the zone's data is changed and no look is told of it; the one frame run by the next
    // shot has to pick it up.
    alpha->local().zone_gov_control = false;
    alpha->local().zone_rebel_control = true;
    const eng::PngImage lost = shot("alpha_lost.png");
    ASSERT_EQ(lost.width, 540);
    // The number of pixels that the comparison visits, 57600, so more than 14400 of them must
    // differ.
    constexpr int kMiddleThird = 180 * 320;
    EXPECT_GT(changed(held, lost), kMiddleThird / 4) << "the zone's fill did not change in the first frame";
    // More frames pass without a change, which would reveal a map that falls back to an older
    // picture of the zone.
    for (int frame = 0; frame < 3; ++frame)
        engine.Tick();
    const eng::PngImage lost_later = shot("alpha_lost_later.png");
    ASSERT_EQ(lost_later.width, 540);
    EXPECT_EQ(changed(lost, lost_later), 0) << "the change was lost once the map stood still again";
}

class DesktopZoneLooksWindowTest : public GameWindowFixture<1280, 720> {
protected:
    test_support::ScopedPackagedData data { kSource / "data" };
};

TEST_F(DesktopZoneLooksWindowTest, FloodPlainsShowsItsLooksOnTheTerrainThroughTheScenesCamera)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenLevelInStates(engine, "levels/FloodPlains3d", true);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(eng::Camera::Main(), nullptr) << "the desktop scene brings its camera";
    ExpectShotMatches(engine, *backend, "zone_looks_floodplains3d_1280x720.png");
}

/// The window's picture as it is now, written under the working folder's "zone-looks".
eng::PngImage ShotNow(eng::Engine& engine, eng::SdlGlBackend& backend, const std::string& name)
{
    const std::filesystem::path path = std::filesystem::current_path() / "zone-looks" / name;
    std::filesystem::create_directories(path.parent_path());
    backend.RequestScreenshot(path);
    // The screenshot is requested first and written by the frame that this tick draws, so the
    // status and the file are read only afterwards.
    engine.Tick();
    EXPECT_EQ(backend.GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    eng::IoValue<eng::PngImage> read = eng::ReadPng(path);
    EXPECT_FALSE(read.HasError()) << read.ErrorText();
    return read.HasError() ? eng::PngImage {} : read.Value();
}

// The lattice's faint white shows over the desktop zones at rest: the ground's program that draws it is chosen
// with it, not left out with the programs of the looks that show none.
TEST_F(DesktopZoneLooksWindowTest, TheGroundShowsTheHexLatticeAtRestAndNotOnceItFadesOut)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenLevelInStates(engine, "levels/FloodPlains3d", true);
    ASSERT_NE(world, nullptr);
    for (int frame = 0; frame < 4; ++frame)
        engine.Tick();
    const eng::PngImage with_lattice = ShotNow(engine, *backend, "zone_looks_lattice_at_rest.png");
    // The zones share one ground material: one look's fade takes the lattice off them all.
    auto* look = dynamic_cast<ZoneRenderer3d*>(LookOf(*world->zones.front()));
    ASSERT_NE(look, nullptr);
    look->SetHexBlend(0.0f);
    const eng::PngImage without = ShotNow(engine, *backend, "zone_looks_lattice_faded.png");
    // The tolerance is only 6 because the lattice is faint; a coarse one would miss its lines.
    const eng::test::ScreenshotDifference lattice = eng::test::CompareScreenshots(with_lattice, without, 6);
    ASSERT_TRUE(lattice.same_size);
    // The lattice's lines cross every zone: a good share of the map's pixels, spread across the map.
    EXPECT_GT(lattice.differing_pixels, lattice.total_pixels / 50) << lattice.Describe();
    // At 1280 by 720 the check above asks for more than 18432 differing pixels, and this one for a
    // spread of more than 426 columns. Together they rule out a small dense patch that passes on
    // its count alone.
    EXPECT_GT(lattice.max_x - lattice.min_x, with_lattice.width / 3) << lattice.Describe();
    // Restored from the renderer's own constant, so the last picture is taken with the same blend
    // as at rest.
    look->SetHexBlend(ZoneRenderer3d::kRestingHexBlend);
    // A ground whose values changed is drawn on its own until it has rested, then from the map's picture again.
    for (int frame = 0; frame < 12; ++frame)
        engine.Tick();
    const eng::PngImage back = ShotNow(engine, *backend, "zone_looks_lattice_back.png");
    // The tolerance here is 0: every pixel has to return exactly to its value in the first
    // picture.
    EXPECT_EQ(eng::test::CompareScreenshots(with_lattice, back, 0).differing_pixels, 0)
        << "the lattice comes back as it was";
}

} // namespace
} // namespace korvun::game::test
