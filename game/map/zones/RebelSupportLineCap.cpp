/*
 * Gives the cap its sprite when the component is created, and stands it over a zone when Init is
 * called with that zone.
 */
#include "game/map/zones/RebelSupportLineCap.h"

#include "game/world/ZoneController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"

namespace korvun::game {

void RebelSupportLineCap::OnCreated()
{
    eng::SpriteRenderer& sprite = GetEntity().Add<eng::SpriteRenderer>();
    sprite.sprite = eng::Resources::LoadSprite(kSprite);
    sprite.sortingOrder = kSortingOrder;
}

void RebelSupportLineCap::Init(const ZoneController& zone)
{
    eng::Transform& own = GetEntity().GetTransform();
    if (eng::Entity* top = GetEntity().GetScene().GetEngine().GetScenes().FindEntity(kParent))
        own.SetParent(&top->GetTransform(), false);
    const eng::Vector2 centre = zone.position();
    // The position is set after the parent, so the cap ends on the zone's centre whichever parent
    // it got; z is put at 0.
    own.SetPosition({ centre.x, centre.y, 0.0f });
}

} // namespace korvun::game
