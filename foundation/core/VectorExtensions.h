#pragma once

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Math.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace korvun::engine {

/// An axis-aligned box by its centre and half sizes.
struct Box {
    eng::Vector3 center;
    eng::Vector3 extents;
};

/// The non-collection members of Extensions: small vector arithmetic, the box of an interface rectangle seen from
/// another frame, and adding or removing a component of a scene object.
class VectorExtensions {
public:
    /// Squares and sum in 32-bit floats.
    static float SqrDistance(eng::Vector2 a, eng::Vector2 b)
    {
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        return dx * dx + dy * dy;
    }
    static eng::Vector3 Floor(eng::Vector3 a) { return { std::floor(a.x), std::floor(a.y), std::floor(a.z) }; }
    static eng::Vector3 Ceil(eng::Vector3 a) { return { std::ceil(a.x), std::ceil(a.y), std::ceil(a.z) }; }
    static int32_t ToInt(bool boolean) { return boolean ? 1 : 0; }

    /// The box, in the target's local space, around the source's four world corners; zero for no source.
    static Box TransformBoundsTo(const eng::UiRect* source, const eng::Transform& target)
    {
        if (source == nullptr) return {};
        const eng::Matrix4x4 to_local = target.WorldToLocalMatrix();
        constexpr float BIG = std::numeric_limits<float>::max();
        eng::Vector3 low { BIG, BIG, BIG };
        eng::Vector3 high { -BIG, -BIG, -BIG };
        for (const eng::Vector3& corner : source->GetWorldCorners()) {
            const eng::Vector3 p = to_local.MultiplyPoint3x4(corner);
            low = { std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z) };
            high = { std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z) };
        }
        const eng::Vector3 half = (high - low) * 0.5f;
        return { low + half, half };
    }

    /// The component of type T already on the object, else a new one.
    template <class T> static T& AddComponentOnce(eng::Entity& obj)
    {
        if (T* existing = obj.Get<T>()) return *existing;
        return obj.Add<T>();
    }
    /// Hands the object's component of type T to the end-of-frame destruction; false when it has none.
    template <class T> static bool RemoveComponent(eng::Entity& obj)
    {
        T* component = obj.Get<T>();
        if (component == nullptr) return false;
        obj.GetScene().GetEngine().Destroy(*component);
        return true;
    }
};

} // namespace korvun::engine
