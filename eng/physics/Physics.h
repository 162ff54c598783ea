#pragma once

#include "eng/core/Layers.h"
#include "eng/core/Math.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace eng {

class Collider;
class Collider2D;
class Entity;
struct Ray;

/// A ray's meeting with a collider; the pointers last for the current frame only.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Entity* entity = nullptr;
};

/// Queries over the colliders of the running engine's loaded scenes. Only active, enabled colliders on layers
/// in the mask take part.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The nearest hit within max_distance.
    static std::optional<RaycastHit> Raycast(
        const Ray& ray, float max_distance = kInfinity, uint32_t layer_mask = Layers::kAllLayers);
    /// Every collider's first hit within max_distance, nearest first (equal distances in scene order).
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float max_distance = kInfinity, uint32_t layer_mask = Layers::kAllLayers);
};

class Physics2D {
public:
    /// The first collider under the point: the one nearest the viewer (lowest world z), then in scene order.
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layer_mask = Layers::kAllLayers);
    /// Every collider under the point, in that order.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layer_mask = Layers::kAllLayers);
};

} // namespace eng
