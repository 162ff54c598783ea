// Every zone of every official map, on both layouts: a decision card engaged in the zone holds the game's clock and
// its only way in is its marker, so the camera must be able to bring every marker clear of the interface, where a
// click on it opens the decision.

#include "GameViewWindowSteps.h"

#include "game/app/tables/Launcher.h"
#include "game/map/cameras/LerpCamera3d.h"
#include "game/view/GameCamera2d.h"

#include "eng/core/Transform.h"
#include "eng/render/Camera.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

const std::filesystem::path kLevels = std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels";

/// The decision the walk engages: one a zone of any map may hold.
constexpr const char* kDecision = "taliban_contact";

/// Moves the camera to the zoom (0 as close in as it goes, 1 the overview) and as near to the map point as its
/// bounds let it, through the camera's own clamping (a drag or a key pan stops where it stops).
void BringNear(GameCamera& camera, eng::Vector2 point, float zoom)
{
    if (auto* phone = dynamic_cast<GameCamera2d*>(&camera)) {
        phone->SetZoom(zoom);
        // The phone camera moves in its rig's frame.
        const eng::Transform* rig = phone->GetTransform().Parent();
        const eng::Vector3 origin = rig != nullptr ? rig->Position() : eng::Vector3 {};
        phone->Translate({ point.x - origin.x, point.y - origin.y }, true);
    } else if (auto* desk = dynamic_cast<LerpCamera3d*>(&camera)) {
        desk->zoom = desk->zoomTarget = zoom;
        const GameCamera::Waypoint there = desk->WaypointTo(point, zoom, 1.0f);
        desk->pan = desk->ClampPan(there.position.x, there.position.y);
        desk->ApplyPose();
    }
    camera.InvokeChangeListeners();
}

template <class Base> class ZoneReachSteps : public Base, public testing::WithParamInterface<const Launcher*> {
protected:
    /// The map's level in the layout's own scene, its headquarters in its first zone, time standing still and no
    /// dialog over the map; then every zone in turn.
    void WalkEveryZone(Layout layout, int width, int height)
    {
        const Launcher& map = *this->GetParam();
        eng::Engine engine(*this->backend);
        const LevelScene scene = layout == Layout::Desktop ? map.level_scene3d : map.level_scene2d;
        ASSERT_FALSE(
            this->view.Open(engine, kLevels / (std::string(LevelSceneName(scene)) + ".json"), std::nullopt, layout));
        for (int frame = 0; frame < 60 && engine.GetScenes().FindOfType<GameView>() == nullptr; ++frame)
            this->Frame(engine);
        WorldController* world = engine.GetScenes().FindOfType<WorldController>();
        GameView* screen = engine.GetScenes().FindOfType<GameView>();
        ASSERT_NE(world, nullptr);
        ASSERT_NE(screen, nullptr);
        world->PlaceNexus(*world->zones.front());
        world->dialogs.clear();
        for (int frame = 0; frame < 20; ++frame)
            this->Frame(engine);
        // No other dialog comes over the map while the walk goes on.
        if (EventPopup* dialogs = screen->eventPopup.Get()) dialogs->SupressAllDialogs(true);
        GameCamera* camera = engine.GetScenes().FindOfType<GameCamera>();
        ASSERT_NE(camera, nullptr);
        BaseGameDecisions* decisions = DecisionsOf(*world);
        ASSERT_NE(decisions, nullptr);
        auto* window = dynamic_cast<DecisionWindow*>(screen->decisionWindow.Get());
        ASSERT_NE(window, nullptr);
        // The window opens and closes at once: the walk looks at hundreds of markers.
        window->fadeSpeed = 10.0f;

        std::vector<std::string> unreachable;
        for (ZoneController* zone : world->zones) {
            // Time stands still: a closed card gives the clock back its speed.
            world->simulator->Pause();
            world->dialogs.clear();
            const std::shared_ptr<BaseGameDecisions::EngagedDecision> card
                = decisions->ForceDecision(kDecision, zone, nullptr, {});
            this->Frame(engine);
            auto* marker = card != nullptr ? dynamic_cast<DecisionToken*>(card->token.Get()) : nullptr;
            if (marker == nullptr) {
                unreachable.push_back(zone->ident() + ": no marker");
                continue;
            }
            // From the overview and from close in, as a player looks for it.
            for (const float zoom : { 1.0f, 0.0f }) {
                const eng::Vector2 at = marker->position();
                BringNear(*camera, at, zoom);
                this->Frame(engine);
                const eng::Vector3 shown = eng::Camera::Main()->WorldToScreenPoint({ at.x, at.y, 0 });
                this->Click(engine, { shown.x, shown.y });
                for (int frame = 0; frame < 30 && !window->IsOpen(); ++frame)
                    this->Frame(engine);
                if (!window->IsOpen() || window->activeDecision != card) {
                    std::ostringstream where;
                    where << zone->ident() << (zoom > 0.5f ? " from the overview" : " from close in")
                          << ": its marker at (" << static_cast<int>(shown.x) << ", " << static_cast<int>(shown.y)
                          << ") of " << width << "x" << height << " opens nothing";
                    unreachable.push_back(where.str());
                }
                // Whatever the click opened is put away, so each look starts from the map alone.
                for (Window* open : screen->GetEntity().GetAllInChildren<Window>(true))
                    if (open->IsOpen()) open->Close();
                for (int frame = 0; frame < 30 && (window->IsOpen() || window->IsFading()); ++frame)
                    this->Frame(engine);
            }
            decisions->DestroyDecisions(kDecision);
            this->Frame(engine);
        }
        EXPECT_EQ(unreachable, std::vector<std::string>()) << map.ident << ": " << world->zones.size() << " zones";
    }
};

std::string MapName(const testing::TestParamInfo<const Launcher*>& map)
{
    return std::string(map.param->ident);
}

using PhoneZoneReach = ZoneReachSteps<GameViewWindowTest>;

TEST_P(PhoneZoneReach, EveryZonesDecisionMarkerCanBeBroughtClearOfTheInterfaceAndOpenedByAClick)
{
    WalkEveryZone(Layout::Phone, kWidth, kHeight);
}

INSTANTIATE_TEST_SUITE_P(
    OfficialMaps, PhoneZoneReach, testing::ValuesIn(Launcher::All().begin(), Launcher::All().end()), MapName);

using DesktopZoneReach = ZoneReachSteps<DesktopGameViewWindowTest>;

TEST_P(DesktopZoneReach, EveryZonesDecisionMarkerCanBeBroughtClearOfTheInterfaceAndOpenedByAClick)
{
    WalkEveryZone(Layout::Desktop, 1280, 720);
}

INSTANTIATE_TEST_SUITE_P(
    OfficialMaps, DesktopZoneReach, testing::ValuesIn(Launcher::All().begin(), Launcher::All().end()), MapName);

} // namespace
} // namespace korvun::game
