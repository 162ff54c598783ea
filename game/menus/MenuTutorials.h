#pragma once

#include "game/menus/MenuScreen2d.h"

#include "game/app/shell/LaunchNeighbours.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class Transform;
} // namespace eng

namespace korvun::game {

class DoRUV;
class Launcher;

/// "Civilian", "Military", "Advanced" ("None" outside a tutorial).
std::string_view TutorialModeName(TutorialMode mode);
/// Starts a scripted tutorial as a game on its map at its difficulty with the Civil Servant, through the root's
/// preloader (without the click sound), whatever the root was preparing before.
void StartTutorial(DoRUV& root, TutorialMode mode, const Launcher& map, int32_t difficulty);

/// The phone's tutorial list: one button per tutorial, each starting it on Khost.
class MenuTutorials : public MenuScreen2d {
    ENG_SCRIPT(MenuTutorials, 0)

public:
    eng::Handle<eng::Button> civilianButton;
    eng::Handle<eng::Button> militaryButton;
    eng::Handle<eng::Button> advancedButton;

    static MenuTutorials& Build(eng::Transform& canvas);

    void GoTutorialCivilian();
    void GoTutorialMilitary();
    void GoTutorialAdvanced();
    /// Also the phone root's way to start a tutorial a finished game asked for.
    void StartTutorialWithMode(TutorialMode mode);

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
