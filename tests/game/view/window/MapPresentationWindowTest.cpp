/*
 * Plays packaged levels in a real window and compares what is drawn with reference pictures, the
 * 2d scenes in a phone-shaped window and the 3d scenes in a desktop one. A test builds an engine
 * on the fixture's window, opens a level with its overlays and uneven zone values, points a camera
 * and runs a set number of frames before the picture. The shot helpers look up the world and
 * camera in the engine's scenes again, so they need a level that has opened. Since a frame is a
 * fixed sixtieth of a second, the frame counts are game time, and changing one changes the
 * picture.
 */
#include "tests/game/view/window/GameWindowFixture.h"

#include "game/app/shell/App.h"
#include "game/map/DumbDot.h"
#include "game/map/FieldOverlays.h"
#include "game/map/MapGround.h"
#include "game/map/cameras/LerpCamera3d.h"
#include "game/map/overlays/BridgeOverlays.h"
#include "game/map/overlays/EruptionOverlay.h"
#include "game/map/overlays/MapOverlays.h"
#include "game/map/overlays/ProjectOverlays.h"
#include "game/map/overlays/TownOverlays.h"
#include "game/map/overlays/VolcanoOverlays.h"
#include "game/map/zones/Notifications.h"
#include "game/map/zones/SupportArrows.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/CustomColors.h"
#include "game/view/GameCamera.h"
#include "game/world/Hex.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "eng/io/Png.h"
#include "eng/render/Camera.h"
#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

namespace korvun::game::test {
namespace {

const std::filesystem::path kSource(VESKO_SOURCE_DIR);

/// A map in play with its presentation: towns at every size and damage, fields, roads with and without traffic,
/// a notice rising over one zone, a floating value over another and a support arrow between two neighbours.
WorldController* OpenMapInPlay(eng::Engine& engine, const std::string& level, const Launcher& map, bool desktop)
{
    eng::UseSceneFiles(engine.GetScenes());
    std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load(level);
    // Tied to the load before the first tick, so the launch data and settings are in place by the
    // time the load is done.
    WorldController::LaunchWhenLoaded(*load, std::make_shared<LaunchData>(map), App::SharedPlayerSettings());
    for (int i = 0; i < 6 && !load->IsDone(); ++i)
        engine.Tick();
    // The loop above ends either on a finished load or after six ticks, and a finished load may
    // still carry an error, so both are checked. Nothing is reported here: the tests assert on the
    // null.
    if (!load->IsDone() || !load->Error().empty()) return nullptr;
    engine.Tick();
    WorldController* world = engine.GetScenes().FindOfType<WorldController>();
    // Zones 0, 2 and 3 are indexed below and zone 4 in the soldier picture, none of them with a
    // check of its own. Six is also the smallest count that shows every pairing of security and
    // support set below.
    if (world == nullptr || world->zones.size() < 6) return nullptr;
    world->desktopLayout = desktop;
    // Zones at different levels: security and support from high to low, so towns show all their looks.
    for (size_t i = 0; i < world->zones.size(); ++i) {
        ZoneSimulate& zone = world->zones[i]->local();
        // The cycles of three and two give six different pairs before they repeat: zone 0 has 0.95
        // and 0.9, zone 1 has 0.6 and 0.5, zone 2 has 0.2 and 0.9, zone 3 has 0.95 and 0.5, and so
        // on.
        zone.security_level_perc = i % 3 == 0 ? 0.95f : i % 3 == 1 ? 0.6f : 0.2f;
        zone.population_support_percentage = i % 2 == 0 ? 0.9f : 0.5f;
        zone.road_assessment = i % 4 == 0 ? 1.0f : 0.3f;
        zone.rebel_rebel = i % 5 == 0 ? 3 : 0;
        // Zones 6, 13, 20 and so on turn grey, so a map needs a seventh zone to have one.
        world->zones[i]->SetGrayScale(i % 7 == 6);
    }
    AddZoneLooks(*world);
    eng::Camera* view = eng::Camera::Main();
    GameCamera* camera = nullptr;
    // Stays null on the phone, whose camera is made only later by LookOverThePhoneMap, and on a
    // desktop scene without a main camera.
    if (desktop && view != nullptr) camera = &AddDesktopMapCamera(*world, *view, 1.08f);
    AddMapOverlays(*world);
    AddFieldOverlays(*world);
    AddTownOverlays(*world);
    AddBridgeOverlays(*world);
    AddProjectOverlays(*world);
    AddVolcanoOverlays(*world);
    AddMapNotices(*world, camera);
    world->PlaceNexus(*world->zones[0]);
    // Game time runs, as it does once the player has placed the headquarters and picked a speed.
    world->simulator->SetSpeedInterval(Simulator::GameSpeed::Play);
    // Runs once the zone values are set and all the overlays are added, so that this pass covers
    // both.
    for (ZoneController* zone : world->zones)
        zone->local().ApplyAllOverlays();
    ZoneController& a = *world->zones[2];
    ZoneController& b = *world->zones[3];
    // Raised last, when the notices and overlays are there to show them. Zones 2 and 3 are also
    // the two ends of the arrow in ExpectShotMatches.
    world->events.mapNotification.Invoke("Seismic activity", a.local());
    world->events.zoneNotification.Invoke(b.local(), 3.0f);
    return world;
}

/// The phone scenes need a camera of their own over the zones, as the zone looks' own window test gives them.
void LookOverThePhoneMap(const WorldController& world)
{
    // The limits start inside out so that the first zone's box replaces all four. With no zones
    // they would stay that way, which the zone count in OpenMapInPlay rules out.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const ZoneController* zone : world.zones) {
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
    // The size is half the height of the view, so the half width is turned into the height it
    // needs in a 540 by 960 window. Zones 400 wide and 500 high give 250 against 200 * 960 / 540 =
    // 355.6; the larger wins and the margin makes it 362.7, which shows 204 to each side. The
    // ratio has to follow the phone fixture's window size.
    camera.orthographicSize = std::max((top - bottom) / 2, (right - left) / 2 * 960.0f / 540.0f) * 1.02f;
    camera.backgroundColor = { 0.16f, 0.2f, 0.18f, 1.0f };
}

void ExpectShotMatches(eng::Engine& engine, eng::SdlGlBackend& backend, const std::string& name)
{
    // Two fifths of a second in, the notice and the value are up; then, the game paused so that no turn
    // dissolves it, a supporting soldier's arrow fades in between the two zones.
    for (int frame = 0; frame < 24; ++frame)
        engine.Tick();
    WorldController& world = *engine.GetScenes().FindOfType<WorldController>();
    world.simulator->SetSpeedInterval(Simulator::GameSpeed::Pause);
    const eng::Vector2 from = world.zones[2]->position(), to = world.zones[3]->position();
    world.GetEntity().Get<SupportArrows>()->ShowArrow(
        SupportArrows::kSupportKey, CustomColors::NatSoldierSupportArrow, { from.x, from.y, 0 }, { to.x, to.y, 0 });
    // The pause holds back turns, not frames, so the arrow still fades in during this third of a
    // second.
    for (int frame = 0; frame < 20; ++frame)
        engine.Tick();
    ExpectScreenshotMatchesReference(engine, backend, "map-presentation", name);
}

/// The zone of that index and the two zones nearest to it, in that order.
std::vector<ZoneController*> ZoneAndNearest(const WorldController& world, size_t index)
{
    // The zone itself stays in the list: at distance zero it sorts to the front, which makes it
    // the first of the three returned. The index must be valid and the world must hold at least
    // three zones, as neither is checked.
    std::vector<ZoneController*> others(world.zones.begin(), world.zones.end());
    const eng::Vector2 at = world.zones[index]->position();
    std::sort(others.begin(), others.end(), [at](const ZoneController* a, const ZoneController* b) {
        return eng::Vector2::Distance(a->position(), at) < eng::Vector2::Distance(b->position(), at);
    });
    return { others[0], others[1], others[2] };
}

/// A coalition unit settled in a zone and a coalition and a national one in its two nearest, as the player
/// deploys them, seen from close by (the phone's closer view holds the first zone, the desktop's all three); after
/// a second at the fastest speed each unit's three dots have walked out from under it into its zone.
void ExpectSoldierDotsShot(eng::Engine& engine, eng::SdlGlBackend& backend, const std::string& name)
{
    WorldController& world = *engine.GetScenes().FindOfType<WorldController>();
    AddTokenSystems(world);
    // A failed assertion leaves only this helper, not the test, which is enough because the tests
    // call it as their last step.
    ASSERT_NE(world.tokens, nullptr);
    const std::vector<ZoneController*> zones = ZoneAndNearest(world, 4);
    for (size_t i = 0; i < zones.size(); ++i) {
        ZoneController& zone = *zones[i];
        // The cast gives the conditional one result type, as pointers to two different soldier
        // classes have none in common by themselves.
        Soldier* soldier = i == 2
            ? static_cast<Soldier*>(
                world.tokens->SpawnToken<NatSoldier>(zone, zone.position(), NatSoldier::kTemplatePath, true))
            : world.tokens->SpawnToken<IntSoldier>(zone, zone.position(), IntSoldier::kTemplatePath, true);
        ASSERT_NE(soldier, nullptr);
    }
    const eng::Vector2 centre = zones[0]->position();
    GameCamera* camera = engine.GetScenes().FindOfType<GameCamera>();
    if (world.desktopLayout && camera != nullptr) {
        // Asked for before the frames below run, so that the camera has them to get there.
        camera->Animate(camera->WaypointTo(centre, 0.3f, 20.0f));
    } else if (eng::Camera* view = eng::Camera::Main()) {
        view->GetTransform().SetLocalPosition({ centre.x, centre.y, -100 });
        // Half the height again: 400 units high and 225 wide in the phone's window, hence room for
        // little more than the first zone.
        view->orthographicSize = 200.0f;
    }
    // The fastest speed: the dots walk well out from under their units in a short test.
    world.simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
    for (int frame = 0; frame < 60; ++frame)
        engine.Tick();
    size_t walking = 0;
    // Goes through the dots of all three units, and picks out the first unit's by where they are
    // heading, not by where they are now. The destination is read only for a dot that has a zone.
    for (const DumbDot* dot : world.GetEntity().GetAllInChildren<DumbDot>())
        walking += dot->zone != nullptr && zones[0]->Contains(*dot->destination) ? 1 : 0;
    EXPECT_EQ(walking, 3u) << "the unit's three dots walk its zone";
    ExpectScreenshotMatchesReference(engine, backend, "map-presentation", name);
}

/// Eruption's volcano as the main eruption comes: the lava glows in over it within two seconds, seen from close by.
void ExpectEruptingVolcanoShot(eng::Engine& engine, eng::SdlGlBackend& backend, const std::string& name)
{
    WorldController& world = *engine.GetScenes().FindOfType<WorldController>();
    const EruptionOverlay* volcano = world.GetEntity().Get<VolcanoOverlays>()->Volcano();
    ASSERT_NE(volcano, nullptr) << "Eruption places its volcano";
    ZoneSimulate& zone = world.zones[0]->local();
    // Set before the event is raised, so that whatever handles it already finds the flag on the
    // zone.
    zone.showMainEruptionAnimation = true;
    world.events.overlay.Invoke(zone, "Eruption");
    const eng::Vector3 at = volcano->GetEntity().GetTransform().Position();
    GameCamera* camera = engine.GetScenes().FindOfType<GameCamera>();
    if (world.desktopLayout && camera != nullptr) {
        camera->Animate(camera->WaypointTo({ at.x, at.y }, 0.3f, 20.0f));
    } else if (eng::Camera* view = eng::Camera::Main()) {
        view->GetTransform().SetLocalPosition({ at.x, at.y, -100 });
        view->orthographicSize = 200.0f;
    }
    // Two and a half seconds, half a second more than the glow needs.
    for (int frame = 0; frame < 150; ++frame)
        engine.Tick();
    EXPECT_GE(volcano->LavaAlpha(), 0.95f) << "the lava glows over the volcano";
    ExpectScreenshotMatchesReference(engine, backend, "map-presentation", name);
}

class PhoneMapPresentationWindowTest : public GameWindowFixture<540, 960> {
protected:
    // As a member it is in force before SetUp and until after TearDown, so anything loaded during
    // the frames still finds the packaged data.
    test_support::ScopedPackagedData data { kSource / "data" };
};

TEST_F(PhoneMapPresentationWindowTest, FloodPlainsAndAzureDamShowTownsBridgesTheDamRoadsANoticeAValueAndASupportArrow)
{
    for (const auto& [level, map, name] :
        { std::tuple { "levels/FloodPlains2d", &Launcher::FloodPlains(), "map_presentation_floodplains2d_540x960.png" },
            std::tuple { "levels/AzureDam2d", &Launcher::AzureDam(), "map_presentation_azuredam2d_540x960.png" } }) {
        SCOPED_TRACE(level);
        // Each level gets its own engine, because the helpers find the world by its type and must
        // not meet the previous one. The window, the global switches and the generator carry over,
        // being set up once per test, so the order of the levels can matter to the second picture.
        eng::Engine engine(*backend);
        WorldController* world = OpenMapInPlay(engine, level, *map, false);
        ASSERT_NE(world, nullptr);
        LookOverThePhoneMap(*world);
        ExpectShotMatches(engine, *backend, name);
    }
}

TEST_F(PhoneMapPresentationWindowTest, SoldiersOnFloodPlainsShowTheirDotsWalkingTheirZones)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenMapInPlay(engine, "levels/FloodPlains2d", Launcher::FloodPlains(), false);
    ASSERT_NE(world, nullptr);
    // Needed even though the shot moves in closer afterwards: the helper only moves a main camera
    // that is already there.
    LookOverThePhoneMap(*world);
    ExpectSoldierDotsShot(engine, *backend, "map_soldier_dots_floodplains2d_540x960.png");
}

TEST_F(PhoneMapPresentationWindowTest, EruptionsVolcanoGlowsWithItsLavaWhenTheMainEruptionComes)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenMapInPlay(engine, "levels/Eruption2d", Launcher::Eruption(), false);
    ASSERT_NE(world, nullptr);
    LookOverThePhoneMap(*world);
    ExpectEruptingVolcanoShot(engine, *backend, "map_erupting_volcano2d_540x960.png");
}

class DesktopMapPresentationWindowTest : public GameWindowFixture<1280, 720> {
protected:
    test_support::ScopedPackagedData data { kSource / "data" };
};

TEST_F(DesktopMapPresentationWindowTest, FloodPlainsAndAzureDamShowTheMapThroughTheDesktopCamera)
{
    for (const auto& [level, map, name] : { std::tuple { "levels/FloodPlains3d", &Launcher::FloodPlains(),
                                                "map_presentation_floodplains3d_1280x720.png" },
             std::tuple { "levels/AzureDam3d", &Launcher::AzureDam(), "map_presentation_azuredam3d_1280x720.png" } }) {
        SCOPED_TRACE(level);
        eng::Engine engine(*backend);
        WorldController* world = OpenMapInPlay(engine, level, *map, true);
        ASSERT_NE(world, nullptr);
        // OpenMapInPlay passes over the desktop camera without a word when the scene has no main
        // camera; here that becomes a failure.
        ASSERT_NE(eng::Camera::Main(), nullptr);
        ExpectShotMatches(engine, *backend, name);
    }
}

TEST_F(DesktopMapPresentationWindowTest, SoldiersOnFloodPlainsShowTheirDotsWalkingTheirZones)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenMapInPlay(engine, "levels/FloodPlains3d", Launcher::FloodPlains(), true);
    ASSERT_NE(world, nullptr);
    ExpectSoldierDotsShot(engine, *backend, "map_soldier_dots_floodplains3d_1280x720.png");
}

TEST_F(DesktopMapPresentationWindowTest, TreesAndHutsOfAGreyZoneStandGreyBesideItsNeighboursInColour)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenMapInPlay(engine, "levels/FloodPlains3d", Launcher::FloodPlains(), true);
    ASSERT_NE(world, nullptr);
    // The map's first grey zone, seen from close by with its neighbours round it.
    ZoneController* grey = nullptr;
    // Keeps the first match, which is zone 6 by the pattern in OpenMapInPlay.
    for (ZoneController* zone : world->zones)
        if (grey == nullptr && zone->grayScale()) grey = zone;
    ASSERT_NE(grey, nullptr);
    GameCamera* camera = engine.GetScenes().FindOfType<GameCamera>();
    ASSERT_NE(camera, nullptr);
    camera->Animate(camera->WaypointTo(grey->position(), 0.3f, 20.0f));
    for (int frame = 0; frame < 40; ++frame)
        engine.Tick();
    ExpectScreenshotMatchesReference(engine, *backend, "map-presentation", "map_grey_zone_trees3d_1280x720.png");
}

TEST_F(DesktopMapPresentationWindowTest, EruptionsVolcanoGlowsWithItsLavaWhenTheMainEruptionComes)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenMapInPlay(engine, "levels/Eruption3d", Launcher::Eruption(), true);
    ASSERT_NE(world, nullptr);
    ExpectEruptingVolcanoShot(engine, *backend, "map_erupting_volcano3d_1280x720.png");
}

// Checks the token in three ways: its height against the terrain, its colour in the picture, and
// its height again after a walk. The offset measured on the hill is the yardstick for the last
// one.
TEST_F(DesktopMapPresentationWindowTest, ASoldierTokenStandsOnTheTerrainOnAHillAndKeepsToTheGroundAsItMoves)
{
    eng::Engine engine(*backend);
    WorldController* world = OpenMapInPlay(engine, "levels/FloodPlains3d", Launcher::FloodPlains(), true);
    ASSERT_NE(world, nullptr);
    AddTokenSystems(*world);
    ASSERT_NE(world->tokens, nullptr);
    // The zone whose middle stands highest above the map's plane (z grows away from the camera).
    const auto stand = [&](eng::Vector2 at) { return MapGround::StandAt(*world, at); };
    ZoneController* hill = nullptr;
    // The terrain may give no height at a point, so each result is tested before it is read; the
    // zone held in hill has passed that test already. Smaller is higher here: of -4 and -25, the
    // zone at -25 is kept.
    for (ZoneController* zone : world->zones)
        if (stand(zone->position()) && (hill == nullptr || *stand(zone->position()) < *stand(hill->position())))
            hill = zone;
    ASSERT_NE(hill, nullptr) << "the desktop scene has a terrain";
    ASSERT_LT(*stand(hill->position()), -10.0f) << "a hill the flat map's tokens would be buried under";
    IntSoldier* soldier
        = world->tokens->SpawnToken<IntSoldier>(*hill, hill->position(), IntSoldier::kTemplatePath, true);
    ASSERT_NE(soldier, nullptr);
    const auto z = [&] { return soldier->GetEntity().GetTransform().Position().z; };
    // Negative means nearer the camera than the ground: a token at -25.5 over ground at -25 gives
    // -0.5, inside the range from -10 to 0 expected below.
    const float above = z() - *stand(soldier->position());
    EXPECT_LT(above, 0.0f) << "the token stands before the ground and its looks";
    EXPECT_GT(above, -10.0f) << "and on it, not floating far above";

    GameCamera* camera = engine.GetScenes().FindOfType<GameCamera>();
    ASSERT_NE(camera, nullptr);
    camera->Animate(camera->WaypointTo(soldier->position(), 0.3f, 20.0f));
    for (int frame = 0; frame < 40; ++frame)
        engine.Tick();
    const std::string name = "map_soldier_token_on_a_hill3d_1280x720.png";
    ExpectScreenshotMatchesReference(engine, *backend, "map-presentation", name);
    // In the picture the token's own blue ring shows round where the camera sees it.
    const eng::IoValue<eng::PngImage> shot = eng::ReadPng(std::filesystem::current_path() / "map-presentation" / name);
    ASSERT_FALSE(shot.HasError()) << shot.ErrorText();
    const eng::PngImage& image = shot.Value();
    // No frame runs between the picture and this line, so the camera still projects the token to
    // where the picture has it.
    const eng::Vector3 seen = eng::Camera::Main()->WorldToScreenPoint(soldier->GetEntity().GetTransform().Position());
    int blue = 0, looked = 0;
    for (int dy = -24; dy <= 24; dy += 4)
        for (int dx = -24; dx <= 24; dx += 4) {
            // Screen points count up from the bottom and picture rows down from the top, so in a
            // picture 720 high a screen y of 360 is row 359.
            const int x = static_cast<int>(seen.x) + dx, y = image.height - 1 - (static_cast<int>(seen.y) + dy);
            if (x < 0 || x >= image.width || y < 0 || y >= image.height) continue;
            const uint8_t* pixel
                = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
            ++looked;
            // Blue has to lead red by more than 60 and green by more than 30: 40, 90, 130 counts,
            // while 120, 130, 150 does not.
            blue += pixel[2] > pixel[0] + 60 && pixel[2] > pixel[1] + 30 ? 1 : 0;
        }
    // More than a quarter of the points must be blue. The grid has 13 by 13 points, so with all
    // 169 inside the picture it takes 43. If none were inside, zero against zero would fail too.
    EXPECT_GT(blue * 4, looked) << "the token shows, not the hill over it";

    // Walking to a neighbour, it climbs and descends with the ground.
    ZoneController* next = nullptr;
    // Takes the zone whose ground differs most in height from the hill's, whatever its distance.
    // With the hill at -30, a zone at -5 is preferred to one at -28, so the walk has a real change
    // of height to follow.
    for (ZoneController* zone : world->zones)
        if (zone != hill && stand(zone->position())
            && (next == nullptr
                || std::abs(*stand(zone->position()) - *stand(hill->position()))
                    > std::abs(*stand(next->position()) - *stand(hill->position()))))
            next = zone;
    ASSERT_NE(next, nullptr);
    soldier->moveToGoal = next->position();
    world->simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
    // Stops on the exact goal position or after 600 frames, ten seconds; the assertion after it
    // tells the two apart.
    for (int frame = 0; frame < 600 && soldier->position() != next->position(); ++frame)
        engine.Tick();
    ASSERT_EQ(soldier->position(), next->position());
    // A token that kept its old height would show here: from ground at -30 to ground at -5, an
    // offset of -0.5 would become -25.5.
    EXPECT_NEAR(z() - *stand(next->position()), above, 0.01f) << "the same height above the ground";
}

} // namespace
} // namespace korvun::game::test
