/*
 * Turns an Urban level into a town's look, with a ripple when the level moves. ApplyLevel in the
 * base picks the ripple, stores the level and then calls Show, which the sprite version answers
 * with a sprite state and the animated version with two animator parameters.
 */
#include "game/map/overlays/UrbanOverlay.h"

#include "game/map/EffectFactory.h"
#include "game/map/overlays/Overlay.h"
#include "game/view/IEffect.h"

#include "foundation/view/StateSprite.h"

#include "eng/anim/Animator.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <cmath>

namespace korvun::game {

void UrbanOverlayBase::OnCreated()
{
    AbstractOverlay::OnCreated();
    upgrade = EffectFactory::UrbanProgress(GetEntity().GetTransform(), 1);
    downgrade = EffectFactory::UrbanProgress(GetEntity().GetTransform(), -1);
}

void UrbanOverlayBase::ApplyLevel(WorldController*, ZoneController*, Taxonomy subject, float shown)
{
    if (subject != Taxonomy::Urban) return;
    // Compared before the new level is stored: going from 2 to 4 plays the upgrade, from 4 to 2
    // the downgrade. An equal level plays nothing but is still shown again below.
    if (shown != level) {
        const std::shared_ptr<korvun::engine::IEffect>& ripple = shown > level ? upgrade : downgrade;
        if (ripple) ripple->Play(GetEntity().GetTransform().Position(), true);
    }
    level = shown;
    Show();
}

void UrbanOverlayBase::OnFrame()
{
    for (const auto& ripple : { upgrade, downgrade })
        if (ripple && ripple->running) ripple->Run();
}

void UrbanOverlayBase::OnDestroyed()
{
    for (const auto& ripple : { upgrade, downgrade })
        if (ripple) ripple->Destroy();
    AbstractOverlay::OnDestroyed();
}

void UrbanOverlay::Reflect(eng::Fields& f)
{
    f.Add("level", level);
    f.Add("sprite", sprite);
}

void UrbanOverlay::OnCreated()
{
    // A sprite that is already set is kept; the entity's own is only the fallback.
    if (sprite.Get() == nullptr)
        if (auto* own = GetEntity().Get<korvun::engine::StateSprite>()) sprite = *own;
    UrbanOverlayBase::OnCreated();
}

void UrbanOverlay::Show()
{
    Overlay::ShowLevelState(sprite.Get(), level);
}

void UrbanOverlay3d::Reflect(eng::Fields& f)
{
    f.Add("level", level);
    f.Add("anim", anim);
}

void UrbanOverlay3d::OnCreated()
{
    if (anim.Get() == nullptr)
        if (auto* own = GetEntity().Get<eng::Animator>()) anim = *own;
    UrbanOverlayBase::OnCreated();
}

void UrbanOverlay3d::OnEnabled()
{
    // The stored level is sent to the animator again each time the overlay is enabled, without a
    // ripple.
    UrbanOverlayBase::OnEnabled();
    OnRefreshState(level);
}

void UrbanOverlay3d::Show()
{
    OnRefreshState(level);
}

void UrbanOverlay3d::OnRefreshState(float shown)
{
    eng::Animator* animator = anim.Get();
    if (animator == nullptr) return;
    // Rounded down, so a fraction does not advance the look: 5.7 becomes 5, which gives Stage 5 %
    // 3 = 2 and Damage 5 / 3 = 1.
    const auto n = static_cast<int32_t>(std::floor(shown));
    animator->SetInteger("Stage", n % 3);
    animator->SetInteger("Damage", n / 3);
}

} // namespace korvun::game
