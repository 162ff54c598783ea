/*
 * Animates a perk tile made of picture meshes, a star badge and a seal. Init puts the processor's
 * textures on the meshes, OnCreated sets up a colour fade for each faded mesh, and the calls that
 * show or hide the perk only choose the direction of those fades. OnFrame does the moving: first
 * the fades, then the seal's blend, then the stall timer that ends a selection. Visible changes
 * are gathered in a flag that TakeLookChange hands over.
 */
#include "game/view/PerkMesh.h"

#include "game/app/perks/Perk.h"

#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Texture.h"

#include <algorithm>
#include <utility>

namespace korvun::game {

using korvun::engine::BlendBundle;
using korvun::engine::EasingMode;
using korvun::engine::Interpolator;
using korvun::engine::InterpolatorExtensions;
using korvun::engine::SoundController;

// A running stamp, the stall timer and onComplete are not copied: the stamp's callback captures
// the tile that started it and must not act for another one.
PerkMesh::PerkMesh(const PerkMesh& other)
    : eng::Script(other)
    , tech(other.tech)
    , overlay(other.overlay)
    , corner(other.corner)
    , star(other.star)
    , seal(other.seal)
    , starMaterials(other.starMaterials)
    , perkAlpha(other.perkAlpha)
{
}

void PerkMesh::Reflect(eng::Fields& f)
{
    f.Add("tech", tech);
    f.Add("overlay", overlay);
    f.Add("corner", corner);
    f.Add("star", star);
    f.Add("seal", seal);
    f.Add("starMaterials", starMaterials);
}

std::array<eng::MeshRenderer*, 3> PerkMesh::FadedRenderers() const
{
    // Entry i belongs to perkAlpha[i], so this order must match between OnCreated and OnFrame.
    // Init uses a different order, that of the processor's textures.
    return { tech.Get(), corner.Get(), overlay.Get() };
}

void PerkMesh::OnCreated()
{
    // A copied tile arrives with the fades of its source. Without the clear, OnFrame would step
    // those first three and never reach the new ones.
    perkAlpha.clear();
    for (eng::MeshRenderer* renderer : FadedRenderers()) {
        // A missing renderer still gets a fade, based on white, so that the indices of the others
        // do not shift.
        const eng::Color shown = renderer != nullptr && renderer->SharedMaterial()
            ? renderer->SharedMaterial()->MainColor()
            : eng::Color::White();
        eng::Color hidden = shown;
        hidden.a = 0;
        Interpolator<eng::Color>& alpha
            = perkAlpha.emplace_back(hidden, shown, kFadeSpeed, EasingMode::Linear, false, 0);
        // Hidden until the screen shows the tile.
        alpha.FadeOut();
    }
}

void PerkMesh::OnFrame()
{
    const float dt = eng::Time::deltaTime();
    const std::array<eng::MeshRenderer*, 3> renderers = FadedRenderers();
    for (size_t i = 0; i < perkAlpha.size() && i < renderers.size(); ++i) {
        if (!InterpolatorExtensions::Interpolate(perkAlpha[i], dt)) continue;
        m_look_changed = true;
        // The tile's own copy: the shared material stays as the scene made it.
        if (eng::MeshRenderer* renderer = renderers[i]) renderer->GetMaterial().SetMainColor(perkAlpha[i].current);
    }
    if (stampBlend) {
        // A seal at rest (one faded off stays until the next stamp) changes nothing.
        if (stampBlend->IsBlending()) m_look_changed = true;
        // IsBlending is asked before this update, so the frame in which the blend finishes still
        // counts as a change.
        stampBlend->Update(dt);
        // The callback that sets this flag belongs to the blend itself, so the blend is destroyed
        // here, after Update has returned, and not from inside its own callback.
        if (m_drop_stamp) {
            m_drop_stamp = false;
            stampBlend.reset();
        }
    }
    if (stallTimer && stallTimer->Elapsed()) {
        stallTimer->Restart(false);
        stallTimer->Pause();
        if (onComplete) {
            // The copy keeps the running function alive if it calls OnSelect, which replaces
            // onComplete.
            const std::function<void()> done = onComplete;
            done();
        }
    }
}

void PerkMesh::Init(const Perk& perk, PerkIconProcessor& iconProcessor)
{
    m_look_changed = true;
    const std::array<std::shared_ptr<eng::Texture>, 3> textures
        = iconProcessor.NewPerkTexture(perk, kBlurRadius, kBlurIterations);
    // The processor answers icon, overlay and corner.
    const std::array<eng::MeshRenderer*, 3> renderers { tech.Get(), overlay.Get(), corner.Get() };
    for (size_t i = 0; i < renderers.size(); ++i) {
        eng::MeshRenderer* renderer = renderers[i];
        if (renderer == nullptr) continue;
        if (!textures[i]) {
            renderer->GetEntity().SetActive(false);
            continue;
        }
        renderer->GetEntity().SetActive(true);
        renderer->GetMaterial().SetMainTexture(textures[i]);
    }
    if (eng::MeshRenderer* badge = star.Get()) {
        // One star uses material 0, and so does a count of 0 or less; a count beyond the list
        // leaves the badge without a material. The material is copied so that changes on this tile
        // do not reach the shared one.
        const auto index = static_cast<size_t>(std::max(perk.stars - 1, 0));
        badge->SetSharedMaterial(index < starMaterials.size() && starMaterials[index]
                ? std::make_shared<eng::Material>(*starMaterials[index])
                : nullptr);
    }
}

float PerkMesh::SealShown() const
{
    const eng::MeshRenderer* stamp = seal.Get();
    return stamp != nullptr && stamp->SharedMaterial() ? stamp->SharedMaterial()->GetFloat("_Blend") : 0.0f;
}

bool PerkMesh::TakeLookChange()
{
    // Reading clears the flag, so a second reader would miss the change.
    return std::exchange(m_look_changed, false);
}

void PerkMesh::OnDidBecomeVisible()
{
    for (Interpolator<eng::Color>& alpha : perkAlpha)
        alpha.FadeIn();
}

void PerkMesh::HidePerk()
{
    for (Interpolator<eng::Color>& alpha : perkAlpha)
        alpha.FadeOut();
}

void PerkMesh::StartStamp(float from, float to, float speed, bool drop, std::function<void()> whenDone)
{
    // A flag left set by an earlier blend would drop the new one on its first frame.
    m_drop_stamp = false;
    eng::MeshRenderer* stamp = seal.Get();
    std::shared_ptr<eng::Material> material;
    if (stamp != nullptr) {
        // Called for its effect: it gives the seal its own material, which SharedMaterial then
        // returns. Otherwise the blend would write into the one the scene shares.
        stamp->GetMaterial();
        material = stamp->SharedMaterial();
    }
    // Replacing a running blend discards its callback too, so the earlier whenDone is not called.
    stampBlend = std::make_unique<BlendBundle>(material, "_MainTex", "_Blend", from, to, speed);
    stampBlend->onBlendComplete = [this, drop, whenDone = std::move(whenDone)] {
        // A frame writes the value of the frame before: the end value is written here, or a dropped blend would
        // leave the seal a step short of it.
        stampBlend->UpdateBlendProperties(stampBlend->interpolator.current);
        m_drop_stamp = drop;
        if (whenDone) whenDone();
    };
}

void PerkMesh::HideStamps()
{
    StartStamp(1, 0, kHideStampSpeed, false, nullptr);
}

void PerkMesh::OnSelect(std::function<void()> done)
{
    // Runs from OnFrame, once the seal has blended in and the stall after it has elapsed.
    onComplete = std::move(done);
    SoundController::Play(kStampSound, SoundController::Group::sfx, 1.0f);
    StartStamp(0, 1, kStampSpeed, true, [this] {
        if (!stallTimer) stallTimer.emplace(kStallSeconds, TimerType::GUI, false);
        stallTimer->Restart(kStallSeconds, false);
    });
}

void PerkMesh::OnReload(std::function<void()> done)
{
    SoundController::Play(kStampSound, SoundController::Group::sfx, 1.0f);
    // Here `done` runs as soon as the seal has lifted, with no stall, and onComplete is left
    // alone.
    StartStamp(1, 0, kLiftSpeed, true, std::move(done));
}

} // namespace korvun::game
