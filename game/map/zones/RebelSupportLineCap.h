#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

namespace korvun::game {

class ZoneController;

/// The end of an insurgent support line: a mark over the insurgent-held zone that feeds the fight next door.
class RebelSupportLineCap : public eng::Script {
    ENG_SCRIPT(RebelSupportLineCap, 0)

public:
    static constexpr const char* kSprite = "tokens/support_rebel_cap";
    /// The scene object the caps stand under, over the map's looks and tokens.
    static constexpr const char* kParent = "Top";
    /// Draws over the support arrows.
    static constexpr int kSortingOrder = 30;

    /// Stands the cap over the zone's centre, under the scene's top layer when there is one.
    void Init(const ZoneController& zone);

protected:
    void OnCreated() override;
};

} // namespace korvun::game
