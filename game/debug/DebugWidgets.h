#pragma once

#include "eng/core/Math.h"

#include <string>

namespace eng {
class Dropdown;
class Transform;
} // namespace eng

namespace korvun::game {

/// A drop-down list between the anchors whose open list of `listHeight` hangs below it; add it after the
/// controls it may cover so its list draws over them.
eng::Dropdown& AddDebugDropdown(
    eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax, float listHeight);

} // namespace korvun::game
