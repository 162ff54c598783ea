/*
 * Ties a footprint sprite to its screen-space service, finding the sprite on creation and leaving
 * the service on destruction.
 */
#include "game/map/ScreenSpaceFootprint.h"

#include "game/view/ScreenSpace.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

namespace korvun::game {

void ScreenSpaceFootprint::OnCreated()
{
    ScreenSpaceObject::OnCreated();
    // A sprite that is already assigned is kept; the search through the children only fills an
    // empty handle.
    if (footprint.Get() == nullptr)
        if (korvun::engine::StateSprite* states = GetEntity().GetInChildren<korvun::engine::StateSprite>(true))
            footprint = states;
}

void ScreenSpaceFootprint::OnDestroyed()
{
    if (korvun::engine::ScreenSpace* service = screenspace.Get()) service->Remove(*this);
}

void ScreenSpaceFootprint::Reflect(eng::Fields& f)
{
    ScreenSpaceObject::Reflect(f);
    f.Add("footprint", footprint);
}

} // namespace korvun::game
