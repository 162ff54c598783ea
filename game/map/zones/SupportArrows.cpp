/*
 * Keeps the map's support arrows between simulation steps by marking and sweeping. ShowArrow
 * reuses or makes an arrow for a hash and stamps it with the current generation; SimulateQ0
 * dismisses those without that stamp and moves to the next generation. An arrow must therefore be
 * shown again before each sweep to stay. Dismissed arrows leave the list at once, while their
 * entities fade out and destroy themselves through the fader's OnDidHide.
 */
#include "game/map/zones/SupportArrows.h"

#include "game/world/PendingSystem.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPlaceScripts.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <algorithm>

namespace korvun::game {

void SupportArrow::DissipateAndDestroy()
{
    // The flag is set before the fade starts, so it is in place whenever OnDidHide fires.
    destroyOnHide = true;
    Hide();
}

void SupportArrow::Hide()
{
    if (fader) fader->FadeOut();
}

bool SupportArrow::IsShown() const
{
    return fader && fader->IsFullyVisible();
}

// Must run before FadeIn or Hide can have any effect, as both do nothing without a fader. The
// handler reads destroyOnHide when the fade ends, so the flag may still be set after this call.
void SupportArrow::FadeTogether(korvun::engine::Fader::Adapters looks)
{
    using korvun::engine::Fader;
    Fader& made = looks.empty() ? fader.Emplace() : fader.Emplace(Fader::Hidden, std::move(looks));
    eng::Handle<eng::Entity> self(GetEntity());
    m_gone = made.OnDidHide.Connect([this, self](Fader&) {
        if (!destroyOnHide) return;
        if (eng::Entity* arrow = self.Get()) eng::Destroy(*arrow);
    });
}

void SupportArrow::OnDestroyed()
{
    // The handler captures this, so it is disconnected before the fader and the component go.
    m_gone.Disconnect();
    fader.Reset();
}

void SupportArrow::FadeIn(eng::Color color)
{
    if (!fader) return;
    // The limit comes before the fade: a colour with alpha 0.6 fades up to 0.6.
    fader->maxAlpha = color.a;
    fader->FadeIn();
}

void SupportArrows::Bundle::Destroy()
{
    if (SupportArrow* shown = arrow.Get()) shown->DissipateAndDestroy();
}

SupportArrow* SupportArrows::ShowArrow(std::string_view hash, eng::Color color, eng::Vector3 from, eng::Vector3 to,
    std::optional<eng::Vector2> fromOffset, std::optional<eng::Vector2> toOffset)
{
    // An arrow already stamped in this generation is passed over, so two calls with one hash
    // before a sweep give two arrows, and the next generation reuses both in turn. A bundle whose
    // arrow is gone does not match either.
    auto found = std::find_if(arrows.begin(), arrows.end(), [&](const Bundle& bundle) {
        return bundle.hash == hash && bundle.generation != generation && bundle.arrow.Get() != nullptr;
    });
    if (found == arrows.end()) {
        const std::shared_ptr<const eng::Template> made = eng::Resources::LoadTemplate(arrowTemplate);
        if (made == nullptr) return nullptr;
        eng::Entity& copy = eng::Copy(*made, &GetEntity().GetTransform());
        copy.GetTransform().SetLocalPosition({ 0.0f, 0.0f, depth });
        SupportArrow* arrow = copy.GetInChildren<SupportArrow>(true);
        if (arrow == nullptr) return nullptr;
        arrows.push_back({ std::string(hash), *arrow, -1 });
        // The iterator is taken anew because push_back may have moved the vector's storage.
        found = arrows.end() - 1;
    }
    found->generation = generation;
    SupportArrow& arrow = *found->arrow;
    arrow.Show(color, eng::Color::White(), from, to, fromOffset, toOffset);
    arrow.UpdatePosition();
    return &arrow;
}

// Removes every bundle with the hash, whatever its generation, and returns how many there were;
// the others keep their order.
int32_t SupportArrows::RemoveArrow(std::string_view hash)
{
    int32_t removed = 0;
    std::vector<Bundle> kept;
    for (Bundle& bundle : arrows) {
        if (bundle.hash == hash) {
            bundle.Destroy();
            ++removed;
        } else
            kept.push_back(bundle);
    }
    arrows = std::move(kept);
    return removed;
}

void SupportArrows::SimulateQ0(WorldSimulation&, WorldController&)
{
    // Running from the back makes the swap sound: the last bundle, moved into slot i, has already
    // been checked. In generation 4, bundles stamped 3 go and those stamped 4 stay, then the count
    // becomes 5. The list's order is not kept.
    for (size_t i = arrows.size(); i-- > 0;) {
        if (arrows[i].generation == generation) continue;
        arrows[i].Destroy();
        arrows[i] = arrows.back();
        arrows.pop_back();
    }
    ++generation;
}

SupportArrows* SupportArrows::Of(const WorldController& world)
{
    // Only AddSupportArrows makes the arrows, and it gives them their place in the order at once: a place held
    // by no one means a world without arrows, whose components need not each be tried.
    const PendingSystem* place = PendingPlace(world, kPendingKind);
    if (place != nullptr && place->takenOverBy == nullptr) return nullptr;
    return WorldPlaceScript<SupportArrows>(world, kPendingKind);
}

// Can be called again: arrows already on the world's entity are returned with their settings
// untouched.
SupportArrows& AddSupportArrows(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    SupportArrows* arrows = entity.Get<SupportArrows>();
    if (arrows == nullptr) {
        arrows = &entity.Add<SupportArrows>();
        if (world.desktopLayout) {
            arrows->depth = SupportArrows::kDesktopDepth;
            arrows->arrowTemplate = SupportArrows::kDesktopTemplate;
        }
        // Depth and template are set before the component takes its place in the simulation order,
        // where Of finds it.
        world.TakeOverPending(SupportArrows::kPendingKind, *arrows);
    }
    return *arrows;
}

} // namespace korvun::game
