/*
 * Puts the shared fill logic on a sprite renderer. Creation finds the renderer and gives it the
 * fill material, and later writes fetch the material back from that renderer.
 */
#include "foundation/view/FillSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Material.h"
#include "eng/render/SpriteRenderer.h"

namespace korvun::engine {

void FillSprite::SetActive(bool beActive)
{
    GetEntity().SetActive(beActive);
}

void FillSprite::OnCreated()
{
    // A renderer that is already set is kept; the search is only the fallback.
    if (!worldSprite.Get()) worldSprite = GetEntity().GetInChildren<eng::SpriteRenderer>(true);
    MakeFillMaterial(kShader, [this](std::shared_ptr<eng::Material> made) {
        // Without a renderer the new material is dropped, and the writes that follow do nothing.
        if (eng::SpriteRenderer* drawn = worldSprite.Get()) drawn->SetSharedMaterial(std::move(made));
    });
}

eng::Material* FillSprite::FillMaterial() const
{
    const eng::SpriteRenderer* drawn = worldSprite.Get();
    return drawn != nullptr ? drawn->SharedMaterial().get() : nullptr;
}

void FillSprite::ShowSprite(const std::shared_ptr<eng::Sprite>& picture)
{
    if (eng::SpriteRenderer* drawn = worldSprite.Get()) drawn->sprite = picture;
}

void FillSprite::Reflect(eng::Fields& f)
{
    f.Add("worldSprite", worldSprite);
    ReflectFill(f);
}

} // namespace korvun::engine
