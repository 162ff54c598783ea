#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Transform;
} // namespace eng

namespace korvun::game {

class ArcadeModePanel;
class TipBox;

/// The phone's last set-up choice of a standard game: arcade or realistic insurgents. Either starts the game.
class MenuArcade2d : public MenuScreen2d {
    ENG_SCRIPT(MenuArcade2d, 0)

public:
    eng::Handle<ArcadeModePanel> arcadePanel;
    eng::Handle<ArcadeModePanel> realisticPanel;
    eng::Handle<TipBox> tipBox;

    static MenuArcade2d& Build(eng::Transform& canvas);

    void GoArcade();
    void GoRealistic();
    void GoBack();
    void StartGame();
    void RefreshPadlocks();

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    void Choose(bool arcade);
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
