#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <array>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class Transform;
} // namespace eng

namespace korvun::game {

class ManualPanel3d;

/// A desktop manual screen: its manual page, and Back.
class MenuManual3d : public MenuScreen3d {
    ENG_SCRIPT(MenuManual3d, 0)

public:
    /// The desktop's manuals: the single-player game, and the two multiplayer modes.
    static constexpr std::array<std::string_view, 3> kManuals { "manuals/Manual", "manuals/CoopManual",
        "manuals/VersusManual" };

    eng::Handle<ManualPanel3d> panel;
    eng::Handle<eng::Button> backButton;
    /// Buttons to the other manuals, in `others`' order.
    std::vector<eng::Handle<eng::Button>> otherButtons;
    std::vector<eng::Handle<MenuScreen>> others;

    static MenuManual3d& Build(eng::Transform& canvas, std::string_view manualPath);
    /// A button on this manual leading to another manual screen.
    void AddLink(const std::string& caption, MenuScreen& other);

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
