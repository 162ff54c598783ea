#pragma once

#include "foundation/view/OwnedFader.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <string_view>

namespace eng {
class Image;
class Label;
class PanelGroup;
class UiRect;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class LaunchData;

/// A labelled icon the map's notification layer pins to a zone: a coloured circle with the icon, and beside it
/// a label on a coloured backing sized to its text. The layer switches the circle between its "round" and
/// "cutoff" looks and fades the label in and out as the camera zooms.
class WorldMapNotification final : public eng::Script {
    ENG_SCRIPT(WorldMapNotification, 0)

public:
    /// Room beside the text inside the notification's rectangle.
    static constexpr float kTextMargin = 8.0f;

    /// Shows `shownText` with the picture `iconPath` (from the scenario's images folder when `launch` plays a
    /// scenario, else the packaged resources; a missing one is logged and left out). The circle and the label's
    /// backing take `colour`, the text `textColour`, the icon `iconColour` (all four components 0 meaning white).
    void Init(const LaunchData& launch, std::string_view shownText, std::string_view iconPath, eng::Color colour,
        eng::Color textColour, eng::Color iconColour);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<korvun::engine::StateSprite> circle;
    eng::Handle<eng::Label> text;
    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Image> labelBackground;
    eng::Handle<eng::UiRect> rect;
    eng::Handle<eng::PanelGroup> label;
    /// Over `label`; switches at once, starting hidden.
    korvun::engine::OwnedFader labelFader;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

} // namespace korvun::game
