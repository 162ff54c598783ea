#pragma once

#include "game/view/PerkIconProcessor.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

namespace eng {
class Image;
}

namespace korvun::ui {
class ToolTip;
}

namespace korvun::game {

class Perk;

/// One perk shown as its composed pictures (icon, overlay, corner badge), with its title (or title and
/// description) in a hover tooltip. The perk box, the menus and the result screens show perks through it.
class PerkIcon final : public eng::Script {
    ENG_SCRIPT(PerkIcon, 0)

public:
    /// Widest the tooltip grows when it tells the description too.
    static constexpr float kDescriptionWidth = 350.0f;

    /// Each picture shows exactly when the processor made it.
    void Init(const Perk& perk, PerkIconProcessor& iconProcessor, PerkIconProcessor::IconScale size);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Image> tech;
    eng::Handle<eng::Image> overlay;
    eng::Handle<eng::Image> corner;
    eng::Handle<korvun::ui::ToolTip> toolTip;
    bool tooltipPerkDescription = false;
};

} // namespace korvun::game
