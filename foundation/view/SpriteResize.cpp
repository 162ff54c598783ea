/*
 * Sets a sprite's local scale from the wanted size divided by its texture's size, so repeated
 * calls do not build up.
 */
#include "foundation/view/SpriteResize.h"

#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"

#include <cmath>

namespace com::korvunworks::foundation {

void SpriteResize::OnEnabled()
{
    ApplyScaling();
}

void SpriteResize::ApplyScaling()
{
    eng::SpriteRenderer* renderer = worldSprite.Get();
    const eng::Sprite* sprite = renderer ? renderer->sprite.get() : nullptr;
    const eng::Texture* texture = sprite ? sprite->texture.get() : nullptr;
    // A renderer without a picture has no size to scale from.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return;
    eng::Transform& transform = renderer->GetTransform();
    const eng::Vector3 before = transform.LocalScale();
    // For a wanted size of 100 by 100, a texture of 50 by 200 gives scales of 2 and 0.5.
    const float x = pixelSize.x / static_cast<float>(texture->Width());
    const float y = pixelSize.y / static_cast<float>(texture->Height());
    // Only the sign of the old x and y scale is kept, which preserves mirroring; z passes through
    // unchanged.
    transform.SetLocalScale({ std::signbit(before.x) ? -x : x, std::signbit(before.y) ? -y : y, before.z });
}

void SpriteResize::Reflect(eng::Fields& f)
{
    f.Add("pixelSize", pixelSize);
    f.Add("worldSprite", worldSprite);
}

} // namespace com::korvunworks::foundation
