#pragma once

#include "game/view/CenterConsole.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

namespace eng {
class Image;
class Label;
} // namespace eng

namespace korvun::engine {
class FillImage;
class StateSprite;
} // namespace korvun::engine

namespace korvun::ui {
class ToolTip;
}

namespace korvun::game {

class ZoneSimulate;

/// The console of a zone without full intel: its name, terrain and road, and how much intel is gathered. A click
/// opens the zone overview.
class NoIntelConsole final : public CenterConsole {
    ENG_SCRIPT(NoIntelConsole, 0)
    ENG_METHODS(OnClick)

public:
    void ShowForZone(ZoneSimulate& zone);
    void OnClick() override;
    /// With some intel the filling eye shows the zone's intel; without any, the closed eye.
    static void StyleNoIntelEye(const ZoneSimulate& zone, korvun::engine::FillImage* intelEye, eng::Image* noIntelEye);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> zoneName;
    eng::Handle<korvun::engine::FillImage> intelEye;
    eng::Handle<eng::Image> noIntelEye;
    eng::Handle<eng::Label> centerText;
    eng::Handle<korvun::engine::StateSprite> terrain;
    eng::Handle<eng::Label> terrainTitle; ///< Optional.
    eng::Handle<korvun::engine::StateSprite> road;
    eng::Handle<korvun::ui::ToolTip> roadToolTip;
    eng::Handle<korvun::ui::ToolTip> terrainToolTip;
};

} // namespace korvun::game
