/*
 * Hands one material to a decoration's sprite, mesh and state sprite, whichever are present.
 * OnCreated fills the handles, and ApplyZoneMaterial then reaches the decorations below a zone
 * through SetMaterial.
 */
#include "game/map/Grayscale.h"

#include "game/world/ZoneController.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/SpriteRenderer.h"

namespace korvun::game {

void Grayscale::OnCreated()
{
    eng::Entity& entity = GetEntity();
    // A handle that is already set wins, so a decoration can point at a drawer on another object.
    if (spriteRenderer.Get() == nullptr)
        if (eng::SpriteRenderer* sprite = entity.Get<eng::SpriteRenderer>()) spriteRenderer = sprite;
    if (meshRenderer.Get() == nullptr)
        if (eng::MeshRenderer* mesh = entity.Get<eng::MeshRenderer>()) meshRenderer = mesh;
    if (stateSprite.Get() == nullptr)
        if (korvun::engine::StateSprite* states = entity.Get<korvun::engine::StateSprite>()) stateSprite = states;
}

void Grayscale::SetMaterial(const std::shared_ptr<eng::Material>& material)
{
    // The material is shared, not copied, so a later change to it shows on the decorations that
    // hold it.
    if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetSharedMaterial(material);
    if (eng::MeshRenderer* mesh = meshRenderer.Get()) mesh->SetSharedMaterial(material);
    if (korvun::engine::StateSprite* states = stateSprite.Get()) states->defaultMaterial = material;
}

void Grayscale::ApplyZoneMaterial(ZoneController& zone, const std::shared_ptr<eng::Material>& material)
{
    // Without a material the decorations keep the one they have, rather than being given null.
    if (!material) return;
    for (Grayscale* decoration : zone.GetEntity().GetAllInChildren<Grayscale>(true))
        decoration->SetMaterial(material);
}

void Grayscale::Reflect(eng::Fields& f)
{
    f.Add("spriteRenderer", spriteRenderer);
    f.Add("meshRenderer", meshRenderer);
    f.Add("stateSprite", stateSprite);
}

} // namespace korvun::game
