/*
 * Runs ray casts over the 3D colliders and point queries over the 2D ones of the current engine.
 * Ray casts test each collider in turn, while point queries first take candidates from
 * ColliderGrid and then filter them. The single-result calls take the front of the full sorted
 * list, so they cost as much as the calls that return everything. Without an engine the results
 * are empty.
 */
#include "eng/physics/Physics.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Collider2D.h"
#include "eng/physics/ColliderGrid.h"
#include "eng/render/Ray.h"

#include <algorithm>

namespace eng {

namespace {
// One shared bit is enough; a mask of 0 matches nothing.
bool InMask(const Entity& entity, uint32_t mask)
{
    return (Layers::MaskOf(entity.layer) & mask) != 0;
}
} // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float max_distance, uint32_t layer_mask)
{
    std::vector<RaycastHit> hits;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return hits;
    for (Collider* collider : engine->GetScenes().FindAllOfType<Collider>()) {
        if (!collider->IsActive() || !InMask(collider->GetEntity(), layer_mask)) continue;
        RaycastHit hit;
        std::optional<LocalHit> local = collider->Raycast(ray, max_distance, hit.point, hit.normal);
        if (!local) continue;
        hit.distance = local->t;
        hit.collider = collider;
        hit.entity = &collider->GetEntity();
        hits.push_back(hit);
    }
    // The sort must be stable, since it is what keeps colliders at equal distance in scene order.
    std::stable_sort(
        hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float max_distance, uint32_t layer_mask)
{
    std::vector<RaycastHit> hits = RaycastAll(ray, max_distance, layer_mask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layer_mask)
{
    std::vector<Collider2D*> found;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return found;
    ColliderGrid::Of(engine->Components()).Candidates(point, found);
    // The grid knows only rectangles, so activity, layer and the exact shape are settled here,
    // with the shape test last because it transforms the point.
    std::erase_if(found, [&](const Collider2D* collider) {
        const Entity& entity = collider->GetEntity();
        return entity.IsDestroyPending() || !collider->IsActive() || !InMask(entity, layer_mask)
            || !collider->OverlapPoint(point);
    });
    // Candidates arrive in index order, and a stable sort by z keeps that order among equal
    // depths.
    std::stable_sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->GetTransform().Position().z < b->GetTransform().Position().z;
    });
    return found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layer_mask)
{
    std::vector<Collider2D*> found = OverlapPointAll(point, layer_mask);
    return found.empty() ? nullptr : found.front();
}

} // namespace eng
