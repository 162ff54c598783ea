/*
 * Lays a trail of print entities along a route and keeps them for the next drawing. DrawRoute
 * hides the old trail, picks a sprite by party and lets the strategy compute the placements;
 * PrintFor then supplies an entity for each one. Prints are held by handle, so one destroyed
 * elsewhere reads as null and is skipped or replaced.
 */
#include "game/insurgents/Footprints.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

namespace korvun::game {

using korvun::engine::Log;

eng::Transform* Footprints::PrintParent()
{
    // Sought when the first print is made rather than when the footprints are: the search walks every object of
    // the scenes, and most units (every one of a headless game) never show a route.
    if (footprintRoot == nullptr && !m_rootSought) {
        // Set before the search, so a scene without "Top" is searched once and not again for each
        // print.
        m_rootSought = true;
        if (eng::Entity* top = GetEntity().GetScene().GetEngine().GetScenes().FindEntity("Top"))
            footprintRoot = &top->GetTransform();
    }
    return footprintRoot;
}

// The prints hang under another parent, so they have to be removed explicitly along with this
// component.
void Footprints::OnDestroyed()
{
    DestroyPrints();
}

// Returns the hidden print at this index, or a new copy when the slot is missing, dead or still
// active; null when the template does not load.
eng::Entity* Footprints::PrintFor(size_t index)
{
    eng::Entity* reused = index < spawnedPrints.size() ? spawnedPrints[index].Get() : nullptr;
    if (reused != nullptr && !reused->ActiveSelf()) return reused;
    std::shared_ptr<const eng::Template> original = eng::Resources::LoadTemplate(kPrintTemplate);
    if (original == nullptr) return nullptr;
    eng::Entity& print = eng::Copy(*original, PrintParent());
    // A print removed by someone else leaves its place to the new one, so the prints stay in route order.
    if (index < spawnedPrints.size() && reused == nullptr)
        spawnedPrints[index] = eng::Handle<eng::Entity>(print);
    else
        spawnedPrints.emplace_back(print);
    return &print;
}

void Footprints::DrawRoute(const std::vector<eng::Vector2>& controlPoints, Partisan party)
{
    // Hiding comes first because PrintFor reuses only inactive prints. It also hides the surplus:
    // after 12 prints, a route of 5 leaves indices 5 to 11 hidden.
    ClearRoute();
    const auto state = static_cast<size_t>(party);
    if (state >= states.size()) {
        Log::Warning("Footprints have no look for party {0}.", static_cast<int32_t>(party));
        return;
    }
    const std::shared_ptr<eng::Sprite> look = eng::Resources::LoadSprite(std::string(kPrintSprites) + states[state]);
    strategy.Route(controlPoints, [&](eng::Vector3 position, eng::Quaternion rotation, bool flipped, int32_t k) {
        eng::Entity* print = PrintFor(static_cast<size_t>(k));
        if (print == nullptr) return;
        eng::Transform& transform = print->GetTransform();
        if (auto* sprite = print->Get<eng::SpriteRenderer>()) {
            sprite->sprite = look;
            sprite->flipY = flipped;
        }
        transform.SetLocalRotation(rotation);
        print->SetActive(true);
        transform.SetLocalPosition(position);
    });
}

void Footprints::ClearRoute()
{
    for (const eng::Handle<eng::Entity>& print : spawnedPrints)
        if (eng::Entity* live = print.Get()) live->SetActive(false);
}

void Footprints::DestroyPrints()
{
    for (const eng::Handle<eng::Entity>& print : spawnedPrints)
        if (eng::Entity* live = print.Get()) eng::Destroy(*live);
    spawnedPrints.clear();
}

void Footprints::Destroy()
{
    // Empties the list, so a further DestroyPrints from OnDestroyed finds nothing to do.
    DestroyPrints();
    eng::Destroy(GetEntity());
}

std::vector<eng::Entity*> Footprints::ShownPrints() const
{
    std::vector<eng::Entity*> shown;
    for (const eng::Handle<eng::Entity>& print : spawnedPrints)
        if (eng::Entity* live = print.Get(); live != nullptr && live->ActiveSelf()) shown.push_back(live);
    return shown;
}

} // namespace korvun::game
