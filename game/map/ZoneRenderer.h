#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <vector>

namespace eng {
class LineRenderer;
}

namespace korvun::game {

/// A zone's drawing on the map: its border, the highlight outline a drag shows on every zone it may enter,
/// the hover and selection looks, and whether the zone's status bars show. The border and the highlight
/// are ribbons along the zone's outline, made when the outline is given.
class ZoneRenderer : public eng::Script {
    ENG_SCRIPT(ZoneRenderer, 5)

public:
    /// The border and the highlight's path (the outline drawn in a little) in world coordinates, each closed
    /// back to its first point.
    void SetOutline(const std::vector<eng::Vector2>& border, const std::vector<eng::Vector2>& highlight);
    void ShowOutline(bool show);
    void ShowBars() { barsShown = true; }
    void HideBars() { barsShown = false; }
    void BeginHover();
    void EndHover();
    void OnSelect();
    void OnDeselect();

    bool outlineShown = false;
    bool barsShown = false;
    bool hovered = false;
    bool selected = false;
    float borderWidth = 3.0f;
    float outlineWidth = 6.0f;
    eng::Color borderColour { 0.35f, 0.38f, 0.32f, 1.0f };
    eng::Color hoverColour { 0.85f, 0.85f, 0.7f, 1.0f };
    eng::Color selectedColour { 1.0f, 1.0f, 1.0f, 1.0f };
    eng::Color outlineColour { 0.3f, 0.85f, 0.35f, 1.0f };

private:
    void Refresh();
    eng::LineRenderer* m_border = nullptr;
    eng::LineRenderer* m_outline = nullptr;
};

} // namespace korvun::game
