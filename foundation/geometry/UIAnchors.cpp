/*
 * Reduces a box to its side middles and centre, then measures and hit-tests from those points
 * alone.
 */
#include "foundation/geometry/UIAnchors.h"

#include "eng/ui/UiRect.h"

#include <cmath>

namespace korvun::engine {

UIAnchors UIAnchors::FromRect(eng::Rect box, const std::function<eng::Vector3(eng::Vector3)>& transform)
{
    const float middle_x = box.x + box.width / 2;
    const float middle_y = box.y + box.height / 2;
    UIAnchors anchors;
    // Each point is transformed on its own, so after a rotation top need not be the highest.
    anchors.top = transform({ middle_x, box.y + box.height, 0.0f });
    anchors.right = transform({ box.x + box.width, middle_y, 0.0f });
    anchors.bottom = transform({ middle_x, box.y, 0.0f });
    anchors.left = transform({ box.x, middle_y, 0.0f });
    anchors.center = transform({ middle_x, middle_y, 0.0f });
    return anchors;
}

UIAnchors UIAnchors::FromElement(const eng::UiRect& element)
{
    const std::array<eng::Vector3, 4> corners = element.GetWorldCorners();
    const eng::Vector3 low = corners[0];
    const eng::Vector3 high = corners[2];
    const float middle_x = (low.x + high.x) / 2;
    const float middle_y = (low.y + high.y) / 2;
    return { { middle_x, high.y, 0.0f }, { high.x, middle_y, 0.0f }, { middle_x, low.y, 0.0f },
        { low.x, middle_y, 0.0f }, { middle_x, middle_y, 0.0f } };
}

float UIAnchors::width() const
{
    // The absolute value keeps the width from going negative when a transform mirrors the box.
    return std::abs(right.x - left.x);
}

float UIAnchors::height() const
{
    return std::abs(top.y - bottom.y);
}

// Needs left.x below right.x and bottom.y below top.y. With left at 10 and right at 20, an inset
// of 2 accepts x between 8 and 22, and -5 accepts none.
bool UIAnchors::Contains(eng::Vector2 point, float inset) const
{
    return left.x - inset < point.x && point.x < right.x + inset && bottom.y - inset < point.y
        && point.y < top.y + inset;
}

} // namespace korvun::engine
