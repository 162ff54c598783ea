/*
 * Offers one tap that spawns the headquarters where the bubble stands, then retires the bubble.
 * The flag destroyOnHide ties the methods together: OnSimulate raises it once the display time has
 * run out, and OnClick raises it after a tap. While it is raised, OnClick ignores further taps.
 */
#include "game/tokens/Bubble.h"

#include "game/tokens/Headquarter.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"

namespace korvun::game {

using korvun::engine::Log;

void Bubble::OnCreated()
{
    Token::OnCreated();
    canSerialize = false;
    autoHideStart = eng::Time::realtimeSinceStartup();
}

void Bubble::InitWithType(Type kind)
{
    type = kind;
    SetDiscovered(true);
    // A kind without a picture is still stored and shown; state just keeps its earlier value.
    if (kind == Type::PlaceNexus)
        state = "place_hq";
    else
        Log::Warning("Unknown image for bubble type '{0}'.", static_cast<int32_t>(kind));
}

void Bubble::Respawn(ZoneController&, eng::Vector2 point)
{
    MoveTo(point, false);
    ++spawnAnimations;
}

void Bubble::OnSpawn(WorldSimulation&, WorldController&, ZoneController&)
{
    lockMovement = true;
    clickable = true;
    ++spawnAnimations;
}

void Bubble::OnStart(WorldSimulation&, WorldController& world_controller, ZoneController&)
{
    world_controller.events.sound.Invoke("audio/Soldier_training_beginv4", 1.0f, nullptr);
}

void Bubble::OnSimulate(WorldSimulation&, WorldController&, ZoneController&)
{
    // Measured in real time, but tested only when the bubble is simulated, so the flag goes up on
    // the first turn at or after five seconds.
    if (eng::Time::realtimeSinceStartup() - autoHideStart >= kAutoHideSeconds) destroyOnHide = true;
}

void Bubble::OnStop(WorldSimulation&, WorldController&, ZoneController&) { }

void Bubble::OnClick(WorldSimulation&, WorldController& world_controller, ZoneController& into)
{
    if (destroyOnHide) {
        Log::Info("Bubble clicked twice. Second click ignored.");
        return;
    }
    if (type == Type::PlaceNexus) {
        Log::Info("Placed a nexus in {0}", into.ToString());
        // An existing nexus blocks the placement, and so does a world without a token system. The
        // bubble is used up below in either case.
        if (world_controller.nexus == nullptr && world_controller.tokens != nullptr) {
            world_controller.tokens->SpawnToken(into, position(), Headquarter::kTemplatePath, true);
            world_controller.allowZoneDeselect = true;
            world_controller.events.sound.Invoke("audio/vampire_fort_create-v2", 1.0f, nullptr);
        } else {
            Log::Warning("Tried to place a second nexus. Second nexus is not placed.");
        }
    }
    destroyOnHide = true;
    if (world_controller.tokens != nullptr) world_controller.tokens->DestroyToken(*this);
}

} // namespace korvun::game
