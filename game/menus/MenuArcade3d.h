#pragma once

#include "game/menus/MenuScreen3d.h"
#include "game/menus/StampSequence.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Transform;
} // namespace eng

namespace korvun::game {

class ArcadeModePanel;
class TipBox;
class MenuOperationName3d;

/// The desktop's last set-up choice of a standard game: arcade or realistic insurgents. The choice stamps the
/// dossier of the naming screen, and a second later the game starts.
class MenuArcade3d : public MenuScreen3d {
    ENG_SCRIPT(MenuArcade3d, 0)

public:
    eng::Handle<ArcadeModePanel> arcadePanel;
    eng::Handle<ArcadeModePanel> realisticPanel;
    eng::Handle<TipBox> tipBox;
    /// The naming screen whose stamp lands on the choice.
    eng::Handle<MenuOperationName3d> operationName;
    StampSequence stamp;

    static MenuArcade3d& Build(eng::Transform& canvas);

    void GoArcade();
    void GoRealistic();
    void GoBack();
    void StartGame();
    void BeginStampAnimationSequence();

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

protected:
    void OnFrame() override;

private:
    void Choose(bool arcade);
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
