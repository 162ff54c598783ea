#pragma once

#include "game/view/AbstractMinimapFeature.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Entity;
class Transform;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class MinimapGraphic;
class ZoneController;

/// The minimap's icons: one small state-sprite over each zone for which the active condition answers with one
/// (the zone's local concern, its road, its insurgents or its terrain).
class Icons final : public AbstractMinimapFeature {
    ENG_SCRIPT(Icons, 0)

public:
    using IconCondition = std::function<korvun::engine::StateSprite*(
        ZoneController&, korvun::engine::StateSprite&, eng::Transform&, MinimapGraphic&)>;

    Icons();

    /// Hides the icons and makes the local concerns the active condition.
    void Init(const std::vector<ZoneController*>& zones) override;
    void Display(bool show);
    bool Displayed() const { return display; }
    /// Places the icons afresh, one per zone that qualifies; nothing while the icons are not displayed.
    void ReloadFeature() override;
    /// The minimap was fitted to a new size: the icons follow.
    void Refit(const std::vector<ZoneController*>&, const std::vector<ZoneFeatureBundle>&) override { ReloadFeature(); }

    /// A shown copy of the template under parent at the minimap's place for position, in state (warned and
    /// left as it is when the template lacks it).
    static korvun::engine::StateSprite* createIcon(korvun::engine::StateSprite& iconTemplate, eng::Transform& parent,
        MinimapGraphic& map, eng::Vector2 position, std::string_view state);

    void Reflect(eng::Fields& fields) override;

    IconCondition condition;
    IconCondition priorityIcons;
    IconCondition roadIcons;
    IconCondition rebelIcons;
    IconCondition terrainIcons;
    eng::Handle<eng::Entity> iconsRoot;
    eng::Handle<korvun::engine::StateSprite> iconTemplate;
    std::vector<eng::Handle<korvun::engine::StateSprite>> minimapIcons;
    bool display = false;
};

} // namespace korvun::game
