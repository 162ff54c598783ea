#pragma once

#include "foundation/data/SaveValueTypes.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Animator;
class Transform;
} // namespace eng

namespace korvun::engine {
class SvgPolygon;
class UiMeshRenderer;
} // namespace korvun::engine

namespace korvun::game {

/// One zone of the campaign minimap, standing for one map of the campaign: filled once the map is won, outlined
/// brightly while it may be played next, and marked selected for the map being chosen.
class MenuMinimapZone final : public eng::Script {
    ENG_SCRIPT(MenuMinimapZone, 0)

public:
    static constexpr eng::Color kWon { 0.36f, 0.62f, 0.40f, 1.0f };
    static constexpr eng::Color kLost { 0.62f, 0.26f, 0.24f, 1.0f };
    static constexpr eng::Color kPlayable { 0.93f, 0.82f, 0.45f, 1.0f };
    static constexpr eng::Color kLocked { 0.40f, 0.43f, 0.50f, 1.0f };
    static constexpr eng::Color kSelected { 1.0f, 1.0f, 1.0f, 1.0f };
    /// The band inside the won zones' joint border, over their fill.
    static constexpr eng::Color kWonBand { 0.62f, 0.84f, 0.58f, 0.85f };
    /// The land of a zone not won, by what may still become of it.
    static constexpr eng::Color kLandLocked { 0.22f, 0.25f, 0.31f, 1.0f };
    static constexpr eng::Color kLandPlayable { 0.38f, 0.35f, 0.24f, 1.0f };
    static constexpr eng::Color kLandLost { 0.33f, 0.20f, 0.20f, 1.0f };

    /// The zone's land under everything, so that the region reads as a map whatever is marked on it.
    eng::Handle<korvun::engine::UiMeshRenderer> land;
    eng::Handle<korvun::engine::UiMeshRenderer> outline;
    eng::Handle<korvun::engine::UiMeshRenderer> fill;
    /// The marker's state machine with "isSelected", "isPlayed", "isWon" and "isPlayable".
    eng::Handle<eng::Animator> alert;
    std::shared_ptr<korvun::engine::SvgPolygon> svgPolygon;

    void SetSelected(bool selected);
    void MarkCompleted();
    void MarkDefeated();
    void MarkUncompleted(bool isPlayable);
    /// Rebuilds the fill and the outline from the marker's outline shape.
    void RecreateMeshes();
    bool IsState(const char* parameter) const;

    /// A marker of that outline (in its parent's units) under the parent.
    static MenuMinimapZone& Build(eng::Transform& parent, const std::string& name, std::vector<eng::Vector2> points);

private:
    void SetState(const char* parameter, bool value);
    /// The look follows the state: the fill's colour by the result, the outline's by playability and selection.
    void ApplyLook();
};

/// One hand-made layout of the campaign minimap: one marker per map, in map order. The campaign remembers the
/// preset it is shown on by the preset's object name.
class MenuMinimapPreset final : public eng::Script {
    ENG_SCRIPT(MenuMinimapPreset, 0)

public:
    std::vector<eng::Handle<MenuMinimapZone>> zones;
    eng::Handle<eng::Transform> root;
    korvun::engine::Guid guid;

    /// The preset's own transform as root and the markers among its children, in their order.
    void ResetFromChildren();
};

} // namespace korvun::game
