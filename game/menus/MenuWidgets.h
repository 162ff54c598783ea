#pragma once

#include "eng/core/Math.h"

#include <string>

namespace eng {
class Button;
class Canvas;
class Scene;
class Image;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

/// The front end's palette and the small pieces its screens are built from in code.
struct MenuLook {
    static constexpr eng::Color kText { 0.93f, 0.91f, 0.84f, 1.0f };
    static constexpr eng::Color kTitle { 0.95f, 0.92f, 0.80f, 1.0f };
    static constexpr eng::Color kButton { 0.27f, 0.31f, 0.40f, 1.0f };
    static constexpr eng::Color kPanel { 0.10f, 0.13f, 0.19f, 1.0f };
    static constexpr eng::Color kLocked { 0.55f, 0.22f, 0.20f, 1.0f };
    static constexpr eng::Color kShieldOn { 0.85f, 0.72f, 0.38f, 1.0f };
    static constexpr eng::Color kShieldOff { 0.30f, 0.33f, 0.38f, 1.0f };
    /// From one button of a column to the next, in interface units.
    static constexpr float kButtonStep = 86;
};

/// A canvas of its own in the scene, scaled with the screen from the layout's reference size: the phone's upright
/// 540 x 960, the desktop's 1280 x 720.
eng::Canvas& AddCanvas(eng::Scene& scene, const std::string& name, int sortOrder, bool desktop);
/// A rectangle under the parent between two anchor points, sized by the offset.
eng::UiRect& AddRect(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    eng::Vector2 sizeDelta = { 0, 0 });
/// A label filling its rectangle, centred, shrinking to fit.
eng::Label& AddLabel(eng::Transform& parent, const std::string& name, const std::string& text, int fontSize,
    eng::Vector2 anchorMin, eng::Vector2 anchorMax, eng::Color color = MenuLook::kText);
/// A button with its caption; its size is the offset around one anchor point.
eng::Button& AddButton(eng::Transform& parent, const std::string& name, const std::string& caption, eng::Vector2 anchor,
    eng::Vector2 size, int fontSize = 28);
/// A plain coloured rectangle.
eng::Image& AddPanel(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin, eng::Vector2 anchorMax,
    eng::Color color, eng::Vector2 sizeDelta = { 0, 0 });

} // namespace korvun::game
