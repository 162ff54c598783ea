// The map's frame and sky as the player sees them on both layouts, on FloodPlains and on a special map: the land
// and the ring of clouds around the region, the clouds over it, and the negotiation bar once peace talks run.

#include "GameViewWindowSteps.h"

#include "game/map/Clouds.h"
#include "game/map/Clouds2d.h"
#include "game/map/Clouds3d.h"
#include "game/map/Hinterlands.h"
#include "game/map/PeaceBar.h"
#include "game/world/WorldMeta.h"

#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Transform.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

namespace korvun::game {
namespace {

struct MapShot {
    const char* level;
    const char* reference;
};

/// The region's peace talks under way at 35 %, handed to the screen as its turn would; the game pauses, so the
/// picture holds still.
void StartPeaceTalks(WorldController& world, GameView& screen)
{
    world.simulator->Pause();
    // Past the turns in which the large project's bar stays closed, whichever game the program played before.
    Simulator::SetGameturn(6);
    world.simulation->taliban_negotiation_started = true;
    world.simulation->negotiation_peace_perc = 0.35f;
    screen.SimulateQ0(*world.simulation, world);
    // The desktop's stability bar waits for the tutorial or a later turn, whatever game the program played before.
    if (GameHUD3d* hud = screen.gameHUD.Get()) hud->ShowStabilityBar(false);
}

/// The frame stands around the map, the clouds over it, and the negotiation bar reads the talks.
void ExpectFrameCloudsAndPeaceBar(WorldController& world, GameView& screen)
{
    ASSERT_NE(world.meta, nullptr);
    eng::Transform* frame = world.meta->GetEntity().GetTransform().Find("Hinterlands");
    ASSERT_NE(frame, nullptr) << "the land around the region";
    const Hinterlands* lands = frame->GetEntity().Get<Hinterlands>();
    ASSERT_NE(lands, nullptr);
    EXPECT_EQ(lands->landMeshFilter.Get()->mesh->Vertices().size(), 8u);
    EXPECT_EQ(lands->cloudMeshFilter.Get()->mesh->Vertices().size(), 32u);
    eng::Transform* sky = world.meta->GetEntity().GetTransform().Find("Clouds");
    ASSERT_NE(sky, nullptr);
    if (const auto* phone = sky->GetEntity().Get<Clouds2d>())
        EXPECT_GE(phone->clouds.size(), 15u) << "an early game is fully clouded";
    else
        EXPECT_NE(sky->GetEntity().Get<Clouds3d>(), nullptr);
    auto* peace = dynamic_cast<PeaceBar*>(screen.peaceButton.Get());
    ASSERT_NE(peace, nullptr);
    EXPECT_TRUE(peace->IsOpen()) << "peace talks open the bar";
    EXPECT_EQ(peace->progressIndicator.Get()->valueLabel.Get()->Text(), "35%");
}

/// A layout's game-view steps with the level of the case opened, its headquarters standing in its first zone and
/// its dialogs put away.
template <class Steps> class MapPresentationSteps : public Steps, public testing::WithParamInterface<MapShot> {
protected:
    std::pair<WorldController*, GameView*> OpenLevel(eng::Engine& engine, Layout layout)
    {
        const std::optional<std::string> refused = this->view.Open(engine,
            std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / this->GetParam().level, std::nullopt, layout);
        EXPECT_FALSE(refused) << *refused;
        for (int i = 0; i < 60 && engine.GetScenes().FindOfType<GameView>() == nullptr; ++i)
            this->Frame(engine);
        WorldController* world = engine.GetScenes().FindOfType<WorldController>();
        GameView* screen = engine.GetScenes().FindOfType<GameView>();
        if (world == nullptr || screen == nullptr) return { nullptr, nullptr };
        world->PlaceNexus(*world->zones.front());
        world->dialogs.clear();
        for (int i = 0; i < 20; ++i)
            this->Frame(engine);
        return { world, screen };
    }
    /// The talks opened, the bar's fade run, and the picture compared with its reference.
    void ShowPeaceTalks(eng::Engine& engine, WorldController& world, GameView& screen)
    {
        StartPeaceTalks(world, screen);
        for (int i = 0; i < 60; ++i)
            this->Frame(engine);
        ExpectFrameCloudsAndPeaceBar(world, screen);
        this->Screenshot(engine, this->GetParam().reference);
    }
    /// The case's map on the layout, its talks opened and its picture compared.
    void Run(Layout layout)
    {
        eng::Engine engine(*this->backend);
        auto [world, screen] = OpenLevel(engine, layout);
        ASSERT_NE(world, nullptr);
        ShowPeaceTalks(engine, *world, *screen);
    }
};

using PhoneMapPresentation = MapPresentationSteps<GameViewWindowTest>;

TEST_P(PhoneMapPresentation, TheRegionStandsInItsLandUnderCloudsWithTheNegotiationBarOverIt)
{
    Run(Layout::Phone);
}

INSTANTIATE_TEST_SUITE_P(Maps, PhoneMapPresentation,
    testing::Values(MapShot { "FloodPlains2d.json", "map_presentation_floodplains_540x960.png" },
        MapShot { "AzureDam2d.json", "map_presentation_azuredam_540x960.png" }));

using DesktopMapPresentation = MapPresentationSteps<DesktopGameViewWindowTest>;

TEST_P(DesktopMapPresentation, TheRegionStandsInItsLandUnderCloudsWithTheNegotiationBarOverIt)
{
    Run(Layout::Desktop);
}

INSTANTIATE_TEST_SUITE_P(Maps, DesktopMapPresentation,
    testing::Values(MapShot { "FloodPlains3d.json", "map_presentation_floodplains_1280x720.png" },
        MapShot { "AzureDam3d.json", "map_presentation_azuredam_1280x720.png" }));

} // namespace
} // namespace korvun::game
