#pragma once

#include "game/menus/MenuScreen2d.h"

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

/// The phone's game modifiers, after the difficulty screen: four modifiers in the top row and three below, each
/// switched on or off for the next game; while any is chosen the screen warns that the game makes no progress.
class MenuCheats : public MenuScreen2d {
    ENG_SCRIPT(MenuCheats, 0)

public:
    eng::Handle<MenuCheatButton> templateButton;
    eng::Handle<eng::Transform> topRow;
    eng::Handle<eng::Transform> bottomRow;
    /// Shown while any modifier is chosen.
    std::vector<eng::Handle<eng::Entity>> cheatsWarning;
    std::vector<eng::Handle<MenuCheatButton>> buttons;

    static MenuCheats& Build(eng::Transform& canvas);

    void AddButton(const Cheat& cheat);
    void ReloadGui();
    void ReloadCheatWarnings();
    bool IsCheatEnabled(const Cheat& cheat) const;
    void OnCheatClicked(const Cheat& cheat);
    void GoCheatWarning();
    void GoBack();

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
