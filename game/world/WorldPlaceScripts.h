#pragma once

#include "game/world/PendingSystem.h"
#include "game/world/WorldController.h"

#include "eng/core/Entity.h"

#include <memory>
#include <string_view>

namespace korvun::game {

/// The stand-in of that kind in the world's order, whose built system its BuiltAs gives as its own class; none
/// for a kind the order does not hold.
inline const PendingSystem* PendingPlace(const WorldController& world, std::string_view kind)
{
    for (const std::unique_ptr<PendingSystem>& pending : world.PendingSystems())
        if (pending->kind == kind) return pending.get();
    return nullptr;
}

/// The script on the world object that took the kind's place in the world's order, found without trying each
/// of the world object's components in turn; the world object's first such script where another holds the place.
template <typename Held> Held* WorldPlaceScript(const WorldController& world, std::string_view kind)
{
    if (const PendingSystem* place = PendingPlace(world, kind))
        if (Held* held = place->BuiltAs<Held>();
            held != nullptr && &held->GetEntity() == &world.GetEntity() && !held->IsDestroyPending())
            return held;
    return world.GetEntity().Get<Held>();
}

} // namespace korvun::game
