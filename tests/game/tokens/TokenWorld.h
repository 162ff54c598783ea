#pragma once

#include "game/tokens/Headquarter.h"
#include "game/tokens/Token.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/GameCamera2d.h"
#include "game/view/ScreenSpace.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/SaveAndResume.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::game::test {

/// Every zone fully known, free of insurgents and soldiers and secure: any unit may go anywhere.
inline void RevealAndQuietEveryZone(WorldController& world)
{
    for (ZoneController* zone : world.zones) {
        ZoneSimulate& s = zone->local();
        s.full_intel = true;
        s.rebel_rebel = 0;
        s.rebels_present = false;
        s.zone_rebel_control = false;
        s.num_int_soldiers = 0;
        s.num_nat_soldiers = 0;
        s.security_level_perc = 1.0f;
    }
}

/// The fixture world with its token collection on the world's object.
class TokenWorldRig {
public:
    TokenWorldRig() { tokens = &fixture.world->GetEntity().Add<WorldTokens>(); }

    /// The map camera the collection follows, zoomed from 0 (fully in) to 1 (fully out); made at the first call.
    void ZoomCamera(float zoom)
    {
        if (camera == nullptr) {
            eng::Entity& entity = eng::CreateEntity("Map Camera");
            entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
            entity.Add<eng::Camera>();
            camera = &entity.Add<GameCamera2d>();
            camera->SetWorldSize({ 432, 340 });
            fixture.harness.Step(1); // the camera computes its limits again when it starts
            tokens->AttachCamera(*camera);
        }
        camera->SetZoom(zoom);
        camera->InvokeChangeListeners();
    }

    /// The desktop layout's screen space on an interface canvas of its own, mapping what `mapCamera` sees (none:
    /// map points are screen points, as the fixture has no camera of its own); made once.
    korvun::engine::ScreenSpace& AnchorHandlesOnScreen(GameCamera* mapCamera = nullptr)
    {
        if (screen == nullptr) {
            eng::Canvas& badges = eng::CreateEntity("Map Badges").Add<eng::Canvas>();
            screen = &korvun::engine::ScreenSpace::Create(badges.Rect().GetTransform(), mapCamera);
        }
        return *screen;
    }

    Token& Spawn(const std::string& zone, const std::string& path = "prefabs/tokens/Marker")
    {
        ZoneController& into = fixture.Zone(zone);
        Token* token = tokens->SpawnToken(into, into.position(), path, true);
        if (token == nullptr) throw std::runtime_error("no token from " + path);
        return *token;
    }
    /// A token of kind T from its template, standing at the zone's point; its first frame is still to come.
    template <typename T> T& SpawnAs(const std::string& zone, const char* path)
    {
        ZoneController& into = fixture.Zone(zone);
        auto* token = tokens->SpawnToken<T>(into, into.position(), path, true);
        if (token == nullptr) throw std::runtime_error(std::string("no token of its kind from ") + path);
        return *token;
    }
    /// The player's headquarters standing and started in the zone; turns then run only when the test plays them.
    Headquarter& StandHeadquarters(const std::string& zone)
    {
        ZoneController& into = fixture.Zone(zone);
        auto* hq = tokens->SpawnToken<Headquarter>(into, into.position(), Headquarter::kTemplatePath, true);
        if (hq == nullptr) throw std::runtime_error("no headquarters");
        fixture.harness.Step(2);
        fixture.Clock().Pause();
        return *hq;
    }
    /// One turn of the token collection alone: no zone or region step runs.
    void TokenTurn() { tokens->SimulateQ0(fixture.Region(), *fixture.world); }
    bool Listed(const Token* token) const
    {
        for (const Token* standing : tokens->All())
            if (standing == token) return true;
        return false;
    }

    FixtureWorld fixture;
    WorldTokens* tokens = nullptr;
    GameCamera2d* camera = nullptr;
    korvun::engine::ScreenSpace* screen = nullptr;
};

/// The same as a test fixture.
class TokenWorld : public testing::Test, public TokenWorldRig { };

} // namespace korvun::game::test
