/*
 * Shows the count a caller gives it and turns a click into one soldier spawned in the zone of the
 * first headquarters found. The world is looked up on creation only if none was set, and OnClick
 * depends on it.
 */
#include "game/tokens/DeployButton.h"

#include "game/tokens/Headquarter.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"

namespace korvun::game {

using korvun::engine::Log;

void DeployButton::OnCreated()
{
    if (world == nullptr) world = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<WorldController>();
}

void DeployButton::SetCount(int32_t count)
{
    label = std::to_string(count);
    shown = count >= 1;
}

Token* DeployButton::OnClick()
{
    Headquarter* hq = nullptr;
    if (world != nullptr && world->tokens != nullptr)
        if (std::vector<Headquarter*> found = world->tokens->GetTokens<Headquarter>(); !found.empty())
            hq = found.front();
    // A missing world, a world without headquarters and a headquarters in no zone all end here, so
    // the dereference below has a zone.
    if (hq == nullptr || hq->zone() == nullptr) {
        Log::Error("Could not deploy soldier. There's not HQ in the game.");
        return nullptr;
    }
    ZoneController& zone = *hq->zone();
    return world->tokens->SpawnToken(zone, zone.RandomPosition(8), IntSoldier::kTemplatePath, true);
}

} // namespace korvun::game
