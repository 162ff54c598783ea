/*
 * Implements two fight bars behind one interface. The 2D bar maps progress to a shader value,
 * moves its notch by that same value and pulses its background through a fader, while the 3D bar
 * hands progress straight to a fill image.
 */
#include "game/view/BattleBar.h"

#include "foundation/view/FillImage.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Material.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"

namespace korvun::engine {

void BattleBar2d::Reflect(eng::Fields& f)
{
    f.Add("progress", progress);
    f.Add("background", background);
    f.Add("verticalNotch", verticalNotch);
    f.Add("fillRange", fillRange);
    f.Add("notchInset", notchInset);
}

void BattleBar2d::Fill(float fill)
{
    eng::SpriteRenderer* bar = progress.Get();
    if (bar == nullptr) return;
    const float shaderFill = ShaderFill(fill);
    bar->GetMaterial().SetFloat("_Fill", shaderFill);
    eng::Transform* notch = verticalNotch.Get();
    if (notch == nullptr || bar->sprite == nullptr) return;
    // The bar's drawn width along its own turn.
    const eng::Transform& place = bar->GetEntity().GetTransform();
    const eng::Vector2 size = bar->sprite->Size();
    const eng::Vector3 scale = place.LossyScale();
    // The scale is applied by hand because TransformDirection only rotates.
    const float width = place.TransformDirection({ size.x * scale.x, size.y * scale.y, 0.0f }).x;
    const eng::Vector3 at = notch->LocalPosition();
    // The notch's zero is the bar's middle: at half progress with the default range the shader
    // fill is 0.55, so a bar 100 wide puts the notch at 55 - 50 = 5.
    notch->SetLocalPosition({ width * shaderFill - width / 2.0f, at.y, at.z });
}

void BattleBar2d::OnCreated()
{
    eng::SpriteRenderer* back = background.Get();
    if (back == nullptr) return;
    // The bar's own copy, so one soldier's young fight does not pulse every bar drawn with the same material.
    back->GetMaterial();
    fightFader.Emplace(back->SharedMaterial());
    fightFader->fadeOnPause = false;
}

void BattleBar2d::Pulse(bool enable)
{
    // The fader is empty when there is no background, and pulsing then does nothing.
    if (!fightFader) return;
    if (enable)
        fightFader->Bounce();
    else
        fightFader->FadeOut();
}

void BattleBar2d::Visible(bool enable)
{
    GetEntity().SetActive(enable);
}

void BattleBar3d::Reflect(eng::Fields& f)
{
    f.Add("fillImage", fillImage);
}

void BattleBar3d::Fill(float fill)
{
    if (FillImage* image = fillImage.Get()) image->SetFill(fill);
}

void BattleBar3d::Visible(bool enable)
{
    GetEntity().SetActive(enable);
}

} // namespace korvun::engine
