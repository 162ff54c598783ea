#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Entity;
class Transform;
} // namespace eng

namespace korvun::game {

class Cheat;
class MenuCheatButton;

/// The desktop's game modifiers, opened over the difficulty screen: one button per modifier switches it on or off
/// for the next game, and while any is chosen the screen warns that the game makes no progress. OK closes it.
class MenuCheats3d : public MenuScreen3d {
    ENG_SCRIPT(MenuCheats3d, 0)

public:
    eng::Handle<MenuCheatButton> templateButton;
    eng::Handle<eng::Transform> cheatsTransform;
    /// Shown while a modifier is chosen; the other while none is.
    eng::Handle<eng::Entity> cheatsEnabled;
    eng::Handle<eng::Entity> cheatsDisabled;
    std::vector<eng::Handle<MenuCheatButton>> buttons;

    static MenuCheats3d& Build(eng::Transform& canvas);

    void AddButton(const Cheat& cheat);
    void ReloadGui();
    void ReloadCheatWarnings();
    bool IsCheatEnabled(const Cheat& cheat) const;
    void OnCheatClicked(const Cheat& cheat);
    void GoCheatWarning();
    /// Closes the screen, back to the one under it.
    void GoOkay();

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
