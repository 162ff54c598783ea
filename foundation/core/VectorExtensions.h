#pragma once

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Math.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/ui/ScrollRect.h"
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

    /// Sets a scroll view's vertical position (0 shows the bottom of its content, 1 the top) so the target's top
    /// edge comes to `padding` below the view's own frame, clamped to [0, 1]. Any scroll view type with the members
    /// used here serves: Rect() (its own rectangle), content (the rectangle that scrolls) and
    /// verticalNormalizedPosition. Content exactly as tall as the view with the target's top at the padding (0 / 0)
    /// keeps the position.
    template <class ScrollView> static void ScrollTo(ScrollView& scrollRect, const eng::UiRect& target, float padding)
    {
        const eng::UiRect& view = *scrollRect.Rect();
        const Box target_box = TransformBoundsTo(&target, view.GetTransform());
        const float top = target_box.center.y + target_box.extents.y;
        const Box content_box = TransformBoundsTo(scrollRect.content, view.GetTransform());
        const float content_height = content_box.extents.y * 2;
        const float view_height = view.Size().y;
        float position = scrollRect.verticalNormalizedPosition - (padding - top) / (content_height - view_height);
        if (std::isnan(position)) return;
        if (position > 1) position = 1;
        if (position < 0) position = 0;
        scrollRect.verticalNormalizedPosition = position;
    }

    /// The same for the interface's scroll rect: its own rectangle is the view frame.
    static void ScrollTo(eng::ScrollRect& scrollRect, const eng::UiRect& target, float padding)
    {
        struct View {
            eng::UiRect* rect;
            eng::UiRect* content;
            float verticalNormalizedPosition;
            eng::UiRect* Rect() const { return rect; }
        };
        View view { scrollRect.GetEntity().Get<eng::UiRect>(), scrollRect.content.Get(),
            scrollRect.verticalNormalizedPosition() };
        if (view.rect == nullptr || view.content == nullptr) return;
        ScrollTo(view, target, padding);
        scrollRect.SetVerticalNormalizedPosition(view.verticalNormalizedPosition);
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
