/*
 * Plays one air strike in a real window and compares the result with a stored picture. The test
 * builds up the fixture level in order: token systems, headquarters, effects, a town, and a herd
 * crossing Bravo. It then sends a jet to Charlie and ticks until the jet turns home. State checks
 * on the jet, the zone, the effects and the herd come before the screenshot, so a failure there
 * tells more than a differing picture would.
 */
#include "game/map/City.h"
#include "game/map/CityDot.h"
#include "game/map/Goats.h"
#include "game/map/MapEffects.h"
#include "game/tokens/FighterJet.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/VehicleSystem.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/EffectSystem.h"
#include "game/world/Hex.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/game/view/window/GameWindowFixture.h"
#include "tests/game/world/MapPathsFixture.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using AircraftWindow = GameWindowFixture<480, 400>;

/// The window's picture now, against the committed reference of that name (made anew with
/// VESKO_UPDATE_SCREENSHOTS=1).
void ExpectShotMatches(eng::SdlGlBackend& backend, eng::Engine& engine, const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::current_path() / "aircraft-window";
    std::filesystem::create_directories(folder);
    const std::filesystem::path screenshot = folder / name;
    // An older picture of the same name is deleted first, so a failed write cannot pass by
    // comparing the last run's file.
    std::filesystem::remove(screenshot);
    // The request is only noted here; the tick that follows draws the frame, and the status is
    // read after it.
    backend.RequestScreenshot(screenshot);
    engine.Tick();
    ASSERT_EQ(backend.GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    const eng::test::ReferenceCheck check = eng::test::CheckAgainstReference(screenshot, name);
    EXPECT_TRUE(check.failure.empty()) << check.failure;
}

TEST_F(AircraftWindow, AJetStrikesCharlieOverGoatsAndTheTownsPeople)
{
    // Declared before the engine, so the fixture data is in place when the level opens and
    // outlives the engine at the end of the test.
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "tests" / "fixtures" / "world" };
    eng::Engine engine(*backend);
    WorldController* world = OpenFixtureLevel(engine);
    ASSERT_NE(world, nullptr);
    AddTokenSystems(*world);
    // The clock runs once the headquarters stands.
    ASSERT_NE(world->tokens, nullptr);
    world->tokens->SpawnToken(
        *world->FindZone("Echo"), world->FindZone("Echo")->position(), Headquarter::kTemplatePath, true);
    MapEffects& effects = AddMapEffects(*world);
    // Delta has a town: its inner hexes are urban ground.
    for (Hex* hex : world->FindZone("Delta")->hexes())
        if (!hex->isBorder) hex->terrain = Hex::Terrain::Urban;
    // Comes after the terrain change, so the cities are added to a map where Delta's inner hexes
    // are already urban.
    AddCities(*world);
    // A herd on its way across Bravo.
    const eng::Vector2 bravo = world->FindZone("Bravo")->position();
    // Three points make the path: left of Bravo's centre and a little below it, the centre itself,
    // then right and a little above.
    LayMapPath(*world->meta, "goats", { PathingItems::goats },
        { bravo + eng::Vector2 { -30.0f, -5.0f }, bravo, bravo + eng::Vector2 { 30.0f, 10.0f } });
    std::shared_ptr<const eng::Template> herd = eng::Resources::LoadTemplate("prefabs/tokens/GoatTest");
    ASSERT_NE(herd, nullptr);
    // The loaded template is shared and constant, so the herd that walks is a copy of it.
    Goats* goats = eng::Copy(*herd).Get<Goats>();
    ASSERT_NE(goats, nullptr);
    goats->Dispatch(*world, *world->FindZone("Bravo"));
    // Let the townspeople spread out before the jet comes.
    for (int frame = 0; frame < 240; ++frame)
        engine.Tick();

    ZoneController& charlie = *world->FindZone("Charlie");
    FighterJet* jet = world->GetEntity().Get<VehicleSystem>()->Spawn<FighterJet>("prefabs/tokens/Jet");
    ASSERT_NE(jet, nullptr);
    jet->Dispatch(charlie, *world);
    int frames = 0;
    // The limit of 300 frames keeps a jet that never arrives from hanging the test. The state is
    // asserted afterwards, because the loop can end either way.
    while (jet->state == FighterJet::JetStates::dispatching && frames++ < 300)
        engine.Tick();
    ASSERT_EQ(jet->state, FighterJet::JetStates::homeward) << "the jet reached Charlie";
    EXPECT_EQ(charlie.local().air_strike_active, 1);
    EXPECT_GT(effects.System()->FiredCount(), 0u) << "the bombing plays";
    // Six frames let the bombing get under way, and the screenshot's own tick adds a seventh.
    for (int frame = 0; frame < 6; ++frame)
        engine.Tick();
    EXPECT_TRUE(goats->walking);
    ExpectShotMatches(*backend, engine, "aircraft_strike_480x400.png");
}

} // namespace
} // namespace korvun::game::test
