#pragma once

#include "game/menus/MenuChallengeOverview.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

#include <vector>

namespace eng {
class Button;
class Image;
class Transform;
} // namespace eng

namespace korvun::game {

class DoRUV3d;

/// The desktop's overview of the chosen weekly challenge: the map's desk picture (mirrored for a flipped map), the
/// governor, the operation, the advisors, the zones each side holds, and the difficulty's badge; its start goes on
/// to the loading screen, which counts the game.
class MenuChallengeOverview3d final : public MenuChallengeOverview {
    ENG_SCRIPT(MenuChallengeOverview3d, 0)

public:
    static constexpr size_t kAdvisorSlots = 6;

    eng::Handle<DoRUV3d> doRUV3d;
    eng::Handle<eng::Image> difficultyIcon;
    eng::Handle<eng::Button> startButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<MenuScreen> preloader;

    static MenuChallengeOverview3d& Build(eng::Transform& canvas);
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void StartGame() override;

private:
    std::vector<eng::Connection> m_connections;
};

/// The start panel's colour follows the pointer: darker while pressed on it.
class ChallengeOperationCheckMouseState : public eng::Script,
                                          public eng::IPointerDownHandler,
                                          public eng::IPointerUpHandler {
    ENG_SCRIPT(ChallengeOperationCheckMouseState, 0)

public:
    static constexpr eng::Color kPressed { 0.96755f, 0.8473f, 0.69688f, 1 };
    static constexpr eng::Color kReleased { 1, 0.96203f, 0.85402f, 1 };

    eng::Handle<eng::Image> rightPanelColor;

    void MouseDown();
    void MouseUp();
    void OnPointerDown(eng::PointerEvent& event) override;
    void OnPointerUp(eng::PointerEvent& event) override;
};

} // namespace korvun::game
