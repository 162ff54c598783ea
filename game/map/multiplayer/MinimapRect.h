#pragma once

#include "eng/core/Math.h"

#include <string_view>

namespace eng {
class Transform;
class UiRect;
} // namespace eng

namespace korvun::ui {

/// A new interface rectangle under the parent, for the pieces of the multiplayer map and its controls.
eng::UiRect& AddMinimapRect(eng::Transform& parent, std::string_view name, eng::Vector2 anchorMin = { 0.5f, 0.5f },
    eng::Vector2 anchorMax = { 0.5f, 0.5f }, eng::Vector2 size = {});

} // namespace korvun::ui
