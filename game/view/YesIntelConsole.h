#pragma once

#include "game/view/CenterConsole.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

namespace eng {
class Label;
}

namespace korvun::ui {
class ProgressIndicator;
}

namespace korvun::engine {
class StateSprite;
}

namespace korvun::ui {
class ToolTip;
}

namespace korvun::game {

class ZoneSimulate;

/// The console of a zone with full intel: its status, its three supporter groups, its stability and insecurity,
/// its terrain and road. A click opens the zone overview.
class YesIntelConsole final : public CenterConsole {
    ENG_SCRIPT(YesIntelConsole, 0)
    ENG_METHODS(OnClick)

public:
    void ShowForZone(ZoneSimulate& zone);
    void OnClick() override;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<korvun::ui::ProgressIndicator> greenIndicator;
    eng::Handle<korvun::ui::ProgressIndicator> redIndicator;
    eng::Handle<eng::Label> textIndicator;
    eng::Handle<eng::Label> leftText;
    eng::Handle<eng::Label> centerText;
    eng::Handle<eng::Label> rightText;
    eng::Handle<korvun::engine::StateSprite> terrain;
    eng::Handle<korvun::engine::StateSprite> road;
    eng::Handle<korvun::engine::StateSprite> concern;
    eng::Handle<korvun::engine::StateSprite> zoneStatus;
    eng::Handle<korvun::engine::StateSprite> newsreaderBackground;
    eng::Handle<eng::Label> zoneTextStatus;
    eng::Handle<korvun::ui::ToolTip> roadToolTip;
    eng::Handle<korvun::ui::ToolTip> terrainToolTip;
    eng::Handle<korvun::ui::ToolTip> zoneConcernToolTip;
    eng::Handle<korvun::ui::ToolTip> stabilityToolTip;
};

/// The zone's core type as its terrain icons and titles are named: "Rural", "Urban" or "Remote".
std::string CoreTypeName(const ZoneSimulate& zone);
/// The road icon of a zone's tag: "Path" for a trail, else "Highways" for tarmac, else "Road" for a road; a zone
/// with none of them is warned about and shown a path.
std::string RoadIconOf(const ZoneSimulate& zone);
/// What the consoles' road and terrain icons say when the pointer rests on them.
std::string RoadToolTipText(const ZoneSimulate& zone);
std::string TerrainToolTipText(const ZoneSimulate& zone);
/// Sets a tooltip's text when the console has that tooltip.
void SetToolTip(korvun::ui::ToolTip* tip, const std::string& text);

} // namespace korvun::game
