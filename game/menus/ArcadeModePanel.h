#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <array>
#include <string>

namespace eng {
class Button;
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

/// One of the two play modes side by side: its title, its subtitle, three lines on how the insurgents behave and
/// the button that chooses it.
class ArcadeModePanel : public eng::Script {
    ENG_SCRIPT(ArcadeModePanel, 0)

public:
    /// Title, subtitle and three lines, in English.
    using Strings = std::array<const char*, 5>;
    static constexpr Strings kArcadeStrings { "Arcade", "Gamified Insurgent mode",
        "Stable zones also block fleeing insurgents", "Surprise attacks less likely",
        "Destroyed insurgents regroup slowly" };
    static constexpr Strings kRealisticStrings { "Realistic", "Real world Insurgent tactics",
        "Soldiers/garrisons block fleeing insurgents", "Insurgents attack anywhere",
        "Destroyed insurgents regroup over time" };

    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> subtitle;
    eng::Handle<eng::Label> bullets; ///< One text of three lines.
    eng::Handle<eng::Image> padlock;
    eng::Handle<eng::Button> button;

    /// A panel filling the rectangle between the anchors, its button reading `choose`.
    static ArcadeModePanel& Build(
        eng::Transform& parent, const std::string& name, float left, float right, float bottom, float top);
    void ConfigureWithArcadeStrings(const Strings& strings);
};

} // namespace korvun::game
