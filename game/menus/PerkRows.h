#pragma once

#include "eng/core/Math.h"

#include <string>

namespace eng {
class Transform;
} // namespace eng

namespace korvun::game {

class ListBuffItem;
class PerkIcon;

/// The menus' perk pieces built in code: a perk's three stacked pictures, and the row of the scrolling perk and
/// advisor lists (a perk or advisor row, or a group header, which is lower).
struct PerkRows {
    static constexpr float kRowHeight = 72;
    static constexpr float kHeaderHeight = 40;
    static constexpr float kIconSize = 56;

    /// Icon, overlay and corner filling a square between the anchors.
    static PerkIcon& AddPerkIcon(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin,
        eng::Vector2 anchorMax, eng::Vector2 sizeDelta = { 0, 0 });
    /// A row template (hidden), as wide as its list.
    static ListBuffItem& AddRowTemplate(eng::Transform& parent);
};

} // namespace korvun::game
